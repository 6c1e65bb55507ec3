#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages from debian/ with dpkg-buildpackage, the
# tests running during the build (dh_auto_test).
#
#   packaging/debian/build.sh [OUT_DIR [DPKG_BUILDPACKAGE_OPTION...]]   (default build/package)
#
# OUT_DIR is emptied and then holds everything: the source tree as it is now (tracked and
# untracked files, not those ignored) copied to OUT_DIR/colour-sequence-VERSION, the
# upstream tarball made from it, and all that dpkg-buildpackage writes beside the tree: the
# .dsc and the Debian tarball, the .deb and its -dbgsym .deb, the .buildinfo and the
# .changes.
#
# The packages are reproducible: the same source gives the same files, byte for byte, in
# any folder at any time. dpkg-buildpackage sets SOURCE_DATE_EPOCH to the date of the
# newest entry of debian/changelog, and everything that carries a time takes it: the
# upstream tarball (made here), the files in the .deb, and the resource files that rcc
# builds into the program. dpkg-buildflags maps the build folder out of what the compiler
# writes down. JOBS sets the number of parallel jobs (default: all CPUs); options such as
# -Pnocheck go to dpkg-buildpackage.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$src/scripts/lib.sh"
out=${1:-$src/build/package}
shift || true

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${version%-*}
# One version: the package's (debian/changelog's newest entry) is the program's
# (project(VERSION) in CMakeLists.txt) with a Debian revision, and NEWS, the release notes,
# agrees with both.
program=$(sed -n '/^project(/,/)/ s/^ *VERSION \([0-9.]*\)$/\1/p' "$src/CMakeLists.txt")
"$src/scripts/check-news.sh" "$src/NEWS" "$src/debian/changelog" "$program"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
umask 022

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/colour-sequence-$upstream
# The tree as it is now; from a copy that is no checkout (scripts/check-reproducible.sh makes
# one), every file but build/.
copy_working_tree "$src" "$tree"

# The upstream tarball: the tree without debian/, every entry with the same owner, time
# and order wherever and whenever it is made.
tar --create --directory="$out" --exclude="colour-sequence-$upstream/debian" \
    --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --format=gnu "colour-sequence-$upstream" |
    xz -6 --threads=1 >"$out/colour-sequence_$upstream.orig.tar.xz"

cd "$tree"
dpkg-buildpackage --unsigned-source --unsigned-changes --jobs="${JOBS:-$(nproc)}" "$@"
