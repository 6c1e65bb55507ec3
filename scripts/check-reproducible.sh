#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages a second time, later, from a copy of the source in another
# folder (the working tree as it is, every file with a new time), and checks that the
# source package and the .debs are the same, byte for byte, as those in PACKAGE_DIR. When
# they differ, diffoscope shows where.
#
#   scripts/check-reproducible.sh PACKAGE_DIR      (a folder filled by scripts/build-package.sh)
#
# The second build skips the tests (DEB_BUILD_OPTIONS=nocheck and the nocheck profile,
# which builds no tests at all), so it also shows that they change nothing in what ships.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE_DIR" >&2; exit 2; }
dir=$1

# Beside PACKAGE_DIR, on the same file system as the first build.
copy=$(mktemp -d "$(dirname "$(realpath "$dir")")/check-reproducible.XXXXXX")
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/src"
# Tracked and untracked files, as they are now, but not those deleted or ignored.
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$copy/src")

if ! DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
    "$copy/src/scripts/build-package.sh" "$copy/package" -Pnocheck >"$copy/build.log" 2>&1; then
    tail -n 30 "$copy/build.log" >&2
    echo "check-reproducible: the second build failed" >&2
    exit 1
fi

failed=0
for first in "$dir"/*.deb "$dir"/*.dsc "$dir"/*.tar.*; do
    second=$copy/package/${first##*/}
    if [ ! -f "$second" ]; then
        echo "check-reproducible: FAIL: the second build made no ${first##*/}" >&2
        failed=1
    elif cmp "$first" "$second"; then
        echo "check-reproducible: a second build in $copy gives the same ${first##*/}"
    else
        diffoscope --text - "$first" "$second" || true
        echo "check-reproducible: FAIL: a second build of the same source gives another ${first##*/}" >&2
        failed=1
    fi
done
exit $failed
