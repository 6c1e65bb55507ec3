#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installers under Wine, in a new Wine prefix on a virtual X display.
# The NSIS installer (setup.exe):
# - its first pages, in Bulgarian: OUT/setup-welcome.png, setup-mode.png, setup-folder.png;
# - /S for the current user: the program, the Start-menu folder and the "Apps and
#   features" entry (HKCU) are there, and the program starts from each Start-menu entry and
#   shows what it says (OUT/setup-program.png, setup-full-screen.png, setup-symbols.png);
# - the uninstaller's /S leaves the prefix's files and registry as they were before;
# - the same with /AllUsers (Program Files, HKLM, the common Start menu), as an
#   administrator (Wine's user is one); the MSI is refused beside it;
# - each entry in "Apps and features" has the publisher, folder, size, icon and comment.
# The MSI:
# - msiexec /i /qn installs it per machine, with its Bulgarian "Apps and features" entry,
#   and the program starts from each Start-menu entry (OUT/msi-*.png);
# - setup.exe then asks before it installs a second copy, for this user only
#   (OUT/setup-beside-msi.png; "No" ends it with status 1), and refuses a second install
#   for all users (status 3);
# - an MSI of a higher version replaces it, leaving one entry and the new program; the
#   older MSI is then refused; msiexec /x leaves no file, shortcut or registry key;
# - a folder given as INSTALLDIR= is kept by an upgrade and removed by msiexec /x.
#
#   packaging/windows/installer-check.sh SETUP.exe MSI OUT
#
# The program's folder without Qt's platform plugin shows one box, ours, in Bulgarian
# (OUT/no-platform-plugin.png), and ends with status 1.
#
# The MSI's folder (made by packaging/windows/package.sh, beside the MSI) gives the higher
# version's MSI. Needs wine, xvfb, xdotool, imagemagick, openbox, wixl and msitools.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SETUP.exe MSI OUT" >&2; exit 2; }
setup=$(realpath "$1")
msi=$(realpath "$2")
out=$(realpath -m "$3")
mkdir -p "$out"
here=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=desktop.sh
source "$here/packaging/windows/desktop.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What is in the prefix: its files (but Wine's own temporary ones) and its registry, less
# the lines Wine rewrites on every start.
state() {
    settle
    (cd "$WINEPREFIX" && find drive_c -path '*/Temp' -prune -o -print | LC_ALL=C sort)
    for hive in system.reg user.reg; do
        sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX/$hive" | LC_ALL=C sort
    done
}

user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
name="Оцветяване на логическа редица"

# ---- The pages, as a teacher sees them ----
wine "$setup" >/dev/null 2>&1 &
installer=$!
window=$(wait_window "$name")
if [ -z "$window" ]; then
    fail "the installer's window did not appear"
else
    sleep 1
    import -window root "$out/setup-welcome.png"
    xdotool key --clearmodifiers Return; sleep 1
    import -window root "$out/setup-mode.png"
    xdotool key --clearmodifiers Return; sleep 1
    import -window root "$out/setup-folder.png"
    # Cancel, and yes to the question whether to stop.
    xdotool key --clearmodifiers Escape; sleep 1
    xdotool key --clearmodifiers Return; sleep 1
fi
wait "$installer" || true
settle

# Windows Installer's own folder and its bookkeeping keys, which stay, empty, once it has run.
bookkeeping=('\\\\Installer\\\\' '\\\\Installer\]$' '^drive_c/windows/Installer$')
# Fails, saying WHAT left it, on anything the prefix has now that it had not in BEFORE (a
# state of it), or lacks, that bookkeeping aside.
nothing_left() { # BEFORE WHAT
    local before after
    after=$(state | grep -v "${bookkeeping[@]/#/-e}")
    before=$(grep -v "${bookkeeping[@]/#/-e}" <<<"$1")
    if [ "$before" != "$after" ]; then
        fail "$2 left behind:"
        diff <(echo "$before") <(echo "$after") | sed 's/^/    /' || true
    fi
}
msiexec() { # ARGUMENT...: msiexec's status; Wine shows only its low 8 bits
    local status=0
    timeout 120 wine msiexec "$@" >/dev/null 2>&1 || status=$?
    settle
    echo "$status"
}
msi_w=$(wine winepath -w "$msi" 2>/dev/null | tr -d '\r')
version=$(basename "$msi" | sed -n 's/^colour-sequence-\(.*\)-x64\.msi$/\1/p')
msi_code=$(/usr/bin/python3 "$here/packaging/windows/msi.py" --product-code "$version")

