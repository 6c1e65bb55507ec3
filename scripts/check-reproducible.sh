#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package a second time, later, from a copy of the source in another
# folder (the working tree as it is, every file with a new time), and checks that the
# .deb is the same, byte for byte, as the one in BUILD_DIR. When they differ, diffoscope
# shows where.
#
#   scripts/check-reproducible.sh BUILD_DIR      (a folder made by scripts/build-package.sh)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$1
first=("$build"/*.deb)

# Beside BUILD_DIR, on the same file system: CPack's Installed-Size counts the folders'
# sizes as the file system gives them (4096 bytes each on ext4, less on tmpfs), so a copy
# in a tmpfs /tmp would give another package.
copy=$(mktemp -d "$(dirname "$(realpath "$build")")/check-reproducible.XXXXXX")
trap 'rm -rf "$copy"' EXIT
# Tracked and untracked files, as they are now, but not those deleted or ignored.
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$copy")

# The same time and the same options (application id, home page, ...) as the first build.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(cat "$build/source-date-epoch")
mapfile -t options < <(sed -n 's/^\(COLOUR_SEQUENCE_[A-Z_]*:[A-Z]*=.*\)/-D\1/p' "$build/CMakeCache.txt")
if ! "$copy/scripts/build-package.sh" "$copy/build/package" "${options[@]}" >"$copy/build.log" 2>&1; then
    tail -n 30 "$copy/build.log" >&2
    echo "check-reproducible: the second build failed" >&2
    exit 1
fi
second=("$copy"/build/package/*.deb)

if cmp "${first[0]}" "${second[0]}"; then
    echo "check-reproducible: a second build in $copy gives the same $(basename "${first[0]}")"
else
    diffoscope --text - "${first[0]}" "${second[0]}" || true
    echo "check-reproducible: FAIL: a second build of the same source gives another package" >&2
    exit 1
fi
