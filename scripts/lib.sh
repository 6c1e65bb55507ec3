# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the build's, the packages' and the checks' shell scripts have in common, sourced by
# them:
#   . "$root/scripts/lib.sh"
#
# Processes and the virtual display. A script that starts processes has a folder of its own
# in $work and keeps each process it starts in the array pids; end_started ends them.
#   end_tree PID            ends a process and what it started in turn, deepest first
#   end_started [FROM]      ends pids[FROM] and those after it, the last started first
#   start_xvfb WxH [N]      an Xvfb of that size (as :N, else a free display), DISPLAY set
#   start_openbox [OPT...]  openbox on that display, once it manages windows
#   start_openbox_close_only
#                           the same, its title bars with only the close button, as most
#                           desktops give a window that asks for no more
#   start_buses NAME        a session bus and an accessibility bus of this run alone;
#                           false if they do not start
#   find_window SECONDS SEARCH...
#                           the first visible window that `xdotool search SEARCH` finds
#                           (--pid PID, --name TEXT, --class NAME), waiting up to SECONDS
#                           for it: in window, or false
# Sources and builds.
#   as_root COMMAND...      COMMAND as root: as it is when we are, else through sudo
#   apt_get ARG...          apt-get as root
#   take_install_lock       waits until no other install of ours runs, and holds it off
#   find_source_package PACKAGE=VERSION
#                           lets apt-get source find it, adding Debian's deb-src entries
#   copy_working_tree SRC DEST
#                           the files of SRC's working tree as they are now (tracked and
#                           untracked, ignored ones left out) copied into DEST
#   export_source_date_epoch ROOT
#                           SOURCE_DATE_EPOCH as given, else ROOT's last commit's time

# shellcheck disable=SC2154 # work and pids are the caller's
end_tree() {
    local pid=$1 child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do
        end_tree "$child"
    done
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

# The last started first: a program before the buses and the display it runs on.
end_started() {
    local i from=${1:-0}
    for ((i = ${#pids[@]} - 1; i >= from; i--)); do
        end_tree "${pids[i]}"
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=("${pids[@]:0:from}")
}

# Waits (10 s at the most) until the Xvfb listens: it writes its display number then. With
# no Wayland display, so that Qt and GTK take this one.
start_xvfb() {
    rm -f "$work/display"
    Xvfb ${2:+":$2"} -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" \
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

# Waits (20 s at the most) until openbox has started: it runs its --startup command only
# once it has taken over the windows already there and handles new ones. Its check window
# on the root comes much earlier, before it has read its settings and theme, and a window
# mapped in that time is never managed: it stays unmapped, with no WM_STATE. That happened
# in a clean chroot with fifteen tests at once, and happens every time with an openbox made
# slow to start by a font cache it has to build first. What it prints goes to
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

# Openbox draws every title button whatever the window asks for; our window asks for a
# close button only.
start_openbox_close_only() {
    sed 's|<titleLayout>.*</titleLayout>|<titleLayout>NLC</titleLayout>|' /etc/xdg/openbox/rc.xml \
        >"$work/openbox.xml"
    start_openbox --config-file "$work/openbox.xml"
}

# In a runtime folder of its own, $work/run-NAME, with their logs beside it. The launcher
# starts the accessibility bus's daemon; the registry is activated on that bus when first
# asked for. Toolkits are told that assistive technology is on, as a desktop tells them
# when a screen reader is enabled.
start_buses() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || { echo "FAIL: $launcher is missing (at-spi2-core)" >&2; return 1; }
    export XDG_RUNTIME_DIR=$work/run-$1
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset AT_SPI_BUS_ADDRESS
    dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
        >"$work/dbus-$1.log" 2>&1 &
    pids+=($!)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/bus" ] && break; sleep 0.1; done
    "$launcher" --launch-immediately >"$work/at-spi-$1.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
                string:IsEnabled variant:boolean:true >/dev/null 2>&1 || true
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the accessibility bus did not start" >&2
    cat "$work/at-spi-$1.log" >&2
    return 1
}

# shellcheck disable=SC2034 # window is the caller's
find_window() {
    local tenths=$(($1 * 10))
    shift
    window=
    for _ in $(seq "$tenths"); do
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    return 1
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# apt-get as root, waiting up to ten minutes for dpkg's lock, which programs other than ours
# take too.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Two installs of ours at once (two make targets side by side) would meet on apt's lock of
# its lists, which `apt-get update` does not wait for: the second waits here, on file
# descriptor 9, until the first has finished, 20 minutes at the most. The lock is held until
# the (sub)shell that took it ends.
take_install_lock() {
    exec 9>"${TMPDIR:-/tmp}/colour-sequence-install-deps.lock"
    flock -w 1200 9 || { echo "FAIL: another install has run for 20 minutes" >&2; exit 1; }
}

# apt-get source needs a deb-src entry: the same archive, suites, components and key as the
# deb entry of Debian's sources.
find_source_package() {
    apt-get source --print-uris -qq "$1" >/dev/null 2>&1 && return 0
    echo "adding deb-src entries for Debian's source packages" >&2
    sed -n '/^Types:/s/.*/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources |
        as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    (take_install_lock && apt_get update -q >&2)
}

# A file deleted but not yet committed is left out. SRC that is no checkout of its own (a
# copy this function made, even inside another checkout's build/) gives every file but
# build/'s.
copy_working_tree() {
    local src=$1 dest=$2
    mkdir -p "$dest"
    (
        cd "$src" || exit 1
        if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd)" ]; then
            git ls-files -z --cached --others --exclude-standard |
                while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
        else
            find . -path ./build -prune -o ! -type d -printf '%P\0'
        fi | xargs -0 cp --parents -t "$dest"
    )
}

# The linkers and rcc write it into what they make: the builds' one clock.
export_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$1" log -1 --format=%ct)
    fi
    export SOURCE_DATE_EPOCH
}
