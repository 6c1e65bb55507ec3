#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets us hear what a blind pupil hears: runs a program under the Orca screen reader on a
# private virtual display, plays a keyboard scenario and prints what Orca said, step by step.
#
# Usage: tools/orca-listen.sh [options] PROGRAM [STEP...]
#        tools/orca-listen.sh [options] PROGRAM -f SCENARIO_FILE
# A step is one argument (or one line of the file; '#' starts a comment):
#   key KEY...      xdotool key names: Tab, shift+Tab, space, Return, Down, ...
#   type TEXT       types TEXT
#   sleep SECONDS   waits a while longer
#   mark LABEL      prints "== LABEL" among the speech lines, where it happened
# Options:
#   --wait SECONDS   pause after each key or type step, for Orca to speak (default 1)
#   --log FILE       keeps Orca's whole debug log in FILE
#   --orca-setting NAME=VALUE   sets orca.settings.NAME (a Python value) before Orca starts,
#                    e.g. --orca-setting speakDescription=False; may be repeated
#   --language LL    Orca's own words (roles, states) in language LL, e.g. bg; English if
#                    not given
#   --keep           keeps the temporary folder (logs of every part) and says where
#   --wayland        runs the program on Wayland: in weston, which shows its output in a
#                    window on the virtual display and takes the keys from there
#   --display N      runs the virtual display as :N; a free number if not given
# Prints the "SPEECH OUTPUT" lines of Orca's log in order, each step's key and the marks
# among them ("-- key Tab", "== LABEL"), so that one sees which step made Orca say what.
#
# Everything runs privately: its own Xvfb, session D-Bus, accessibility bus, speech
# dispatcher (espeak-ng into libao's null driver, as there is no sound device) and HOME, so it
# neither needs nor touches a desktop. Every process it starts is ended by its PID.
# Needs the "listen" packages: scripts/install-deps.sh listen
set -euo pipefail

wait_step=1
keep=0
wayland=0
log_copy=""
scenario_file=""
language=""
settings=()
display_number=""
while [ $# -gt 0 ]; do
    case "$1" in
        --wait) wait_step=$2; shift 2 ;;
        --log) log_copy=$(realpath -m "$2"); shift 2 ;;
        --orca-setting) settings+=("$2"); shift 2 ;;
        --language) language=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        --wayland) wayland=1; shift ;;
        --display) display_number=${2#:}; shift 2 ;;
        -h | --help) sed -n '3,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        --) shift; break ;;
        -*) echo "orca-listen: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [options] PROGRAM [STEP...] | PROGRAM -f FILE" >&2; exit 2; }
