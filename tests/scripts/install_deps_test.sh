#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: install_deps_test.sh SCRIPT: two runs of scripts/install-deps.sh at once both
# succeed, as two make targets started side by side need. apt-get here is a stand-in that,
# like apt's, fails at once when another update or install holds its lock, and dpkg-query
# one that knows what the stand-in installed.
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
# Holds its lock for a while, as a real update does; a second one meanwhile fails.
mkdir "$FAKE_APT/lock" 2>/dev/null ||
    { echo "E: Could not get lock $FAKE_APT/lock. It is held by another apt-get" >&2; exit 100; }
sleep 1
for word in "$@"; do
    case $word in -*|install|update|DPkg::*) ;; *) echo "$word" >>"$FAKE_APT/installed" ;; esac
done
rmdir "$FAKE_APT/lock"
FAKE
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
grep -qx -- "${!#}" "$FAKE_APT/installed" 2>/dev/null && printf 'install ok installed'
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export FAKE_APT=$work PATH=$work/bin:$PATH TMPDIR=$work

"$script" memcheck >"$work/first.log" 2>&1 &
first=$!
"$script" memcheck >"$work/second.log" 2>&1 &
second=$!
failed=0
wait "$first" || { echo "FAIL: the first run failed:"; cat "$work/first.log"; failed=1; }
wait "$second" || { echo "FAIL: the second run failed:"; cat "$work/second.log"; failed=1; }
# What the second found installed once the first had finished, it did not install again.
if [ "$failed" -eq 0 ] && [ "$(sort "$work/installed" | uniq -d | wc -l)" -ne 0 ]; then
    echo "FAIL: installed twice:"; sort "$work/installed" | uniq -d
    failed=1
fi
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
