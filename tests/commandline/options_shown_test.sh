#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the start-up options and the desktop entry's launchers show, on an Xvfb of its own
# of 1024×768 with a window manager (openbox) that frames the window with a title bar, as
# a teacher's desktop does. The window itself is looked at:
#
# - Opened with no options, the keys give the pictures to compare with: F2 shows the
#   colours' symbols, Ctrl and + twice zooms to 150 %, Ctrl and + again stops at 175 %,
#   the largest step whose window fits on this screen with its frame (200 % is 752 pixels
#   high and the title bar does not fit beside it), F11 covers the screen.
# - --symbols, --zoom 150, --zoom 200 and --full-screen each open the window as those keys
#   left it: its size, its frame in the middle of the screen, and the same picture; and
#   --zoom 300 --full-screen leaves full screen, on F11, at 175 % with its frame on the screen.
# - The desktop entry's Exec line and each of its actions', run as written with the
#   program found on PATH, open what their options promise.
#
# Usage: options_shown_test.sh PROGRAM DESKTOP_ENTRY
set -uo pipefail
program=${1:?usage: $0 PROGRAM DESKTOP_ENTRY}
entry=${2:?usage: $0 PROGRAM DESKTOP_ENTRY}
screen_width=1024
screen_height=768
# The window at 100, 150 and 175 %: 465×376 times the step, each edge rounded.
at100=465x376
at150=698x564
at175=814x658

for tool in Xvfb openbox xdotool xwininfo xprop xwd; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is missing (Debian packages xvfb, openbox, xdotool, x11-utils, x11-apps)"; exit 1; }
done

# shellcheck source=../../scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
pids=()
trap 'end_started; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

start_xvfb "${screen_width}x${screen_height}"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -m 700 "$XDG_RUNTIME_DIR"

# openbox with its own settings, not the user's.
start_openbox --sm-disable
# The pointer in the corner, off every control, which might show that it is under it.
xdotool mousemove 0 0

# ---- The program's window ----
pid=
window=

# start ARGS...: starts the program and waits for its window; false if it has none.
start() {
    "$@" >"$work/program.log" 2>&1 </dev/null &
    pid=$!
    pids+=("$pid")
    window=
    # Up to 20 s: the first start in a new system (a clean chroot) builds the font cache.
    for _ in $(seq 400); do
        kill -0 "$pid" 2>/dev/null || break
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && what_it_is_doing
    # Still running with no window, it is ended, so that the wait below ends too.
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    fail "'$*' shows no window (exit status $?)"
    sed 's/^/    /' "$work/program.log"
    return 1
}

