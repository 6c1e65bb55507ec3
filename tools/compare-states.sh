#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A developer's check that a change inside the program (controls, classes or handlers
# renamed, work moved from one place to another) changes nothing a pupil sees or hears: two
# builds, each on an Xvfb of its own with openbox at each screen size and with a session
# bus and accessibility bus of its own, are taken through the same states from the keyboard
# and the mouse wheel (every control focused in turn and pressed, so each variant, the
# palette, the cells, "Провери" and "Чисти", F2's symbols, each zoom step, full screen and
# back, and the wheel over the message box at 100 % and zoomed, with Ctrl to zoom too).
# After each state the screen is shot and the program's whole accessibility tree written
# down (tools/a11y-tree.py: roles, names, descriptions, states, extents, text, values).
# Prints, for each size, how many states differ in pixels (ImageMagick's AE, and the pixels
# in all) and how many in the tree, and names them; all stays in OUT_DIR:
# OUT_DIR/{a,b}/SIZE/NNN-state.png and NNN-state.tree.txt, and for each state whose trees
# differ, OUT_DIR/diff/SIZE/NNN-state.tree.diff.
#   tools/compare-states.sh [--ignore-names] PROGRAM_A PROGRAM_B OUT_DIR [WxH ...]
# --ignore-names leaves the objects' accessible ids and attributes (what names an object
# for a program, not for a pupil) out of the comparison; the files still have them. Qt 6.4
# gives neither over AT-SPI: with it the widgets' object names are in no tree, and this
# leaves nothing out.
# The sizes are 1024x768, 1920x1080 and 3840x2160 unless given. Exits 0 when every state is
# the same, 1 when any differs. Needs xvfb, openbox, xdotool, imagemagick, dbus, at-spi2-core
# and python3-pyatspi. Not a test: it runs for minutes and compares two builds.
set -euo pipefail
usage="usage: $0 [--ignore-names] PROGRAM_A PROGRAM_B OUT_DIR [WxH ...]"
ignore_names=0
while [ $# -gt 0 ]; do
    case "$1" in
        --ignore-names) ignore_names=1; shift ;;
        -h | --help) sed -n '3,23p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        --) shift; break ;;
        -*) echo "compare-states: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
programs=("$(realpath "$1")" "$(realpath "$2")")
out=$(realpath -m "$3")
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1920x1080 3840x2160)
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
tree_tool=$here/a11y-tree.py
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "compare-states: python3-pyatspi is missing" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    end_started
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../scripts/lib.sh
. "$here/../scripts/lib.sh"

# A request to the tree writer, and its answer.
ask() {
    local answer
    echo "$1" >&"${writer[1]}"
    read -r -t 30 answer <&"${writer[0]}" ||
        { echo "compare-states: no answer from the tree writer to: $1" >&2; exit 2; }
    echo "$answer"
}

