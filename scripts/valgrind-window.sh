#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A scripted session of the real window (the random pupil session, a few hundred
# actions) on a virtual X display, under valgrind's memcheck. Fails on any memory error
# (invalid read or write, use of uninitialised memory, bad free) and on any definitely
# lost block whose stack passes through our own code.
#
# Usage: scripts/valgrind-window.sh [random_session_test binary]
# Without a binary it builds one in build/valgrind (Debug, no sanitizers; JOBS parallel
# jobs, all CPUs by default). `make memcheck` installs what it needs and runs it so.
# COLOUR_SEQUENCE_ACTIONS (default 300) and COLOUR_SEQUENCE_SEED pick the session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in valgrind Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "valgrind-window: $tool is missing (Debian packages valgrind, xvfb)" >&2
        exit 2
    fi
done

binary=${1:-}
if [ -z "$binary" ]; then
    build=$root/build/valgrind
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target random_session_test
    binary=$build/tests/random_session_test
fi

log=$(mktemp "${TMPDIR:-/tmp}/valgrind-window.XXXXXX.log")
memory_errors=97
export QT_QPA_PLATFORM=xcb
export COLOUR_SEQUENCE_ACTIONS=${COLOUR_SEQUENCE_ACTIONS:-300}

work=$(mktemp -d)
pids=()
trap 'end_started; rm -rf "$work"' EXIT
# shellcheck source=lib.sh
. "$root/scripts/lib.sh"
start_xvfb 1024x768

status=0
valgrind --tool=memcheck --error-exitcode=$memory_errors \
    --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=none \
    --child-silent-after-fork=yes --num-callers=50 \
    --suppressions="$root/tests/robustness/valgrind.supp" --log-file="$log" \
    "$binary" || status=$?

echo "valgrind-window: memcheck says"
grep -E 'ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:' "$log" | sed 's/^==[0-9]*== */  /' || true

# The definitely lost records whose stacks name one of our functions or sources.
ours='(^|[^A-Za-z_])(MainWindow|WindowZoom|Narration|KeyboardMoves|Announcer|CellBox|FlatButton|FrameBox|FocusRing|ZoomStyle|Application|RandomSessionTest|Pupil|Screen)::|(model|controls|zoom|reference)::|[(](mainwindow|windowzoom|narration|keyboardmoves|controls|announcer|cellbox|flatbutton|framebox|focusring|zoomstyle|canvas|application|main|puzzle|grid|random_session_test|pupil|referenceexercise)[.](cpp|h):'
our_leaks=$(awk -v ours="$ours" '
    { sub(/^==[0-9]+== ?/, "") }
    /are definitely lost in loss record/ { record = $0; inside = 1; mine = 0; next }
    inside && /^ *$/ { if (mine) print record; inside = 0; next }
    inside { record = record "\n" $0; if ($0 ~ ours) mine = 1 }
' "$log")

failed=0
if [ "$status" -eq "$memory_errors" ]; then
    echo "valgrind-window: memcheck found memory errors:" >&2
    grep -E 'Invalid|uninitialised|Mismatched|free\(\)' "$log" | sort | uniq -c >&2 || true
    failed=1
elif [ "$status" -ne 0 ]; then
    echo "valgrind-window: the session itself failed (status $status)" >&2
    failed=1
fi
if [ -n "$our_leaks" ]; then
    echo "valgrind-window: blocks lost by our code:" >&2
    echo "$our_leaks" >&2
    failed=1
fi
if [ "$failed" -eq 0 ]; then
    echo "valgrind-window: no memory errors, no block lost by our code"
    rm -f "$log"
else
    echo "valgrind-window: memcheck's whole report is in $log" >&2
fi
exit "$failed"
