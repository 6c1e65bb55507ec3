#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A developer's check that a change meant to draw more cheaply keeps the pixels: two builds
# of the program, each on an Xvfb of its own with openbox at each screen size, are taken
# through the same states from the keyboard (every control focused in turn and pressed, so
# each variant, the palette, the cells, "Провери" and "Чисти", F2's symbols, each zoom
# step, full screen and back), and the screen is shot after each. Prints, for each size,
# how many states differ and the pixels that differ in all (ImageMagick's AE), and names the
# states that differ; the pictures stay in OUT_DIR (OUT_DIR/{a,b}/SIZE/NNN-state.png).
#   tools/pixel-states.sh PROGRAM_A PROGRAM_B OUT_DIR [WxH ...]
# The sizes are 1024x768, 1920x1080 and 3840x2160 unless given. Needs xvfb, openbox,
# xdotool and imagemagick. Not a test: it runs for minutes and compares two builds.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 PROGRAM_A PROGRAM_B OUT_DIR [WxH ...]" >&2; exit 2; }
programs=("$(realpath "$1")" "$(realpath "$2")")
out=$(realpath -m "$3")
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1920x1080 3840x2160)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../scripts/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"

# Long enough for the frame of a full-screen change on a large screen to be on the display.
settle() { sleep 0.4; }
n=0
shot() {
    n=$((n + 1))
    settle
    import -window root "$dir/$(printf %03d "$n")-$1.png"
}
press() { xdotool key --clearmodifiers "$@"; }

# Tab to each control in turn and press it: its focus, then what pressing it shows.
each_control() {
    local i
    for i in $(seq "$1"); do
        press Tab
        shot "$2-tab$i"
        press space
        shot "$2-press$i"
    done
}

states() {
    shot start
    each_control 26 window
    press 3; shot digit
    press Down; shot down
    press Right; shot right
    press F2; shot symbols
    local step
    for step in 1 2 3 4 5 6; do
        press ctrl+equal
        shot "zoom-in$step"
    done
    each_control 8 zoomed
    press F11; shot full-screen
    each_control 10 full-screen
    press F2; shot full-screen-no-symbols
    press F11; shot full-screen-out
    for step in 1 2 3 4 5 6; do
        press ctrl+minus
        shot "zoom-out$step"
    done
    press ctrl+0; shot zoom-0
}

for size in "${sizes[@]}"; do
    for side in 0 1; do
        name=$([ "$side" = 0 ] && echo a || echo b)
        dir=$out/$name/$size
        rm -rf "$dir"
        mkdir -p "$dir"
        before=("${pids[@]}")
        start_xvfb "$size"
        start_openbox
        QT_QPA_PLATFORM=xcb "${programs[$side]}" &
        program=$!
        pids+=("$program")
        window=""
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name 'Рисуване' 2>/dev/null | head -n 1) &&
                [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo "pixel-states: the window did not appear" >&2; exit 1; }
        xdotool windowfocus --sync "$window"
        xdotool mousemove 0 0
        sleep 1
        n=0
        states
        for pid in "${pids[@]:${#before[@]}}"; do
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        done
        pids=("${before[@]}")
    done
    differing=0 total=0 count=0 names=()
    for a in "$out/a/$size"/*.png; do
        b=$out/b/$size/$(basename "$a")
        count=$((count + 1))
        ae=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
        if [ "$ae" != 0 ]; then
            differing=$((differing + 1))
            total=$((total + ${ae%%[!0-9]*}))
            names+=("$(basename "$a" .png)=$ae")
        fi
    done
    echo "$size: $count states, $differing differ, $total pixels in all${names[*]:+: ${names[*]}}"
done
