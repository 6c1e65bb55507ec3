#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, in a new Wine prefix on a virtual X display:
# - its first pages, in Bulgarian: OUT/setup-welcome.png, setup-mode.png, setup-folder.png;
# - /S for the current user: the program, the Start-menu shortcut and the "Apps and
#   features" entry (HKCU) are there, and the program runs from the shortcut
#   (OUT/setup-shortcut.png);
# - the uninstaller's /S leaves the prefix's files and registry as they were before;
# - the same with /AllUsers (Program Files, HKLM, the common Start menu), as an
#   administrator (Wine's user is one).
#
#   scripts/windows-installer-check.sh SETUP.exe OUT
#
# Needs wine, xvfb, xdotool, imagemagick and openbox.
set -euo pipefail
setup=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

source "$(dirname "$0")/windows-desktop.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

wait_window() { # NAME: the id of the first visible window whose title has NAME
    local w=""
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$w" ] && break
        sleep 0.1
    done
    echo "$w"
}

# What is in the prefix: its files (but Wine's own temporary ones) and its registry, less
# the lines Wine rewrites on every start.
state() {
    wineserver --wait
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
wineserver --wait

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

    wine "$setup" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the silent install failed"
    wineserver --wait
    [ -f "$dir/colour-sequence.exe" ] || fail "$mode: no program in $dir"
    [ -f "$dir/translations/qtbase_bg.qm" ] || fail "$mode: no Qt translations in $dir"
    [ -f "$dir/uninstall.exe" ] || fail "$mode: no uninstaller in $dir"
    [ -f "$menu/$name.lnk" ] || fail "$mode: no Start-menu shortcut in $menu"
    entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
    grep -q 'DisplayVersion.*[0-9]' <<<"$entry" || fail "$mode: no uninstall entry $key"
    grep -q 'QuietUninstallString.*uninstall.exe.*/S' <<<"$entry" ||
        fail "$mode: the uninstall entry has no silent uninstall"

    if [ "$mode" = CurrentUser ]; then
        # The program from its Start-menu shortcut, closed with its close button.
        wine start /wait /unix "$menu/$name.lnk" >/dev/null 2>&1 &
        started=$!
        window=$(wait_window 'Рисуване')
        if [ -z "$window" ]; then
            fail "the program did not start from the shortcut"
        else
            sleep 1.5
            import -window root "$out/setup-shortcut.png"
            read -r x y width < <(xwininfo -id "$window" |
                awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2}
                     END {print x, y, w}')
            xdotool mousemove $((x + width - 11)) $((y - 11)) click 1
        fi
        wait "$started" || fail "the program from the shortcut ended with status $?"
    fi

    uninstaller=$(wine winepath -w "$dir/uninstall.exe" 2>/dev/null | tr -d '\r')
    wine "$uninstaller" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the silent uninstall failed"
    # The uninstaller goes on from a copy of itself in Temp, and ends when it has done.
    wineserver --wait
    after=$(state)
    if [ "$before" != "$after" ]; then
        fail "$mode: the uninstaller left behind:"
        diff <(echo "$before") <(echo "$after") | sed 's/^/    /' || true
    fi
    echo "windows-installer-check: $mode: installed and uninstalled, nothing left behind"
done

ls "$out"/setup-*.png
[ "$failures" -eq 0 ]
