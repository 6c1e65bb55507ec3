#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_news_test.sh SCRIPT: scripts/check-news.sh passes NEWS and a changelog that
# agree with the program's version, and fails each kind of disagreement, naming it.
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# news VERSION:DATE[:LANGUAGES] ...: a NEWS with those sections, the newest first.
news() {
    echo "The releases"
    echo
    local section version date languages language
    for section in "$@"; do
        IFS=: read -r version date languages <<<"$section"
        printf '%s (%s)\n==========\n\n' "$version" "$date"
        for language in ${languages:-bg en}; do
            printf '[%s]\n* A note\n  on two lines.\n\n' "$language"
        done
    done
}
# changelog VERSION:DAY ...: a changelog with those entries, the newest first; DAY is the
# day of December 2026.
changelog() {
    local entry version day
    for entry in "$@"; do
        IFS=: read -r version day <<<"$entry"
        printf 'colour-sequence (%s) unstable; urgency=medium\n\n  * A change.\n\n' "$version"
        printf ' -- A Maintainer <maintainer@localhost>  %s\n\n' \
            "$(date -u -d "2026-12-$day 12:00" -R)"
    done
}

# want STATUS TEXT VERSION "NEWS SECTIONS" "CHANGELOG ENTRIES": one case.
case_() {
    local want=$1 says=$2 version=$3
    # shellcheck disable=SC2086 # the words are the sections and entries
    news $4 >"$work/NEWS"
    # shellcheck disable=SC2086
    changelog $5 >"$work/changelog"
    "$script" "$work/NEWS" "$work/changelog" "$version" >"$work/out" 2>&1
    local status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL: $says: status $status, expected $want"; sed 's/^/  /' "$work/out"
        failures=$((failures + 1))
    elif [ "$want" -ne 0 ] && ! grep -q "check-news: " "$work/out"; then
        echo "FAIL: $says: failed without saying why"
        failures=$((failures + 1))
    fi
}

case_ 0 "all agree" 1.1.0 "1.1.0:2026-12-20 1.0.0:2026-12-18" "1.1.0-1:20 1.0.0-2:19 1.0.0-1:18"
case_ 0 "a Debian revision after the release" 1.0.0 "1.0.0:2026-12-18" "1.0.0-2:22 1.0.0-1:18"
case_ 1 "NEWS not yet at the program's version" 1.1.0 "1.0.0:2026-12-18" "1.1.0-1:20 1.0.0-1:18"
case_ 1 "the changelog not yet at it" 1.1.0 "1.1.0:2026-12-20 1.0.0:2026-12-18" "1.0.0-1:18"
case_ 1 "a release on another day" 1.0.0 "1.0.0:2026-12-18" "1.0.0-1:17"
case_ 1 "a version NEWS lacks" 1.1.0 "1.1.0:2026-12-20" "1.1.0-1:20 1.0.0-1:18"
case_ 1 "a version the changelog lacks" 1.1.0 "1.1.0:2026-12-20 1.0.0:2026-12-18" "1.1.0-1:20"
case_ 1 "notes in Bulgarian only" 1.0.0 "1.0.0:2026-12-18:bg" "1.0.0-1:18"
case_ 1 "notes in English only" 1.0.0 "1.0.0:2026-12-18:en" "1.0.0-1:18"

[ "$failures" -eq 0 ] || exit 1
echo PASS
