#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes pictures of the real window on a virtual X display, as a pupil sees it.
# Usage: tools/screenshot.sh PROGRAM OUT_DIR
#   OUT_DIR/start.png     the window as it opens
#   OUT_DIR/variant.png   "Вариант III" chosen, some cells coloured
#   OUT_DIR/right.png     the verdict for a right continuation
#   OUT_DIR/wrong.png     the verdict for a wrong one
# Needs xvfb, xdotool and imagemagick; a window manager (openbox) is used if installed,
# so that the title bar shows.
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

# shellcheck source=../scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
work=$(mktemp -d)
pids=()
trap 'end_started; rm -rf "$work"' EXIT
start_xvfb 800x600
if command -v openbox >/dev/null; then
    start_openbox_close_only
fi

QT_QPA_PLATFORM=xcb "$program" &
pids+=($!)
find_window 10 --name 'Рисуване' || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 0.5

# Client-area positions in pixels, from the window's layout (twips / 15).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.15; }
cell() { # cell index -> centre of the cell
    local i=$1
    click $((8 + 40 * (i % 6) + 16)) $((88 + 40 * (i / 6) + 16))
}
palette() { click $((8 + 16 + 24 * $1 + 8)) $((32 + 24 + 9)); }
variant() { click $((288 + 8 + 8)) $((40 + 20 + 20 * $1 + 10)); }
check() { click $((256 + 36)) $((176 + 12)); }

shot() {
    # The frame, title bar included, where a window manager draws one.
    local frame
    frame=$(xdotool getwindowgeometry "$window" >/dev/null 2>&1; xwininfo -id "$window" -children | awk '/Parent window id/ {print $4}')
    if [ -n "$frame" ] && [ "$frame" != "$(xwininfo -root | awk '/Window id/ {print $4}')" ]; then
        import -window "$frame" "$1"
    else
        import -window "$window" "$1"
    fi
}

shot "$out/start.png"
variant 2
palette 1; cell 4; cell 5
palette 5; cell 10
shot "$out/variant.png"
cell 11
palette 2; cell 16; cell 17
check
shot "$out/right.png"
palette 6; cell 17
check
shot "$out/wrong.png"
echo "screenshot: wrote $out/start.png variant.png right.png wrong.png"
