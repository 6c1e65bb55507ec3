#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader on Windows gets from the program: the program from its zip, under
# Wine on a virtual display, with a recording uiautomationcore.dll of our own in place of
# Wine's (tests/uia), which sees everything Qt's UI Automation bridge hands over. Wine has no
# UI Automation client to play a screen reader; the recorder and its probe stand in for one.
# A pupil's keyboard session, and for each key:
#   - a Tab or an arrow: one focus event, on the control it moves to;
#   - a key that announces: one UI Automation notification with the exact text;
#   - none of either besides.
# And the tree as a client first finds it (names, control types, states, descriptions,
# values), and again after the session (the cells' names, the message box's value), against
# tests/uia/tree-start.txt and tree-end.txt.
#
#   packaging/windows/uia-check.sh ZIP BUILD_DIR
#
# BUILD_DIR keeps the recorder's build and the Wine prefix between runs, and gets the
# recorder's log and the two trees as found (uia.log, tree-start.txt, tree-end.txt).
# Needs wine, libwine-dev (Wine's UI Automation headers), xvfb and xdotool.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -eq 2 ] || { echo "usage: $0 ZIP BUILD_DIR" >&2; exit 2; }
zip=$(realpath "$1")
mkdir -p "$2"
build=$(cd "$2" && pwd)
started=$SECONDS

# The recorder and its probe, built on their own for Windows.
cmake -S "$here/tests/uia" -B "$build/recorder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" >"$build/recorder.log"
cmake --build "$build/recorder" >>"$build/recorder.log"

