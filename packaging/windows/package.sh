#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, built in Release, packed three ways, with its source:
#   OUT/colour-sequence-VERSION-windows-x64.zip     one folder that runs from anywhere
#   OUT/colour-sequence-VERSION-setup.exe           the installer (NSIS, in Bulgarian)
#   OUT/colour-sequence-VERSION-x64.msi             the Windows Installer package, per
#                                                   machine, for a lab (wixl)
#   OUT/colour-sequence-VERSION-windows-source.zip  the source of all that they hold
#
#   packaging/windows/package.sh OUT
#
# All three hold the same files, but for the read-me, which speaks of its own form. They
# are the same byte for byte from the same sources and SOURCE_DATE_EPOCH (by default the
# last commit's time): every file's time is SOURCE_DATE_EPOCH, the zip holds its files in
# one order with no owners or extra times, the PE time stamps are SOURCE_DATE_EPOCH too,
# and the MSI's ids and summary follow from its inputs (packaging/windows/msi.py).
#
# COLOUR_SEQUENCE_VERSION builds another version than the project's (the installer check
# builds a higher one, to upgrade to).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$here/scripts/lib.sh"
out=${1:?usage: $0 OUT}
mkdir -p "$out"
out=$(cd "$out" && pwd)

export_source_date_epoch "$here"
# For scripts/check-reproducible.sh windows, which builds it again.
echo "$SOURCE_DATE_EPOCH" >"$out/source-date-epoch"

# SOURCE_DATE_EPOCH is in the binaries but is no input of the build: a build made with
# another one is started afresh.
if [ "$(cat "$out/program/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -rf "$out/program"
fi
mkdir -p "$out/program"
echo "$SOURCE_DATE_EPOCH" >"$out/program/source-date-epoch"
"$here/packaging/windows/build.sh" "$out/program" release
qt=$("$here/packaging/windows/qt.sh")
version=${COLOUR_SEQUENCE_VERSION:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/program/CMakeCache.txt")}
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
name=colour-sequence-$version
zip=$out/$name-windows-x64.zip
setup=$out/$name-setup.exe
msi=$out/$name-x64.msi
source_zip=$out/$name-windows-source.zip

stage=$out/stage
folder=$stage/$name
rm -rf "$stage"
mkdir -p "$folder/licenses"
cp "$out/program/colour-sequence.exe" "$folder/"
"$here/packaging/windows/deploy.sh" "$qt" "$folder"
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

# Text files for Notepad: UTF-8 with a byte-order mark, CR LF.
text() {
    printf '\xef\xbb\xbf'
    sed 's/\r$//; s/$/\r/' "$@"
}
# The Debian source packages of the MinGW-w64 run-time DLLs, for the read-me.
runtime_sources=$(for dll in "$folder"/lib*.dll; do
    package=$(dpkg -S "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$(basename "$dll")")")" | cut -d: -f1)
    dpkg-query -W -f='${source:Package} ${source:Version}\n' "$package"
    dpkg-query -W -f='${Built-Using}\n' "$package" | tr ',' '\n' |
        sed -n 's/^ *\([^ ]*\) *(= *\([^)]*\)).*/\1 \2/p'
done | LC_ALL=C sort -u | sed '$!s/$/,/' | tr '\n' ' ' | sed 's/, \([^,]*\) $/ и \1/; s/ $//')
msi_product_code=$(/usr/bin/python3 "$here/packaging/windows/msi.py" --product-code "$version")
msi_upgrade_code=$(/usr/bin/python3 "$here/packaging/windows/msi.py" --upgrade-code)
# The read-me of one form (zip, setup or msi): packaging/windows/README.txt.in keeps the
# lines of each form between {{FORMS}} lines; @KEYS@ is the keys as the program's build
# laid them out (cmake/keys.cmake).
readme() {
    awk -v form="$1" '/^\{\{#/ { next }
        /^\{\{.*\}\}$/ { forms = " " substr($0, 3, length($0) - 4) " "
                         keep = forms == "  " || index(forms, " " form " "); next }
        keep' keep=1 "$here/packaging/windows/README.txt.in" |
        sed -e "s|@PROJECT_VERSION@|$version|g" -e "s|@QT_VERSION@|${qt_debian_version%%+*}|g" \
            -e "s|@QT_DEBIAN_VERSION@|$qt_debian_version|g" \
            -e "s|@RUNTIME_SOURCES@|$runtime_sources|g" \
            -e "s|@MSI_PRODUCT_CODE@|$msi_product_code|g" \
            -e "s|@MSI_UPGRADE_CODE@|$msi_upgrade_code|g" \
            -e "/^@KEYS@\$/{r $out/program/keys/keys.bg.txt" -e "d}" | text
}
readme zip >"$folder/README.txt"
for form in zip setup msi; do
    # Every @NAME@ filled in, and every line of its own form's.
    if readme "$form" | grep -n -e '@[A-Z_]*@' -e '{{' -e ': \+.$'; then
        echo "windows-package: the $form read-me above has a line not filled in" >&2
        exit 1
    fi
done
# The program's GPL; Qt's LGPL (the GPL's text with its additional permissions); who holds
# the rights to the parts of Qt and of MinGW-w64's run-time (GCC's run-time library
# exception, winpthreads' licence) that are in the folder.
text /usr/share/common-licenses/GPL-3 >"$folder/licenses/GPL-3.txt"
# The program's own licence at the top, as in its source, named so that a double click
# opens it.
text "$here/COPYING" >"$folder/COPYING.txt"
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

# The installers install the same folder with a read-me of their own.
for form in setup msi; do
    rm -rf "$out/stage-$form"
    mkdir -p "$out/stage-$form"
    cp -a "$folder" "$out/stage-$form/"
    readme "$form" >"$out/stage-$form/$name/README.txt"
    touch -d "@$SOURCE_DATE_EPOCH" "$out/stage-$form/$name/README.txt"
done

# What the installer installs, and the uninstaller removes: the same folder, file by file.
folder=$out/stage-setup/$name
files=$out/installer-files.nsh
{
    echo '; Made by packaging/windows/package.sh: the files of the program folder.'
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

# The home page the build was given, if any, is the entries' help link in "Apps and
# features".
homepage=$(sed -n 's/^COLOUR_SEQUENCE_HOMEPAGE:STRING=//p' "$out/program/CMakeCache.txt")
help_link=()
[ -z "$homepage" ] || help_link=(-DHELP_LINK="$homepage")
names=$out/installer-names.nsh
/usr/bin/python3 "$here/packaging/windows/msi.py" --nsis-names "$names"
makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" \
    -DICON="$out/program/packaging/windows/colour-sequence.ico" "${help_link[@]}" \
    -DFILES="$files" -DNAMES="$names" -DOUTFILE="$setup" "$here/packaging/windows/installer.nsi"

COLOUR_SEQUENCE_HOMEPAGE=$homepage /usr/bin/python3 "$here/packaging/windows/msi.py" \
    "$out/stage-msi/$name" "$version" "$out/program/packaging/windows/colour-sequence.ico" "$msi"
touch -d "@$SOURCE_DATE_EPOCH" "$zip" "$setup" "$msi"

"$here/packaging/windows/source.sh" "$stage/$name" "$source_zip"

ls -l "$zip" "$setup" "$msi" "$source_zip"
