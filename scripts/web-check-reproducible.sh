#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page a second time from a copy of the source in another folder (the working
# tree as it is, every file with a new time) and checks that the site, every file of it
# with the compressed ones, the single file and the zip are the same, byte for byte, as
# those in BUILD_DIR.
#
#   scripts/web-check-reproducible.sh BUILD_DIR      (a folder made by scripts/web-build.py)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")

copy=$(mktemp -d "$(dirname "$build")/web-check-reproducible.XXXXXX")
trap 'rm -rf "$copy"' EXIT
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$copy")

export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(cat "$build/source-date-epoch")
if ! "$copy/scripts/web-build.py" "$copy/build/web" >"$copy/build.log" 2>&1; then
    tail -n 30 "$copy/build.log" >&2
    echo "web-check-reproducible: the second build failed" >&2
    exit 1
fi

status=0
compared=0
while IFS= read -r -d '' file; do
    relative=${file#"$build"/}
    compared=$((compared + 1))
    if ! cmp -s "$file" "$copy/build/web/$relative"; then
        echo "web-check-reproducible: FAIL: $relative differs in a second build" >&2
        status=1
    fi
done < <(find "$build/site" "$build/colour-sequence.html" "$build"/colour-sequence-*-web.zip -type f -print0)
[ "$status" -eq 0 ] && echo "web-check-reproducible: a second build in $copy gives the same $compared files"
exit "$status"