for mode in CurrentUser AllUsers; do
    before=$(state)
    case $mode in
        CurrentUser)
            dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Colour Sequence"
            menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
            key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ColourSequence'
            ;;
        AllUsers)
            dir="$WINEPREFIX/drive_c/Program Files/Colour Sequence"
            menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
            key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ColourSequence'
            ;;
    esac

    timeout 120 wine "$setup" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the silent install failed"
    settle
    [ -f "$dir/colour-sequence.exe" ] || fail "$mode: no program in $dir"
    [ -f "$dir/translations/qtbase_bg.qm" ] || fail "$mode: no Qt translations in $dir"
    [ -f "$dir/uninstall.exe" ] || fail "$mode: no uninstaller in $dir"
    for entry in "$name" "$name – на цял екран" "$name – с означения на цветовете"; do
        [ -f "$menu/$name/$entry.lnk" ] || fail "$mode: no Start-menu entry $entry in $menu/$name"
    done
    entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
    grep -q 'DisplayVersion.*[0-9]' <<<"$entry" || fail "$mode: no uninstall entry $key"
    grep -q 'QuietUninstallString.*uninstall.exe.*/S' <<<"$entry" ||
        fail "$mode: the uninstall entry has no silent uninstall"
    # The same fields as the MSI's entry: publisher, folder, size, icon and a comment.
    for field in Publisher InstallLocation EstimatedSize DisplayIcon Comments; do
        grep -q "^ *$field " <<<"$entry" || fail "$mode: the uninstall entry has no $field"
    done

    if [ "$mode" = CurrentUser ]; then
        check_shortcuts "$menu/$name" "$out" setup
    else
        # The MSI after setup.exe for all users is refused (1603, of which Wine shows 67)
        # and leaves setup.exe's install as it was.
        status=$(msiexec /i "$msi_w" /qn)
        [ "$status" -ne 0 ] || fail "the MSI installed over setup.exe's install for all users"
        [ -f "$dir/uninstall.exe" ] && [ -f "$dir/colour-sequence.exe" ] ||
            fail "the refused MSI took setup.exe's files"
        ! wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$msi_code" >/dev/null 2>&1 ||
            fail "the refused MSI left an entry in \"Apps and features\""
        echo "windows-installer-check: the MSI after setup.exe for all users: refused ($status)"
    fi

    uninstaller=$(wine winepath -w "$dir/uninstall.exe" 2>/dev/null | tr -d '\r')
    timeout 120 wine "$uninstaller" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the silent uninstall failed"
    # The uninstaller goes on from a copy of itself in Temp, and ends when it has done.
    settle
    # (The refused MSI above may leave Windows Installer's bookkeeping.)
    nothing_left "$before" "$mode: the uninstaller"
    echo "windows-installer-check: $mode: installed and uninstalled, nothing left behind"
done

