# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows checks on a virtual display (window-check.sh,
# installer-check.sh): a work folder, a new Wine prefix in it, Xvfb and openbox
# (for the title bars and their close buttons), all ended and removed when the script ends.
# Leaves `work` and DISPLAY set, and `pids` holding what it started.
work=$(mktemp -d)
pids=()
# No Mono or Gecko dialogue, and no menu entries on this machine's own desktop for the
# shortcuts made inside the prefix.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits for every program in the prefix to end, for a minute at most: a program that hangs
# fails the check (and is ended with the prefix's server when the script ends).
settle() {
    timeout 60 wineserver --wait || { echo "FAIL: Wine's programs did not end within 60 s"; exit 1; }
}

wineboot --init >/dev/null 2>&1 </dev/null
settle
# shellcheck source=../../scripts/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
start_xvfb 1024x768
start_openbox_close_only

# The id of the first visible window whose title has NAME, waiting up to 60 s for it (Wine
# on a busy machine can take tens of seconds to show a new program's first window). The
# titles are compared here: xdotool's own --name cannot match some of Wine's Cyrillic
# titles (a message box's, in the C locale) that its getwindowname reads.
wait_window() {
    local w id end=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$end" ]; do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            w=$(xdotool getwindowname "$id" 2>/dev/null) || continue
            if [[ $w == *"$1"* ]]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
}

# The three Start-menu entries in the folder MENU, each started as Windows starts it, each
# showing what it says: the program's window (OUT/LABEL-program.png), the window filling
# the screen ("… – на цял екран", OUT/LABEL-full-screen.png), and the palette with the
# colours' symbols ("… – с означения на цветовете", OUT/LABEL-symbols.png; its palette differs from the
# plain window's). Each is closed as its window manager asks it to (Alt+F4) and must end
# with status 0. Counts failures in `failures`.
check_shortcuts() { # MENU OUT LABEL
    local menu=$1 out=$2 label=$3 entry file started window x y width height crop
    local palette=""
    for entry in program full-screen symbols; do
        case $entry in
            program) file="$menu/Оцветяване на логическа редица.lnk" ;;
            full-screen) file="$menu/Оцветяване на логическа редица – на цял екран.lnk" ;;
            symbols) file="$menu/Оцветяване на логическа редица – с означения на цветовете.lnk" ;;
        esac
        if [ ! -f "$file" ]; then
            fail "$label: no Start-menu entry $file"
            continue
        fi
        wine start /wait /unix "$file" >/dev/null 2>&1 &
        started=$!
        window=$(wait_window 'Рисуване')
        if [ -z "$window" ]; then
            fail "$label: the program did not start from $(basename "$file")"
            kill "$started" 2>/dev/null || true
            continue
        fi
        sleep 1.5
        import -window root "$out/$label-$entry.png"
        read -r x y width height < <(xwininfo -id "$window" |
            awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                 /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}')
        # The palette's seven buttons, in the client area at 96 dpi (tools/screenshot.sh).
        crop=$(convert "$out/$label-$entry.png" -crop "168x20+$((x + 24))+$((y + 55))" +repage \
            -depth 8 rgb:- | sha256sum | cut -c1-16)
        case $entry in
            program)
                palette=$crop
                [ "$width" -lt 1024 ] || fail "$label: the program opened full screen (${width}x$height)"
                ;;
            full-screen)
                [ "$x" -eq 0 ] && [ "$y" -eq 0 ] && [ "$width" -eq 1024 ] && [ "$height" -eq 768 ] ||
                    fail "$label: \"На цял екран\" gave a window of ${width}x$height at $x,$y, not the screen"
                ;;
            symbols)
                [ "$width" -lt 1024 ] || fail "$label: the symbols' entry opened full screen"
                [ -n "$palette" ] && [ "$crop" != "$palette" ] ||
                    fail "$label: \"С означения на цветовете\" shows the palette as the program's entry does"
                ;;
        esac
        xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null || true
        wait_ended "$started" "$label: the program from $(basename "$file")"
    done
}

# Waits up to 20 s for the process PID (a program started from the check) to end with
# status STATUS (0 unless given); counts a failure, and ends it, if it does not.
wait_ended() { # PID WHAT [STATUS]
    local status=0 want=${3:-0}
    for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then
        fail "$2 did not end when its window was closed"
        kill "$1" 2>/dev/null || true
    fi
    wait "$1" || status=$?
    [ "$status" -eq "$want" ] || fail "$2 ended with status $status, not $want"
}
