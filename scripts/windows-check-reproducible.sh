#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip, installer, MSI and source zip a second time, later, from a copy of
# the source in another folder (the working tree as it is, every file with a new time, and
# a clone of its repository, from which the source zip takes the last commit), with the
# same SOURCE_DATE_EPOCH, and checks that each is the same, byte for byte, as in OUT.
#
#   scripts/windows-check-reproducible.sh OUT      (a folder made by scripts/windows-package.sh)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
out=$(cd "$1" && pwd)

copy=$(mktemp -d "${TMPDIR:-/tmp}/windows-reproducible.XXXXXX")
trap 'rm -rf "$copy"' EXIT
git clone --quiet --shared --no-checkout "$src" "$copy"
git -C "$copy" update-ref --no-deref HEAD "$(git -C "$src" rev-parse HEAD)"
# Tracked and untracked files, as they are now, but not those deleted or ignored.
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$copy")

SOURCE_DATE_EPOCH=$(cat "$out/source-date-epoch")
export SOURCE_DATE_EPOCH
if ! "$copy/scripts/windows-package.sh" "$copy/build/windows" >"$copy/build.log" 2>&1; then
    tail -n 30 "$copy/build.log" >&2
    echo "windows-check-reproducible: the second build failed" >&2
    exit 1
fi

failures=0
for first in "$out"/*-windows-x64.zip "$out"/*-setup.exe "$out"/*-x64.msi \
    "$out"/*-windows-source.zip; do
    second=$copy/build/windows/$(basename "$first")
    if cmp "$first" "$second"; then
        echo "windows-check-reproducible: a second build in $copy gives the same $(basename "$first")"
    else
        failures=$((failures + 1))
        echo "windows-check-reproducible: FAIL: a second build gives another $(basename "$first")" >&2
    fi
done
if [ "$failures" -gt 0 ]; then
    # Which files of the program's folder differ.
    diff <(cd "$out/stage" && find . -type f -exec sha256sum {} + | sort -k2) \
        <(cd "$copy/build/windows/stage" && find . -type f -exec sha256sum {} + | sort -k2) >&2 || true
    exit 1
fi