# ---- The MSI ----
# The "Apps and features" entries with the program's name: KEY VERSION PUBLISHER ICON.
entries() {
    settle
    /usr/bin/python3 "$here/packaging/windows/uninstall-entries.py" "$WINEPREFIX" "$name"
}
# The one entry the MSI of VERSION makes (Wine writes no DisplayIcon).
msi_entry() {
    printf 'HKLM\\%s\t%s\t%s\t\n' "$(/usr/bin/python3 "$here/packaging/windows/msi.py" --product-code "$1")" \
        "$1" "The Colour Sequence developers"
}
higher=${version%.*}.$((${version##*.} + 1))
folder=$(dirname "$msi")/stage-msi/colour-sequence-$version
icon=$(dirname "$msi")/program/packaging/windows/colour-sequence.ico
# The higher version: the same folder, its read-me naming that version.
cp -a "$folder" "$work/colour-sequence-$higher"
sed -i "s/$version/$higher/g" "$work/colour-sequence-$higher/README.txt"
newer=$work/colour-sequence-$higher-x64.msi
SOURCE_DATE_EPOCH=$(cat "$(dirname "$msi")/source-date-epoch") \
    /usr/bin/python3 "$here/packaging/windows/msi.py" "$work/colour-sequence-$higher" "$higher" \
    "$icon" "$newer"
newer_w=$(wine winepath -w "$newer" 2>/dev/null | tr -d '\r')
default_dir="$WINEPREFIX/drive_c/Program Files/Colour Sequence"
# Windows puts a per-machine package's Start-menu folder in ProgramData; Wine 8 in the
# installing user's.
menus=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name"
    "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$name")
msi_menu() { local m; for m in "${menus[@]}"; do [ -d "$m" ] && echo "$m" && return; done; }

for round in default chosen; do
    before=$(state)
    case $round in
        default) dir=$default_dir; args=() ;;
        chosen) dir="$WINEPREFIX/drive_c/Зала 7"; args=("INSTALLDIR=C:\Зала 7") ;;
    esac
    status=$(msiexec /i "$msi_w" /qn "${args[@]}")
    [ "$status" -eq 0 ] || fail "MSI $round: msiexec /i /qn gave status $status"
    [ -f "$dir/colour-sequence.exe" ] || fail "MSI $round: no program in $dir"
    [ -f "$dir/platforms/qwindows.dll" ] || fail "MSI $round: no platform plugin in $dir"
    grep -q "msiexec /x" "$dir/README.txt" || fail "MSI $round: the read-me does not say how to uninstall"
    [ "$round" = default ] || [ ! -e "$default_dir" ] || fail "MSI $round: files in $default_dir too"
    found=$(entries)
    [ "$found" = "$(msi_entry "$version")" ] ||
        fail "MSI $round: the entries in \"Apps and features\" are not the one of $version: $found"
    # The fields setup.exe's entry has too: the folder, and the comment in Bulgarian.
    fields=$(/usr/bin/python3 "$here/packaging/windows/uninstall-entries.py" "$WINEPREFIX" "$name" \
        InstallLocation Comments | grep -F "$msi_code" || true)
    location=$(cut -f2 <<<"$fields")
    comments=$(cut -f3 <<<"$fields")
    case $round in
        default) windows_dir='C:\Program Files\Colour Sequence\' ;;
        chosen) windows_dir='C:\Зала 7\' ;;
    esac
    [ "$location" = "$windows_dir" ] ||
        fail "MSI $round: the entry's InstallLocation is \"$location\", not \"$windows_dir\""
    [ "$comments" = "Упражнение за ученици: оцветяване на логическа редица" ] ||
        fail "MSI $round: the entry's comment is \"$comments\""
    # The entry's icon, which Windows Installer keeps in its own folder (Wine writes no
    # DisplayIcon, but keeps the icon as Windows does).
    [ -s "$WINEPREFIX/drive_c/windows/Installer/$msi_code/colour_sequence.ico" ] ||
        fail "MSI $round: no icon for the \"Apps and features\" entry"
    menu=$(msi_menu)
    if [ -z "$menu" ]; then
        fail "MSI $round: no Start-menu folder $name"
    elif [ "$round" = default ]; then
        check_shortcuts "$menu" "$out" msi
        # The NSIS installer, started by hand, asks before a second copy; "No" leaves.
        wine "$setup" >/dev/null 2>&1 &
        installer=$!
        sleep 1
        question=$(wait_window "$name")
        if [ -z "$question" ]; then
            fail "setup.exe beside the MSI: no question"
        else
            sleep 1
            import -window root "$out/setup-beside-msi.png"
            xdotool key --clearmodifiers Return
        fi
        wait_ended "$installer" "setup.exe, answered \"No\" beside the MSI," 1
        settle
        [ ! -e "$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Colour Sequence" ] ||
            fail "setup.exe beside the MSI installed a copy after \"No\""
        # A second install for all users, silent, is refused with status 3, and the MSI's
        # install stays as it was.
        before_setup=$(state)
        status=0
        timeout 120 wine "$setup" /S /AllUsers >/dev/null 2>&1 || status=$?
        [ "$status" -eq 3 ] || fail "setup.exe /S /AllUsers beside the MSI gave status $status, not 3"
        [ "$before_setup" = "$(state)" ] || fail "the refused setup.exe /S /AllUsers changed the prefix"
        echo "windows-installer-check: setup.exe /S /AllUsers after the MSI: refused ($status)"
    fi

    # A major upgrade: one entry, of the higher version, in the same folder.
    status=$(msiexec /i "$newer_w" /qn)
    [ "$status" -eq 0 ] || fail "MSI $round: the upgrade to $higher gave status $status"
    found=$(entries)
    [ "$found" = "$(msi_entry "$higher")" ] || fail "MSI $round: after the upgrade the entries are: $found"
    # The read-me names its version on its third line, under the title.
    sed -n 3p "$dir/README.txt" | grep -q "$higher" || fail "MSI $round: the upgrade left the old files in $dir"
    [ "$round" = default ] || [ ! -e "$default_dir" ] || fail "MSI $round: the upgrade went to $default_dir"
    if [ "$round" = default ]; then
        # The older one is refused (1603, of which Wine shows 67) and changes nothing.
        status=$(msiexec /i "$msi_w" /qn)
        [ "$status" -ne 0 ] || fail "MSI: the older $version installed over $higher"
        found=$(entries)
        [ "$found" = "$(msi_entry "$higher")" ] ||
            fail "MSI: after the refused downgrade the entries are: $found"
        # The new program starts.
        menu=$(msi_menu)
        wine start /wait /unix "$menu/$name.lnk" >/dev/null 2>&1 &
        started=$!
        window=$(wait_window 'Рисуване')
        [ -n "$window" ] || fail "MSI: the upgraded program did not start"
        [ -z "$window" ] || xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
        wait_ended "$started" "MSI: the upgraded program"
    fi

    status=$(msiexec /x "$newer_w" /qn)
    [ "$status" -eq 0 ] || fail "MSI $round: msiexec /x gave status $status"
    nothing_left "$before" "MSI $round: msiexec /x"
    echo "windows-installer-check: MSI $round: installed, upgraded, uninstalled"
