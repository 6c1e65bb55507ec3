#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds one of the forms the program ships in a second time, later, from a copy of the
# source in another folder (the working tree as it is, every file with a new time), and
# checks that what it made is the same, byte for byte, as the first build in DIR.
#
#   scripts/check-reproducible.sh package DIR   the Debian source package and .debs
#                                               (DIR filled by packaging/debian/build.sh)
#   scripts/check-reproducible.sh web DIR       the site, every file of it with the
#                                               compressed ones, the single file and the zip
#                                               (DIR made by web/build.py)
#   scripts/check-reproducible.sh windows DIR   the Windows zip, installer, MSI and source zip
#                                               (DIR made by packaging/windows/package.sh)
#
# The packages' second build skips the tests (DEB_BUILD_OPTIONS=nocheck and the nocheck
# profile, which builds no tests at all), so it also shows that they change nothing in what
# ships; the page's and the Windows program's take the first build's SOURCE_DATE_EPOCH; the
# Windows copy is a clone of the repository too, as the source zip takes the last commit.
# When something differs, diffoscope (the packages) or the files of the program's folder
# (Windows) show where.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib.sh
. "$src/scripts/lib.sh"
[ $# -eq 2 ] || { echo "usage: $0 package|web|windows DIR" >&2; exit 2; }
kind=$1
dir=$(realpath "$2")
name=$kind-check-reproducible
case $kind in
    # Beside the first build, on the same file system.
    package | web) copy=$(mktemp -d "$(dirname "$dir")/$name.XXXXXX") ;;
    windows) copy=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX") ;;
    *) echo "usage: $0 package|web|windows DIR" >&2; exit 2 ;;
esac
trap 'rm -rf "$copy"' EXIT

if [ "$kind" = windows ]; then
    git clone --quiet --shared --no-checkout "$src" "$copy/src"
    git -C "$copy/src" update-ref --no-deref HEAD "$(git -C "$src" rev-parse HEAD)"
fi
copy_working_tree "$src" "$copy/src"

second=$copy/out
case $kind in
    package)
        build() {
            DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
                "$copy/src/packaging/debian/build.sh" "$second" -Pnocheck
        }
        made=("$dir"/*.deb "$dir"/*.dsc "$dir"/*.tar.*)
        ;;
    web)
        build() { "$copy/src/web/build.py" "$second"; }
        mapfile -d '' made < <(find "$dir/site" "$dir/colour-sequence.html" \
            "$dir"/colour-sequence-*-web.zip -type f -print0)
        ;;
    windows)
        build() { "$copy/src/packaging/windows/package.sh" "$second"; }
        made=("$dir"/*-windows-x64.zip "$dir"/*-setup.exe "$dir"/*-x64.msi "$dir"/*-windows-source.zip)
        ;;
esac
if [ "$kind" != package ]; then
    SOURCE_DATE_EPOCH=$(cat "$dir/source-date-epoch")
    export SOURCE_DATE_EPOCH
fi
if ! build >"$copy/build.log" 2>&1; then
    tail -n 30 "$copy/build.log" >&2
    echo "$name: the second build failed" >&2
    exit 1
fi

failed=0 same=0
for first in "${made[@]}"; do
    relative=${first#"$dir"/}
    if [ ! -f "$second/$relative" ]; then
        echo "$name: FAIL: the second build made no $relative" >&2
        failed=1
    elif cmp -s "$first" "$second/$relative"; then
        same=$((same + 1))
        # A line for each of the few artefacts; the site's many files are counted.
        [ "$kind" = web ] || echo "$name: a second build in $copy gives the same $relative"
    else
        echo "$name: FAIL: a second build of the same source gives another $relative" >&2
        [ "$kind" != package ] || diffoscope --text - "$first" "$second/$relative" || true
        failed=1
    fi
done
[ "$kind" != web ] || [ "$failed" = 1 ] ||
    echo "$name: a second build in $copy gives the same $same files"
if [ "$failed" = 1 ] && [ "$kind" = windows ]; then
    # Which files of the program's folder differ.
    diff <(cd "$dir/stage" && find . -type f -exec sha256sum {} + | sort -k2) \
        <(cd "$second/stage" && find . -type f -exec sha256sum {} + | sort -k2) >&2 || true
fi
exit "$failed"
