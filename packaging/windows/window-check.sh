#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program from its zip, under Wine on a virtual X display, played with the mouse
# as a pupil plays it, at Windows' 96 and 144 dpi:
#   OUT/DPI-start.png   the window as it opens
#   OUT/DPI-right.png   "Вариант I" continued right, after "Провери"
#   OUT/DPI-wrong.png   one cell changed, after "Провери"
#   OUT/96-menu.png     the message box's context menu
# The zip is unpacked into a folder whose name has spaces and Cyrillic, in a new Wine
# prefix; the window is closed with its close button and must end with status 0.
#
#   packaging/windows/window-check.sh ZIP OUT
#
# Needs wine, xvfb, xdotool, imagemagick and openbox (for the title bar and its close
# button). Not part of `make windows-test`, which runs with no display.
set -euo pipefail
zip=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"

folder="$work/Флашка с програми"
mkdir -p "$folder"
(cd "$folder" && unzip -q "$zip")
program=$(find "$folder" -name colour-sequence.exe)

failures=0
for dpi in 96 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    wineserver --wait
    (cd "$(dirname "$program")" && wine colour-sequence.exe >"$work/out" 2>&1
        echo $? >"$work/status") &
    find_window 20 --name 'Рисуване' || { echo "FAIL: $dpi dpi: the window did not appear"; exit 1; }
    sleep 1.5

    # Client-area positions in 96-dpi pixels, from the window's layout (twips / 15), as
    # tools/screenshot.sh has them; Qt scales the window by dpi / 96.
    px() { echo $(($1 * dpi / 96)); }
    click() { xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")" click "${3:-1}"; sleep 0.3; }
    cell() { click $((8 + 40 * ($1 % 6) + 16)) $((88 + 40 * ($1 / 6) + 16)); }
    palette() { click $((8 + 16 + 24 * $1 + 8)) $((32 + 24 + 9)); }
    variant() { click $((288 + 8 + 8)) $((40 + 20 + 20 * $1 + 10)); }
    check() { click $((256 + 36)) $((176 + 12)); sleep 0.5; }
    shot() { import -window root "$out/$dpi-$1.png"; }

    shot start
    # Вариант I's continuation: the open cells 4, 5, 10, 11, 16 and 17 take the palette's
    # colours 1, 0, 4, 3, 5 and 2.
    variant 0
    palette 1; cell 4
    palette 0; cell 5
    palette 4; cell 10
    palette 3; cell 11
    palette 5; cell 16
    palette 2; cell 17
    check
    shot right
    palette 6; cell 17
    check
    shot wrong
    if [ "$dpi" = 96 ]; then
        click 200 300 3
        sleep 0.7
        shot menu
        xdotool key Escape
        sleep 0.3
    fi

    # The close button, at the right end of the title bar that openbox draws.
    read -r x y width < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2}
             END {print x, y, w}')
    xdotool mousemove $((x + width - 11)) $((y - 11)) click 1
    for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.1; done
    status=$(cat "$work/status" 2>/dev/null || echo none)
    if [ "$status" != 0 ]; then
        echo "FAIL: $dpi dpi: the window did not close with status 0 (status $status)"
        cat "$work/out"
        failures=$((failures + 1))
    fi
    rm -f "$work/status"
done
ls "$out"/*.png
[ "$failures" -eq 0 ]
