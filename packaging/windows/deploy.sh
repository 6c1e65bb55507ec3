#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts beside a Windows program what it needs to run from its folder alone: Qt's platform
# plugin (and any others asked for), the Windows style, Qt's Bulgarian texts, and every DLL
# the program and those plugins import that is not part of Windows, found from their
# import tables. Qt then takes the folder as its prefix: no qt.conf.
#
#   packaging/windows/deploy.sh QT_PREFIX DIR [PLUGIN]...
#
# DIR holds the program(s); a PLUGIN is a path under Qt's plugins, such as
# platforms/qoffscreen.dll (the tests').
set -euo pipefail
qt=${1:?usage: $0 QT_PREFIX DIR [PLUGIN]...}
dir=${2:?usage: $0 QT_PREFIX DIR [PLUGIN]...}
shift 2
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll "$@")

objdump=x86_64-w64-mingw32-objdump
# Where the DLLs that are not Windows' come from: Qt, and MinGW's C++ and thread run-time.
search=("$qt/bin"
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")

for plugin in "${plugins[@]}"; do
    mkdir -p "$dir/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$dir/$plugin"
done
mkdir -p "$dir/translations"
cp /usr/share/qt6/translations/qtbase_bg.qm "$dir/translations/"

# The import tables' closure: what is not found in the search path is a Windows DLL.
declare -A seen=()
queue=("$dir"/*.exe)
for plugin in "${plugins[@]}"; do
    queue+=("$dir/$plugin")
done
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -z "${seen[$key]:-}" ] || continue
        seen[$key]=1
        for d in "${search[@]}"; do
            if [ -f "$d/$dll" ]; then
                cp "$d/$dll" "$dir/$dll"
                queue+=("$dir/$dll")
                break
            fi
        done
    done < <("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
