# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts and tests that run the program on an X server of their own.
#
# start_xvfb WIDTHxHEIGHT: starts an Xvfb of that size on a display it picks itself, waits
# (10 s at the most) until it listens, and exports DISPLAY for it, with no Wayland display.
# The caller has a folder in $work and ends the processes in the array pids when it ends.
# shellcheck disable=SC2154 # work and pids are the caller's
start_xvfb() {
    # Xvfb writes its display number once it listens.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
}
