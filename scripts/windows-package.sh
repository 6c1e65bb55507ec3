#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, built in Release, packed two ways:
#   OUT/colour-sequence-VERSION-windows-x64.zip   one folder that runs from anywhere
#   OUT/colour-sequence-VERSION-setup.exe         the installer (NSIS, in Bulgarian)
#
#   scripts/windows-package.sh OUT
#
# Both are the same byte for byte from the same sources and SOURCE_DATE_EPOCH (by default
# the last commit's time): every file's time is SOURCE_DATE_EPOCH, the zip holds its files
# in one order with no owners or extra times, and the PE time stamps are
# SOURCE_DATE_EPOCH too.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: $0 OUT}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# For scripts/windows-check-reproducible.sh, which builds it again.
echo "$SOURCE_DATE_EPOCH" >"$out/source-date-epoch"

# SOURCE_DATE_EPOCH is in the binaries but is no input of the build: a build made with
# another one is started afresh.
if [ "$(cat "$out/program/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -rf "$out/program"
fi
mkdir -p "$out/program"
echo "$SOURCE_DATE_EPOCH" >"$out/program/source-date-epoch"
"$here/scripts/windows-build.sh" "$out/program" release
qt=$("$here/scripts/windows-qt.sh")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/program/CMakeCache.txt")
homepage=$(sed -n 's/^COLOUR_SEQUENCE_HOMEPAGE:STRING=//p' "$out/program/CMakeCache.txt")
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
name=colour-sequence-$version
zip=$out/$name-windows-x64.zip
setup=$out/$name-setup.exe

stage=$out/stage
folder=$stage/$name
rm -rf "$stage"
mkdir -p "$folder/licenses"
cp "$out/program/colour-sequence.exe" "$folder/"
"$here/scripts/windows-deploy.sh" "$qt" "$folder"
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

# Text files for Notepad: UTF-8 with a byte-order mark, CR LF.
text() {
    printf '\xef\xbb\xbf'
    sed 's/\r$//; s/$/\r/' "$@"
}
sed -e "s|@PROJECT_VERSION@|$version|g" -e "s|@QT_VERSION@|${qt_debian_version%%+*}|g" \
    -e "s|@QT_DEBIAN_VERSION@|$qt_debian_version|g" -e "s|@COLOUR_SEQUENCE_HOMEPAGE@|$homepage|g" \
    "$here/packaging/windows/README.txt.in" | text >"$folder/README.txt"
# The program's GPL; Qt's LGPL (the GPL's text with its additional permissions); who holds
# the rights to the parts of Qt and of MinGW-w64's run-time (GCC's run-time library
# exception, winpthreads' licence) that are in the folder.
text /usr/share/common-licenses/GPL-3 >"$folder/licenses/GPL-3.txt"
text /usr/share/common-licenses/LGPL-3 >"$folder/licenses/LGPL-3.txt"
text "$qt/share/colour-sequence/licenses/copyright" >"$folder/licenses/Qt-copyright.txt"
text /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/mingw-w64-common/copyright \
    >"$folder/licenses/MinGW-w64-copyright.txt"

find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

rm -f "$zip"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort |
    TZ=UTC zip -X -D -9 -q "$zip" -@)

# What the installer installs, and the uninstaller removes: the same folder, file by file.
files=$out/installer-files.nsh
{
    echo '; Made by scripts/windows-package.sh: the files of the program folder.'
    echo '!ifndef UNINSTALL'
    (cd "$folder" && find . -type d | LC_ALL=C sort) | while read -r dir; do
        sub=${dir#.}
        echo "SetOutPath \"\$INSTDIR${sub//\//\\}\""
        (cd "$folder/$dir" && find . -maxdepth 1 -type f | LC_ALL=C sort) | while read -r f; do
            echo "File \"$folder/${dir#./}/${f#./}\""
        done
    done
    # The shortcut's working folder is the last SetOutPath.
    echo 'SetOutPath "$INSTDIR"'
    echo '!else'
    (cd "$folder" && find . -type f | LC_ALL=C sort) | while read -r f; do
        f=${f#./}
        echo "Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
        d=${d#./}
        echo "RMDir \"\$INSTDIR\\${d//\//\\}\""
    done
    echo '!endif'
} >"$files"

makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" \
    -DICON="$out/program/packaging/windows/colour-sequence.ico" \
    -DFILES="$files" -DOUTFILE="$setup" "$here/packaging/windows/installer.nsi"
touch -d "@$SOURCE_DATE_EPOCH" "$zip" "$setup"

ls -l "$zip" "$setup"
