#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program, started as a pupil starts it, opens its window in the middle of the screen,
# at 100 % and zoomed. It runs on an Xvfb of its own with no window manager, so the window
# is where the program put it, and has no frame.
#
# Usage: opens_centred_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
screen_width=1280
screen_height=1024

for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian packages xvfb, x11-utils)"; exit 1; }
done

# shellcheck source=../../scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
pids=()
trap 'end_started; rm -rf "$work"' EXIT

start_xvfb "${screen_width}x${screen_height}"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The program's top-level window as X sees it: WIDTHxHEIGHT+X+Y, once it is mapped at its size.
# The window exists unmapped before that (the program creates it, then places it), so only a
# viewable one counts.
window_geometry() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null |
        awk '/\("colour-sequence" "colour-sequence"\)/ && $0 !~ / 1x1\+/ { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | awk '
            /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /^  Width:/ { w = $NF } /^  Height:/ { h = $NF } /Map State: IsViewable/ { shown = 1 }
            END { if (shown) printf "%sx%s+%s+%s\n", w, h, x, y }'
    done | head -n 1
}

failed=0
# the options | the window's width | its height, at that zoom
while IFS='|' read -r options width height; do
    "$program" $options >"$work/out.log" 2>&1 </dev/null &
    pid=$!
    pids+=("$pid")
    geometry=
    for _ in $(seq 100); do
        geometry=$(window_geometry)
        [ -n "$geometry" ] && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    expected="${width}x${height}+$(( (screen_width - width) / 2 ))+$(( (screen_height - height) / 2 ))"
    if [ "$geometry" = "$expected" ]; then
        echo "ok: '${options:-no options}' opens at $geometry"
    else
        echo "FAIL: '${options:-no options}' opens at '${geometry:-no window}', expected $expected"
        cat "$work/out.log"
        failed=1
    fi
done <<'EOF'
|465|376
--zoom 200|930|752
EOF
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
