# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts and tests that run the program on an X server of their own, and
# by those of them that run a window manager on it.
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

# start_openbox [OPTION...]: starts openbox, with those options, on the display start_xvfb
# set, and waits (20 s at the most) until it has started: it runs its --startup command
# only once it has taken over the windows already there and handles new ones. Its check
# window on the root comes much earlier, before it has read its settings and theme, and a
# window mapped in that time is never managed: it stays unmapped, with no WM_STATE. That
# happened in a clean chroot with fifteen tests at once, and happens every time with an
# openbox made slow to start by a font cache it has to build first. What it prints goes to
# $work/openbox.log; its process is openbox_pid, and in pids.
# shellcheck disable=SC2034 # openbox_pid is the caller's
start_openbox() {
    rm -f "$work/openbox-started"
    openbox "$@" --startup "touch '$work/openbox-started'" >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    for _ in $(seq 200); do
        [ -e "$work/openbox-started" ] && return 0
        kill -0 "$openbox_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: openbox did not start"
    cat "$work/openbox.log"
    exit 1
}