# Long enough for the frame of a full-screen change on a large screen to be on the display.
settle() { sleep 0.4; }
n=0
shot() {
    local file
    n=$((n + 1))
    settle
    file=$dir/$(printf %03d "$n")-$1
    import -window root "$file.png"
    [ "$(ask "dump $file.tree.txt")" = ok ] ||
        { echo "compare-states: the tree of $1 was not written" >&2; exit 2; }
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

# The pointer over the message box, where the wheel scrolls its text, then with Ctrl zooms
# the window a step in and one out; the pointer leaves it again at the end.
wheel_over_message() {
    local at
    at=$(ask "centre Съобщение")
    [ "$at" != none ] || { echo "compare-states: no message box on the screen" >&2; exit 2; }
    xdotool mousemove "${at% *}" "${at#* }"
    shot "$1-pointer"
    xdotool click 5; shot "$1-wheel-down1"
    xdotool click --repeat 2 --delay 100 5; shot "$1-wheel-down3"
    xdotool click 4; shot "$1-wheel-up1"
    xdotool keydown ctrl click 4 keyup ctrl; shot "$1-ctrl-wheel-in"
    xdotool keydown ctrl click 5 keyup ctrl; shot "$1-ctrl-wheel-out"
    xdotool mousemove 0 0
    shot "$1-pointer-away"
}

states() {
    shot start
    wheel_over_message start
    local step
    for step in 1 2 3; do
        press ctrl+equal
        shot "start-zoom-in$step"
    done
    wheel_over_message start-zoomed
    press ctrl+0; shot start-zoom-0
    each_control 26 window
    press 3; shot digit
    press Down; shot down
    press Right; shot right
    press F2; shot symbols
    for step in 1 2 3 4 5 6; do
        press ctrl+equal
        shot "zoom-in$step"
    done
    wheel_over_message zoomed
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

# Two trees alike, but for what lies after a tab on a line when names are left out.
same_tree() {
    if [ "$ignore_names" = 1 ]; then
        cmp -s <(cut -f1 "$1") <(cut -f1 "$2")
    else
        cmp -s "$1" "$2"
    fi
}
left_out=""
[ "$ignore_names" = 0 ] || left_out=" (ids and attributes left out)"

differ_any=0
for size in "${sizes[@]}"; do
    for side in 0 1; do
        name=$([ "$side" = 0 ] && echo a || echo b)
        dir=$out/$name/$size
        rm -rf "$dir"
        mkdir -p "$dir"
        before=${#pids[@]}
        # start_xvfb waits for the display number in this file: not the last run's.
        rm -f "$work/display"
        start_xvfb "$size"
        start_openbox
        start_buses "$name-$size" || exit 2
        QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
            "${programs[$side]}" >"$work/program-$name-$size.log" 2>&1 &
        program=$!
        pids+=("$program")
        find_window 10 --pid "$program" ||
            { echo "compare-states: the window did not appear" >&2; exit 2; }
        coproc writer { exec /usr/bin/python3 "$tree_tool" serve "$program"; }
        pids+=("$writer_PID")
        # The program is on the accessibility bus once its message box is found there.
        for _ in $(seq 50); do
            [ "$(ask "centre Съобщение")" != none ] && break
            sleep 0.2
        done
        xdotool windowfocus --sync "$window"
        xdotool mousemove 0 0
        sleep 1
        n=0
        states
        eval "exec ${writer[1]}>&- ${writer[0]}<&-"
        end_started "$before"
    done
    count=0 pixel_differ=0 pixels=0 tree_differ=0 pixel_names=() tree_names=()
    rm -rf "$out/diff/$size"
    for a in "$out/a/$size"/*.png; do
        state=$(basename "$a" .png)
        b=$out/b/$size/$state.png
        count=$((count + 1))
        ae=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
        ae=${ae%% *}
        if ! [[ "$ae" =~ ^[0-9]+$ ]]; then
            # Pictures of different sizes, or one missing: ImageMagick cannot count.
            pixel_differ=$((pixel_differ + 1))
            pixel_names+=("$state=(not comparable)")
        elif [ "$ae" != 0 ]; then
            pixel_differ=$((pixel_differ + 1))
            pixels=$((pixels + ae))
            pixel_names+=("$state=$ae")
        fi
        ta=$out/a/$size/$state.tree.txt
        tb=$out/b/$size/$state.tree.txt
        if ! same_tree "$ta" "$tb"; then
            tree_differ=$((tree_differ + 1))
            tree_names+=("$state")
            mkdir -p "$out/diff/$size"
            diff -u "$ta" "$tb" >"$out/diff/$size/$state.tree.diff" || true
        fi
    done
    echo "$size: $count states; $pixel_differ differ in pixels ($pixels pixels in all)," \
        "$tree_differ in the accessibility tree$left_out"
    [ ${#pixel_names[@]} -eq 0 ] || echo "  pixels: ${pixel_names[*]}"
    [ ${#tree_names[@]} -eq 0 ] || echo "  tree: ${tree_names[*]}"
    [ "$pixel_differ" = 0 ] && [ "$tree_differ" = 0 ] || differ_any=1
done
exit "$differ_any"
