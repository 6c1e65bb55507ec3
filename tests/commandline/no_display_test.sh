#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: no_display_test.sh PROGRAM, run where no display can be opened.
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$program" 2>"$err" </dev/null
status=$?
echo "exit status $status; stderr:"; cat "$err"
[ "$status" -eq 1 ] || { echo "FAIL: expected exit status 1"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: expected exactly one line on stderr"; exit 1; }
grep -q '^colour-sequence: cannot open a display' "$err" || { echo "FAIL: unclear message"; exit 1; }
echo PASS