# For a program that runs and shows no window: the windows it has made and their state,
# whether the window manager still runs, and where each of the program's threads waits.
what_it_is_doing() {
    local id task
    echo "    the program's windows: map state, parent, and what the window manager set on them:"
    for id in $(xdotool search --pid "$pid" 2>/dev/null); do
        echo "      $id $(xwininfo -id "$id" 2>/dev/null | awk '/Map State/ { print $NF }')," \
            "parent $(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id/ { print $4 }')"
        xprop -id "$id" WM_STATE _NET_WM_STATE _NET_WM_DESKTOP _NET_FRAME_EXTENTS 2>/dev/null |
            sed 's/^/        /'
    done
    xprop -root _NET_CURRENT_DESKTOP _NET_CLIENT_LIST _NET_SHOWING_DESKTOP 2>/dev/null |
        sed 's/^/    root: /'
    if kill -0 "$openbox_pid" 2>/dev/null; then echo "    openbox runs"; else echo "    openbox has ended"; fi
    sed 's/^/    openbox: /' "$work/openbox.log"
    echo "    the program's threads (name, state, kernel wait, system call):"
    for task in /proc/"$pid"/task/*; do
        echo "      $(cat "$task/comm" 2>/dev/null), $(awk '{ print $3 }' "$task/stat" 2>/dev/null)," \
            "$(cat "$task/wchan" 2>/dev/null), $(cut -d ' ' -f 1 "$task/syscall" 2>/dev/null)"
    done
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# Where the window lies, "WIDTHxHEIGHT+X+Y", and its frame as the window manager says
# ("LEFT, RIGHT, TOP, BOTTOM").
client() {
    xwininfo -id "$window" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^  Width:/ { w = $NF } /^  Height:/ { h = $NF }
        END { printf "%sx%s+%s+%s\n", w, h, x, y }'
}
frame() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p'; }

# The window's place: the client area and the frame round it, as shell variables.
where() {
    IFS='x+' read -r w h x y <<<"$(client)"
    IFS=', ' read -r left right top bottom <<<"$(frame)"
    fx=$((x - ${left:-0})) fy=$((y - ${top:-0}))
    fw=$((w + ${left:-0} + ${right:-0})) fh=$((h + ${top:-0} + ${bottom:-0}))
}
# shows SIZE: the window is SIZE, its client area, without the frame.
shows() { where && [ "${w}x$h" = "$1" ]; }
# The window has a title bar and its frame lies in the middle of the screen (to the pixel,
# as an odd margin splits).
centred() {
    where && [ "${top:-0}" -gt 0 ] &&
        [ $((2 * fx + fw - screen_width)) -ge -1 ] && [ $((2 * fx + fw - screen_width)) -le 1 ] &&
        [ $((2 * fy + fh - screen_height)) -ge -1 ] && [ $((2 * fy + fh - screen_height)) -le 1 ]
}
# The window has a title bar and its whole frame is on the screen.
on_screen() {
    where && [ "${top:-0}" -gt 0 ] && [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] &&
        [ $((fx + fw)) -le "$screen_width" ] && [ $((fy + fh)) -le "$screen_height" ]
}
# The window covers the whole screen, with no frame.
full_screen() {
    [ "$(client)" = "${screen_width}x$screen_height+0+0" ] && [ "$(frame)" = "0, 0, 0, 0" ]
}
full=${screen_width}x$screen_height

# eventually WHAT CHECK ARGS...: waits for the window to be as CHECK says, up to 5 s.
eventually() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    fail "$what: the window shows $(client) with the frame '$(frame)', expected: $*"
    sed 's/^/    /' "$work/program.log"
    return 1
}

# press KEY...: keys to the window, once the window manager has given it the focus.
press() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break
        sleep 0.05
    done
    xdotool key --delay 20 "$@"
}

# What the window shows: its pixels, without the dump's header (which holds its place).
picture() {
    local file=$work/dump header colours
    xwd -silent -id "$window" -out "$file" 2>/dev/null || return 1
    header=$(od -An -tu4 --endian=big -j 0 -N 4 "$file" | tr -d ' ')
    colours=$(od -An -tu4 --endian=big -j 76 -N 4 "$file" | tr -d ' ')
    tail -c +$((header + 12 * colours + 1)) "$file" >"$1"
}
# settle NAME: the picture, once two taken a moment apart agree (the repaints are done).
settle() {
    picture "$work/$1"
    for _ in $(seq 50); do
        sleep 0.1
        picture "$work/$1.again"
        cmp -s "$work/$1" "$work/$1.again" && return 0
        mv "$work/$1.again" "$work/$1"
    done
    fail "$1: the window's picture does not settle"
    return 1
}
# looks_like WHAT NAME: the window shows the picture NAME, within 5 s.
looks_like() {
    for _ in $(seq 50); do
        picture "$work/now" && cmp -s "$work/now" "$work/$2" && return 0
        sleep 0.1
    done
    fail "$1 does not show what $2 shows"
    return 1
}

# ---- The pictures of the keys, from the window opened with no options ----
# Tab moves the focus off the message box first, whose text cursor blinks; every other
# window below gets the same Tab.
if start "$program"; then
    if eventually "no options" shows "$at100"; then
        eventually "no options" centred
        press Tab && settle plain
        press F2 && settle symbols
        cmp -s "$work/plain" "$work/symbols" && fail "F2 shows no symbols"
        press F2 && looks_like "F2 again" plain
    fi
    press ctrl+plus ctrl+plus
    if eventually "Ctrl and + twice" shows "$at150"; then
        eventually "Ctrl and + twice" centred
        settle zoom150
    fi
    # Further steps stop at 175 %; F11 comes after them, and leaving full screen, the
    # window is back at that step and in its place.
    press ctrl+plus ctrl+plus ctrl+plus F11
    eventually F11 full_screen && settle full
    press F11
    if eventually "Ctrl and + past 175 %" shows "$at175"; then
        eventually "Ctrl and + past 175 %, F11 and F11" centred
        settle zoom175
    fi
    stop
fi
for name in plain symbols zoom150 full zoom175; do
    [ -s "$work/$name" ] || { echo "FAIL: no picture of the keys to compare with"; exit 1; }
done

# opens ARGS... -- SIZE PLACE PICTURE: the window that ARGS open is SIZE, lies as PLACE
# says and shows PICTURE.
opens() {
    local args=()
    while [ "$1" != -- ]; do
        args+=("$1")
        shift
    done
    local size=$2 place=$3 expected=$4 what=${label:-"'${args[*]}'"}
    if start "${args[@]}"; then
        if eventually "$what" shows "$size"; then
            eventually "$what" "$place"
            press Tab
            looks_like "$what" "$expected" && echo "ok: $what shows what $expected shows"
        fi
        stop
    fi
}

opens "$program" --symbols -- "$at100" centred symbols
opens "$program" --zoom 150 -- "$at150" centred zoom150
opens "$program" --zoom 200 -- "$at175" centred zoom175
opens "$program" --full-screen -- "$full" full_screen full
# Zoomed past the screen and in full screen, it leaves full screen at the step that fits.
if start "$program" --zoom 300 --full-screen; then
    if eventually "--zoom 300 --full-screen" full_screen; then
        press Tab F11
        eventually "--zoom 300 --full-screen, then F11" shows "$at175" &&
            eventually "--zoom 300 --full-screen, then F11" on_screen &&
            looks_like "--zoom 300 --full-screen, then F11" zoom175 &&
            echo "ok: '--zoom 300 --full-screen' leaves full screen at 175 %"
    fi
    stop
fi

# ---- The desktop entry's launchers, each Exec line as written ----
# What each group's Exec line must open, by the group's name.
declare -A promised=(
    ["Desktop Entry"]="$at100 centred plain"
    ["Desktop Action full-screen"]="$full full_screen full"
    ["Desktop Action symbols"]="$at100 centred symbols"
)
[ -f "$entry" ] || { echo "FAIL: no desktop entry $entry"; exit 1; }
bin=$(dirname "$(realpath "$program")")
declare -A seen=()
while IFS='|' read -r group exec; do
    seen[$group]=1
    if [ -z "${promised[$group]:-}" ]; then
        fail "[$group] Exec=$exec: nothing says what it should open"
        continue
    fi
    # The lines hold no field codes or quoting to expand, only words.
    if [[ "$exec" == *[%\"\'\\]* ]]; then
        fail "[$group] Exec=$exec: a field code or quoting that this test does not expand"
        continue
    fi
    read -r size place expected <<<"${promised[$group]}"
    read -ra words <<<"$exec"
    label="[$group] Exec=$exec" PATH=$bin:$PATH opens "${words[@]}" -- "$size" "$place" "$expected"
done < <(awk '/^\[/ { group = substr($0, 2, length($0) - 2) }
              /^Exec=/ { print group "|" substr($0, 6) }' "$entry")
for group in "${!promised[@]}"; do
    [ -n "${seen[$group]:-}" ] || fail "the desktop entry has no [$group] with an Exec line"
done

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
