#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine, as CMake's cross-compiling emulator: the
# build tool that makes the window icon's table, and the tests under ctest.
#
#   windows-wine.sh --prefix WINEPREFIX [--dlls DIR]... PROGRAM.exe [ARGS...]
#
# The Wine prefix is made on first use, with the Liberation fonts in C:\windows\Fonts (a
# new prefix has none, and Qt's offscreen platform finds its fonts there). The exit status
# is the program's.
set -uo pipefail

dlls=()
while [ $# -gt 0 ]; do
    case $1 in
        --prefix) WINEPREFIX=$2; shift 2 ;;
        --dlls) dlls+=("$2"); shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 --prefix WINEPREFIX [--dlls DIR]... PROGRAM.exe [ARGS...]" >&2; exit 2; }
: "${WINEPREFIX:?windows-wine.sh: no --prefix}"
mkdir -p "$WINEPREFIX"
WINEPREFIX=$(cd "$WINEPREFIX" && pwd)
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogue in a new prefix, and no menu entries on this
# machine's desktop for what the prefix holds.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}

# Wine's own path for DLLs: the Qt DLLs and MinGW's run-time, for programs that have no
# copy beside them.
winepath=
for dir in "${dlls[@]}"; do
    winepath+="${winepath:+;}Z:${dir//\//\\}"
done
[ -z "$winepath" ] || export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"

# Wine keeps Unix environment variables that start with QT_ from its programs. Windows
# finds environment variables whatever their case, so they go through as Qt_...; the
# program still reads QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...
while IFS= read -r name; do
    export "Qt_${name#QT_}=${!name}"
    unset "$name"
done < <(compgen -e | grep '^QT_' || true)
# QtTest logs to the debugger unless told otherwise when stderr is not a console.
export Qt_FORCE_STDERR_LOGGING=1
# Qt's offscreen platform reads its fonts from this folder.
export Qt_QPA_FONTDIR='C:\windows\Fonts'

ready=$WINEPREFIX/.colour-sequence-ready
if [ ! -f "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    exec 8>"$WINEPREFIX/.colour-sequence-lock"
    flock 8
    if [ ! -f "$ready" ]; then
        # Wine's services outlive wineboot: they get files, not the caller's pipes.
        wineboot --init >"$WINEPREFIX/.wineboot.log" 2>&1 </dev/null
        wineserver --wait
        cp /usr/share/fonts/truetype/liberation2/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        touch "$ready"
    fi
    exec 8>&-
fi

# The program's output goes through files: a Wine service started on its behalf would
# keep a pipe (ctest's) open long after the program ends.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# A timeout (ctest's, timeout(1)) ends the program, not only this script.
pid=
stopped=
trap 'stopped=1; [ -z "$pid" ] || kill "$pid" 2>/dev/null' TERM INT
run() {
    # Its input stays the caller's (a background job's would be /dev/null): a program
    # started on a terminal gets a console from Wine, as from cmd.exe.
    wine "$@" <&0 >"$out" 2>"$err" &
    pid=$!
    wait "$pid"
    status=$?
    if [ "$status" -gt 128 ] && kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
    fi
    pid=
}
# Whether Wine failed to start the program, and how: it is then run once more.
#  - On a loaded machine (in about one run of the suite in five) a program under Wine now
#    and then ends with status 1 and not a word before it has run.
#  - More rarely, Wine refuses the hidden window through which Qt's event loop gets its
#    timers, and Qt says so. Such a program runs, but no timer of more than 20 ms fires
#    (an animated click never lands, a menu never opens), and a test that waits for one
#    fails. Windows makes that window for every program; a program that failed after Qt
#    said this failed for Wine, and one that passed all the same keeps its success.
# A time limit's end is not Wine's failure. A program that said anything else has run, and
# its status stands.
no_event_window='CreateWindow() for QEventDispatcherWin32 internal window failed'
wine_failure() {
    [ -z "$stopped" ] || return 1
    if [ "$status" -eq 1 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
        failure="ended with status 1 and no output, a start-up failure of Wine"
    elif [ "$status" -ne 0 ] && grep -qF -- "$no_event_window" "$err"; then
        failure="failed with status $status after Wine refused its event loop's window"
    else
        return 1
    fi
}
run "$@"
if wine_failure; then
    echo "windows-wine.sh: wine $1 $failure: running it once more" >&2
    # What the first run said of its failure stays in the log.
    grep -hF -e 'FAIL!' -e "$no_event_window" "$out" "$err" |
        sed 's/^/windows-wine.sh:   the first run: /' >&2
    run "$@"
    if wine_failure; then
        echo "windows-wine.sh: wine $1 $failure again: failed twice in a row" >&2
    fi
fi
cat "$out"
cat "$err" >&2
# Any other failure with nothing said is Wine's too: say so.
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "windows-wine.sh: wine $1 ended with status $status and no output" >&2
fi
exit "$status"
