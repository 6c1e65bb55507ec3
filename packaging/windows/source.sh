#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source of everything in the Windows program's folder, as the GPL and the LGPL ask it
# to be given with the program:
#
#   packaging/windows/source.sh FOLDER ZIP
#
# FOLDER is the program's folder (as the zip holds it). ZIP gets one folder, NAME-source
# (NAME is ZIP's name without .zip), holding
# - README.txt: what is here and how it was built;
# - colour-sequence-VERSION.tar.gz: the program's own source, the last commit (git archive);
# - one folder for each Debian source package the folder's libraries were built from, as
#   Debian publishes it (.dsc and its tarballs): qt6-base, which we build ourselves
#   (packaging/windows/qt.sh, with the configure line in qt6-base/configure.txt), and those
#   of the MinGW-w64 run-time DLLs, which are Debian's own builds (the package that holds
#   each DLL, and the sources it was built with, its Built-Using).
#
# The source packages are downloaded once per machine (apt-get source) and kept beside the
# cached Qt for Windows, in sources/ (COLOUR_SEQUENCE_SOURCE_CACHE chooses another folder).
# The zip is the same byte for byte from the same commit and SOURCE_DATE_EPOCH.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$here/scripts/lib.sh"
folder=${1:?usage: $0 FOLDER ZIP}
zip=$(realpath -m "${2:?usage: $0 FOLDER ZIP}")
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
log() { echo "windows-source: $*" >&2; }

qt=$("$here/packaging/windows/qt.sh")
cache=${COLOUR_SEQUENCE_SOURCE_CACHE:-$(dirname "$qt")/sources}
mkdir -p "$cache"

# Which source packages: qt6-base for Qt, and for each other DLL the Debian package that
# ships it.
declare -A sources=()
qt_source=$(dpkg-query -W -f='${source:Package}=${source:Version}' qt6-base-dev)
sources[$qt_source]=" Qt6*.dll, platforms\\ and styles\\"
compiler=x86_64-w64-mingw32-g++-posix
for dll in "$folder"/*.dll; do
    base=$(basename "$dll")
    case $base in Qt6*) continue ;; esac
    file=$(realpath "$("$compiler" -print-file-name="$base")")
    [ -f "$file" ] || { log "no $base beside $compiler"; exit 1; }
    package=$(dpkg -S "$file" | cut -d: -f1)
    while read -r source; do
        sources[$source]+=" $base"
    done < <(
        dpkg-query -W -f='${source:Package}=${source:Version}\n' "$package"
        # What it was built with: "gcc-12 (= 12.2.0-14+deb12u1), ..."
        dpkg-query -W -f='${Built-Using}\n' "$package" | tr ',' '\n' |
            sed -n 's/^ *\([^ ]*\) *(= *\([^)]*\)).*/\1=\2/p')
done

# The source packages, once per machine. One that the archive cannot give now (a file of
# it missing) is tried again on every build, and the zip says what it lacks.
exec 8>"$cache/lock"
flock 8
declare -A missing=()
for source in "${!sources[@]}"; do
    dir=$cache/${source/=/_}
    [ -f "$dir/.complete" ] && continue
    # apt-get source needs a deb-src entry: the same archive, suites, components and key
    # as the deb entry of Debian's sources (as packaging/windows/qt.sh adds it).
    find_source_package "$source"
    mkdir -p "$dir.part"
    log "downloading the source package $source"
    start=$SECONDS
    if (cd "$dir.part" && apt-get source --download-only -q "$source" >"$dir.part/log" 2>&1); then
        rm -f "$dir.part/log"
        rm -rf "$dir"
        mv "$dir.part" "$dir"
        touch "$dir/.complete"
        log "downloaded $source in $((SECONDS - start)) s: $(du -sh "$dir" | cut -f1)"
    else
        missing[$source]=$(sed -n "s/^E: Failed to fetch .*\/\([^/ ]*\) .*/\1/p" "$dir.part/log" | tr '\n' ' ')
        log "WARNING: Debian's archive did not give all of $source (${missing[$source]% });" \
            "the source zip says what it lacks"
    fi
done
flock -u 8

name=$(basename "$zip" .zip)
stage=$(mktemp -d "${TMPDIR:-/tmp}/windows-source.XXXXXX")
trap 'rm -rf "$stage"' EXIT
top=$stage/$name
mkdir -p "$top"

# The program: the last commit.
program=${name%-windows-source}
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    log "the working tree has changes that are not committed: $program.tar.gz holds the last commit"
fi
git -C "$here" archive --format=tar --prefix="$program/" HEAD | gzip -n -9 >"$top/$program.tar.gz"

listing=""
for source in $(printf '%s\n' "${!sources[@]}" | LC_ALL=C sort); do
    package=${source%%=*}
    mkdir -p "$top/$package"
    dir=$cache/${source/=/_}
    [ -f "$dir/.complete" ] || dir=$dir.part
    find "$dir" -maxdepth 1 -type f ! -name .complete ! -name log ! -name '*.FAILED' \
        -exec cp -t "$top/$package" {} +
    listing+="  $package/  ${source#*=}, the source of${sources[$source]}"$'\n'
    if [ -n "${missing[$source]:-}" ]; then
        listing+="      INCOMPLETE: this build could not download ${missing[$source]% } from"$'\n'
        listing+="      Debian's archive; the .dsc here names it and its checksums, and it lies"$'\n'
        listing+="      in the archive's pool/main under the package's name"$'\n'
    fi
done
# The exact configure line Qt was built with; the scripts are in the program's source.
"$here/packaging/windows/qt.sh" --configure-line >"$top/qt6-base/configure.txt"

{
    cat <<EOF
The source of ${program} for Windows
==================================================

The program is free software under the GNU General Public License, version 3 or later;
Qt under the GNU Lesser General Public License, version 3; the MinGW-w64 run-time under
the GPL with GCC's run-time library exception, and winpthreads under its own licence (the
copyright files are in each source package's debian/copyright, and in the program's
folder under licenses\\). This is the source of every file in the program's folder:

  $program.tar.gz
      the program's own source; packaging/windows/package.sh in it builds the folder,
      the zip and the installers (see doc/windows.md in it)
$listing
Each folder is a Debian 12 source package as Debian publishes it: unpack it with
"dpkg-source -x *.dsc". The MinGW-w64 run-time DLLs are Debian's own binary packages,
built by Debian from these sources (debian/rules in each). Qt was built from qt6-base by
packaging/windows/qt.sh in the program's source, with the toolchain file
cmake/mingw-w64-x86_64.cmake, and this configure line (qt6-base/configure.txt):

EOF
    sed 's/^/  /' "$top/qt6-base/configure.txt"
} | sed 's/$/\r/' >"$top/README.txt"

find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip"
# The tarballs are compressed already: they are stored as they are.
(cd "$stage" && find "$name" -type f | LC_ALL=C sort |
    TZ=UTC zip -X -D -9 -n .gz:.xz:.bz2:.tgz -q "$zip" -@)
touch -d "@$SOURCE_DATE_EPOCH" "$zip"