work=$(mktemp -d)
pids=()
export WINEPREFIX=$build/wine WINEDEBUG=-all
# No Mono or Gecko dialogue in a new prefix, no menu entries on this machine's desktop, and
# our uiautomationcore.dll rather than Wine's.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;uiautomationcore=n"
# The wineserver ends every program of the prefix (the program, Wine's desktop and device
# services) before it goes itself; then Xvfb. Nothing of it is worth a line: not the shell's
# word that the program was killed.
cleanup() {
    exec 2>/dev/null
    wineserver --kill >/dev/null || true
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The prefix is made once and kept; the recorder goes where Windows keeps the real one.
if [ ! -f "$WINEPREFIX/.colour-sequence-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot --init >"$build/wineboot.log" 2>&1 </dev/null
    wineserver --wait
    touch "$WINEPREFIX/.colour-sequence-ready"
fi
cp "$build/recorder/uiautomationcore.dll" "$WINEPREFIX/drive_c/windows/system32/"
cp "$build/recorder/uia-probe.exe" "$work/"
setsid wineserver --persistent --foreground >/dev/null 2>&1 </dev/null &
pids+=($!)

# shellcheck source=scripts/lib.sh
. "$here/scripts/lib.sh"
start_xvfb 1024x768

mkdir "$work/program"
(cd "$work/program" && unzip -q "$zip")
program=$(find "$work/program" -name colour-sequence.exe)
log=$build/uia.log
: >"$log"
export UIA_RECORDER_LOG="Z:${log//\//\\}"
(cd "$(dirname "$program")" && exec wine colour-sequence.exe) >"$work/program.log" 2>&1 &
running=$!
pids+=("$running")
find_window 30 --name 'Рисуване' ||
    { echo "FAIL: the window did not appear"; cat "$work/program.log"; exit 1; }
opened=$SECONDS

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The tree that a client's WM_GETOBJECT for the root gets, as "TYPE | NAME | DESCRIPTION |
# STATES | VALUE" lines indented by depth; the message box's text at the start as @TASK@.
probe() {
    local from
    from=$(($(wc -l <"$log") + 1))
    (cd "$work" && wine uia-probe.exe 'Рисуване') || { fail "the window gave no tree"; return; }
    tail -n "+$from" "$log" | TASK=$task awk -F '\t' '
        $1 == "tree" {
            value = $7 == ENVIRON["TASK"] ? "@TASK@" : $7
            line = sprintf("%*s%s | %s | %s | %s | %s", 2 * $2, "", $3, $4, $5, $6, value)
            sub(/ +$/, "", line)
            print line
        }'
}
# The task text as the recorder writes it: line breaks as \n.
task=$(tr -d '\r' <"$here/resources/task.txt" | awk '{ printf "%s\\n", $0 }')
compare_tree() {
    local name=$1
    probe >"$build/$name.txt"
    if ! diff -u "$here/tests/uia/$name.txt" "$build/$name.txt" >"$work/diff"; then
        fail "the tree is not tests/uia/$name.txt:"
        cat "$work/diff"
    fi
}
# Qt's bridge hands nothing on until a client has asked for the tree.
compare_tree tree-start

# step KEY FOCUS NOTIFICATION: presses KEY; FOCUS is the name of the control that must get
# the one focus event, NOTIFICATION the text of the one notification ("-" for none).
seen=$(wc -l <"$log")
steps=0
focus_events=0
notifications=0
expected_notifications=0
step() {
    local key=$1 focus=$2 said=$3
    steps=$((steps + 1))
    if ! kill -0 "$running" 2>/dev/null; then
        fail "step $steps, $key: the program has ended"
        cat "$work/program.log"
        exit 1
    fi
    xdotool key "$key"
    local lines='' focused spoken
    # What the key brings comes at once; a missing record is given five seconds.
    for _ in $(seq 100); do
        lines=$(tail -n "+$((seen + 1))" "$log")
        focused=$(grep -c '^focus' <<<"$lines" || true)
        spoken=$(grep -c '^notification' <<<"$lines" || true)
        [ "$focused" -ge "$([ "$focus" = - ] && echo 0 || echo 1)" ] &&
            [ "$spoken" -ge "$([ "$said" = - ] && echo 0 || echo 1)" ] && break
        sleep 0.05
    done
    sleep 0.2 # and then anything more it brings
    lines=$(tail -n "+$((seen + 1))" "$log")
    [ -z "$lines" ] || seen=$((seen + $(wc -l <<<"$lines")))
    focused=$(grep '^focus' <<<"$lines" | cut -f3 || true)
    spoken=$(grep '^notification' <<<"$lines" | cut -f4 || true)
    [ "$focus" = - ] && focus=''
    [ "$said" = - ] && said=''
    [ -z "$said" ] || expected_notifications=$((expected_notifications + 1))
    [ -z "$focused" ] || focus_events=$((focus_events + $(wc -l <<<"$focused")))
    [ -z "$spoken" ] || notifications=$((notifications + $(wc -l <<<"$spoken")))
    [ "$focused" = "$focus" ] ||
        fail "step $steps, $key: focus events on [${focused//$'\n'/] [}], expected [$focus]"
    [ "$spoken" = "$said" ] ||
        fail "step $steps, $key: notifications [${spoken//$'\n'/] [}], expected [$said]"
}

# The message box has the focus as the window opens. Вариант I's continuation: the open
# cells of rows 1 to 3 take жълт, червен; син, синьозелен; лилав, зелен.
while IFS='|' read -r key focus said; do
    [ -n "$key" ] && step "$key" "$focus" "$said"
done <<'EOF'
Tab|Ред 1, кръг 5, празен|-
Tab|Ред 1, кръг 6, празен|-
Tab|Ред 2, кръг 5, празен|-
Tab|Ред 2, кръг 6, празен|-
Tab|Ред 3, кръг 5, празен|-
Tab|Ред 3, кръг 6, празен|-
Tab|Чисти|-
Tab|Вариант I|-
space|-|Оцветете останалите!
2|-|жълт, избран цвят
Tab|Провери|-
Tab|червен|-
Tab|жълт|-
Tab|зелен|-
Tab|синьозелен|-
Tab|син|-
Tab|лилав|-
Tab|черен|-
Tab|Съобщение|-
Tab|Ред 1, кръг 5, празен|-
space|-|жълт
Right|Ред 1, кръг 6, празен|-
1|-|червен, избран цвят
space|-|червен
Down|Ред 2, кръг 6, празен|-
4|-|синьозелен, избран цвят
space|-|синьозелен
Left|Ред 2, кръг 5, празен|-
5|-|син, избран цвят
space|-|син
Down|Ред 3, кръг 5, празен|-
6|-|лилав, избран цвят
space|-|лилав
Right|Ред 3, кръг 6, празен|-
3|-|зелен, избран цвят
space|-|зелен
Tab|Чисти|-
Tab|Вариант I|-
Tab|Провери|-
space|-|Браво! Тази последователност е вярна.
7|-|черен, избран цвят
shift+Tab|Вариант I|-
shift+Tab|Чисти|-
shift+Tab|Ред 3, кръг 6, зелен|-
space|-|черен
Tab|Чисти|-
Tab|Вариант I|-
Tab|Провери|-
space|-|Жалко! Въведената последователност е грешна.
EOF

# The cells' names and the message box's value, as a client finds them afterwards.
compare_tree tree-end
# And no notification at any other time.
all=$(grep -c '^notification' "$log" || true)
[ "$all" -eq "$expected_notifications" ] ||
    fail "$all notifications in all, expected $expected_notifications"

echo "windows-uia-check: $steps keys, $focus_events focus events, $notifications" \
    "notifications; the window opened after $((opened - started)) s, all took" \
    "$((SECONDS - started)) s"
[ "$failures" -eq 0 ] || { echo "windows-uia-check: $failures failures; the log: $log"; exit 1; }
echo "windows-uia-check: what UI Automation got is as expected"
