#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: windows_wine_test.sh WINDOWS_WINE_SH
# The Windows suite's wrapper runs a program once more only when Wine failed to start it
# (status 1 and not a word), or when the program failed after Wine refused its event loop's
# window; it says so, and fails when that happens twice in a row. Any other program that
# said anything keeps its status and runs once. A stand-in `wine` plays each case: one
# line of its plan a start, "STATUS STDOUT STDERR" ("-" for nothing) or "hang".
wrapper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/.colour-sequence-ready"
cat >"$work/bin/wine" <<'EOF'
#!/usr/bin/env bash
starts=$(($(cat "$FAKE/starts" 2>/dev/null || echo 0) + 1))
echo "$starts" >"$FAKE/starts"
read -r status out err < <(sed -n "${starts}p" "$FAKE/plan")
[ "$status" = hang ] && exec sleep 30
[ "$out" = - ] || echo "$out"
[ "$err" = - ] || echo "$err" >&2
exit "$status"
EOF
chmod +x "$work/bin/wine"
export FAKE=$work PATH=$work/bin:$PATH
failures=0

# check NAME PLAN STATUS STARTS STDOUT STDERR SAYS [RUNNER...]: STDOUT and STDERR are what
# the program's own output must be, SAYS what the wrapper must say ("" for nothing).
check() {
    local name=$1 plan=$2 want_status=$3 want_starts=$4 want_out=$5 want_err=$6 says=$7
    shift 7
    printf '%b' "$plan" >"$work/plan"
    rm -f "$work/starts"
    "$@" "$wrapper" --prefix "$work/prefix" test.exe >"$work/out" 2>"$work/err"
    local status=$? starts problems=()
    starts=$(cat "$work/starts" 2>/dev/null || echo 0)
    [ "$status" -eq "$want_status" ] || problems+=("status $status, expected $want_status")
    [ "$starts" -eq "$want_starts" ] || problems+=("started $starts times, expected $want_starts")
    [ "$(cat "$work/out")" = "$want_out" ] || problems+=("stdout not \"$want_out\"")
    [ "$(grep -v '^windows-wine.sh:' "$work/err")" = "$want_err" ] ||
        problems+=("stderr not \"$want_err\"")
    local said
    said=$(grep '^windows-wine.sh:' "$work/err")
    if [ -z "$says" ]; then
        [ -z "$said" ] || problems+=("the wrapper spoke")
    else
        grep -q -- "$says" <<<"$said" || problems+=("the wrapper did not say \"$says\"")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        echo "FAIL: $name: ${problems[*]}"
        echo "  stdout:"; sed 's/^/    /' "$work/out"
        echo "  stderr:"; sed 's/^/    /' "$work/err"
        failures=$((failures + 1))
    fi
}

check "silent status 1, then a run" '1 - -\n0 PASS -\n' 0 2 PASS '' \
    'test.exe ended with status 1 and no output.*running it once more'
check "silent status 1 twice" '1 - -\n1 - -\n0 PASS -\n' 1 2 '' '' 'failed twice in a row'
check "status 1 after a test's output" '1 FAIL! -\n0 PASS -\n' 1 1 'FAIL!' '' ''
check "status 1 after a word on stderr" '1 - error\n0 PASS -\n' 1 1 '' error ''
check "a silent success" '0 - -\n' 0 1 '' '' ''
check "another silent status" '3 - -\n0 PASS -\n' 3 1 '' '' 'status 3 and no output'
check "the second run's own failure" '1 - -\n1 FAIL! -\n' 1 2 'FAIL!' '' 'running it once more'
# Qt's event loop without its window under Wine: a failure then is Wine's, a success stands.
refused='CreateWindow() for QEventDispatcherWin32 internal window failed (Success.)'
check "a failure after the event loop's window was refused, then a run" \
    "1 FAIL! $refused\n0 PASS -\n" 0 2 PASS '' 'the first run: FAIL!'
check "the event loop's window refused twice" "1 FAIL! $refused\n1 FAIL! $refused\n" \
    1 2 'FAIL!' "$refused" 'failed twice in a row'
check "a success after the event loop's window was refused" "0 PASS $refused\n" \
    0 1 PASS "$refused" ''
# A time limit ends the program, which is not run again.
check "a time limit" 'hang\n0 PASS -\n' 124 1 '' '' 'status 143' timeout 1

[ "$failures" -eq 0 ] && echo "PASS: windows-wine.sh"
[ "$failures" -eq 0 ]
