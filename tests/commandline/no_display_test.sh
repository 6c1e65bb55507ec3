#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: no_display_test.sh PROGRAM, run where no display can be opened.
# The line is in the user's language: English, and Bulgarian where that is the user's.
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
unset LC_ALL LC_MESSAGES LANGUAGE
for case in "C.UTF-8:^colour-sequence: cannot open a display" \
    "bg_BG.UTF-8:^colour-sequence: няма връзка с графичния екран"; do
    locale=${case%%:*}
    LANG=$locale "$program" 2>"$err" </dev/null
    status=$?
    echo "LANG=$locale: exit status $status; stderr:"; cat "$err"
    [ "$status" -eq 1 ] || { echo "FAIL: expected exit status 1"; exit 1; }
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: expected exactly one line on stderr"; exit 1; }
    grep -q "${case#*:}" "$err" || { echo "FAIL: unclear message"; exit 1; }
done
echo PASS