done

# ---- A folder without Qt's platform plugin: one box, ours, in the user's language ----
# (Qt's own, in English, carries the program's file name as its title.)
# (An ASCII folder: Wine takes a program's Unix path in the locale's character set.)
broken="$work/no-platform-plugin"
cp -a "$(dirname "$msi")/stage/colour-sequence-$version" "$broken"
rm "$broken/platforms/qwindows.dll"
# Started as Explorer starts it, with no standard handles to write to (wine start); Wine 8
# takes the user's language from LC_ALL even where the locale is not installed.
LC_ALL=bg_BG.UTF-8 wine start /wait /unix "$broken/colour-sequence.exe" >/dev/null 2>&1 &
started=$!
box=$(wait_window "$name")
if [ -z "$box" ]; then
    fail "without platforms\\qwindows.dll: no box of ours"
else
    sleep 1
    import -window root "$out/no-platform-plugin.png"
    ! xdotool search --onlyvisible --name '^colour-sequence' >/dev/null 2>&1 ||
        fail "without platforms\\qwindows.dll: Qt's own box as well"
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
fi
wait_ended "$started" "the program without platforms\\qwindows.dll" 1
settle
echo "windows-installer-check: without its platform plugin: one box"

ls "$out"/*.png
[ "$failures" -eq 0 ]