program=$(realpath "$1")
shift
steps=()
if [ "${1:-}" = "-f" ]; then
    scenario_file=$2
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%%#*}
        line=$(echo "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
        [ -n "$line" ] && steps+=("$line")
    done <"$scenario_file"
else
    steps=("$@")
fi
for tool in Xvfb dbus-daemon speech-dispatcher orca xdotool; do
    command -v "$tool" >/dev/null || {
        echo "orca-listen: $tool is missing; run scripts/install-deps.sh listen" >&2
        exit 1
    }
done
# shellcheck source=../scripts/lib.sh
. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../scripts/lib.sh"

work=$(mktemp -d /tmp/orca-listen.XXXXXX)
pids=()

# Whatever each process started in turn goes with it (the speech dispatcher's modules, the
# accessibility bus's daemon, services the session bus activated).
cleanup() {
    end_started
    if [ "$keep" = 1 ]; then
        echo "orca-listen: logs kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# A private home and XDG folders: Orca's settings, dconf and the sockets live there.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS WAYLAND_DISPLAY
export GTK_A11Y=none NO_AT_BRIDGE=0

# The display (a free number, unless one was asked for), and on it a session bus and an
# accessibility bus.
start_xvfb 1024x768 "$display_number"
start_buses orca || exit 1

# The speech dispatcher, alone for this run, speaking with espeak-ng into libao's null
# driver: with no sound device the usual audio outputs block, and Orca then hangs.
speechd=$work/speechd
cp -r /etc/speech-dispatcher "$speechd"
cat >>"$speechd/speechd.conf" <<EOF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
echo "default_driver=null" >"$HOME/.libao"
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$work/speechd-log"
speechd_socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" \
    --communication-method unix_socket --socket-path "$speechd_socket" \
    --log-dir "$work/speechd-log" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS=unix_socket:$speechd_socket
for _ in $(seq 50); do [ -S "$speechd_socket" ] && break; sleep 0.1; done
[ -S "$speechd_socket" ] || { echo "orca-listen: speech-dispatcher did not start" >&2; exit 1; }

# Orca. Its launcher refuses to run beside any other process named "orca" of this user,
# anywhere on the machine, and "orca --replace" elsewhere would kill every one of them; so
# ours runs the real launcher under another process name and skips only that check.
orca_debug=$work/orca-debug.log
mkdir -p "$XDG_DATA_HOME/orca"
{
    echo "import orca.settings"
    for setting in "${settings[@]}"; do
        echo "orca.settings.${setting%%=*} = ${setting#*=}"
    done
} >"$XDG_DATA_HOME/orca/orca-customizations.py"
LANGUAGE=$language /usr/bin/python3 - --debug-file "$orca_debug" --disable braille,braille-monitor >"$work/orca.out" 2>&1 <<'EOF' &
import sys
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca") as f:
    exec(compile(f.read(), "/usr/bin/orca", "exec"), launcher)
launcher["setProcessName"]("orca-listen")
launcher["setProcessName"] = lambda name: True
launcher["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(launcher["main"]())
EOF
orca_pid=$!
pids+=("$orca_pid")
sleep 4
kill -0 "$orca_pid" 2>/dev/null || { echo "orca-listen: Orca did not start" >&2; cat "$work/orca.out" >&2; exit 1; }

# The program, with Qt's accessibility bridge on; on Wayland, inside weston, whose window on
# the virtual display is the one that takes the keys.
platform=xcb
if [ "$wayland" = 1 ]; then
    command -v weston >/dev/null || { echo "orca-listen: weston is missing" >&2; exit 1; }
    weston --backend=x11-backend.so --socket=wayland-listen --width=1000 --height=740 \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-listen" ] && break; sleep 0.1; done
    export WAYLAND_DISPLAY=wayland-listen
    platform=wayland
fi
QT_QPA_PLATFORM=$platform QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
find=(--pid "$program_pid")
[ "$wayland" = 1 ] && find=(--class Weston)
find_window 10 "${find[@]}" || { echo "orca-listen: the program's window did not appear" >&2; exit 1; }
xdotool mousemove --window "$window" 1 1 windowfocus --sync "$window" 2>/dev/null || true
sleep 2

# The scenario. Marks are stamped with the time, as Orca stamps its speech, and sorted in.
marks=$work/marks
: >"$marks"
stamp() { date +%H:%M:%S.%6N; }
echo "$(stamp) == (window opened)" >>"$marks"
for step in "${steps[@]}"; do
    verb=${step%% *}
    rest=""
    [ "$verb" != "$step" ] && rest=${step#* }
    case "$verb" in
        key) echo "$(stamp) -- key $rest" >>"$marks"
             # shellcheck disable=SC2086 # several keys are several arguments
             xdotool key --clearmodifiers $rest; sleep "$wait_step" ;;
        type) echo "$(stamp) -- type $rest" >>"$marks"
              xdotool type --delay 100 -- "$rest"; sleep "$wait_step" ;;
        sleep) sleep "$rest" ;;
        mark) echo "$(stamp) == $rest" >>"$marks" ;;
        *) echo "orca-listen: unknown step '$step'" >&2; exit 2 ;;
    esac
done
sleep 1

# Orca writes its log through a buffer: it is complete only once Orca has ended. Orca ends
# cleanly only while the program is still there to answer it, so it goes first.
echo "$(stamp) == (Orca ends)" >>"$marks"
end_tree "$orca_pid"
grep -a -q "ORCA: Shutdown complete" "$orca_debug" ||
    echo "orca-listen: Orca had to be killed; its log may be cut short" >&2
end_tree "$program_pid"
[ -n "$log_copy" ] && cp "$orca_debug" "$log_copy"
# "HH:MM:SS.ffffff - SPEECH OUTPUT: 'text'[ voice=NAME]{voice settings}"
grep -a -E "^[0-9:.]+ - SPEECH OUTPUT: " "$orca_debug" |
    sed -E "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)'( voice=[a-z]+)? ?\{.*\}$/\1 SPEECH OUTPUT: '\2'\3/" \
        >"$work/speech" || true
sort -s -k1,1 "$marks" "$work/speech" | cut -d' ' -f2-
