#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# NEWS, the one source of the release notes, against debian/changelog and the program:
#   scripts/check-news.sh NEWS CHANGELOG VERSION
# - NEWS's newest section is VERSION, the program's (project(VERSION) in CMakeLists.txt);
# - so is the upstream part of the changelog's newest entry;
# - every version of NEWS has its first Debian revision in the changelog, on NEWS's date,
#   and every upstream version in the changelog has a section in NEWS;
# - each section has notes in Bulgarian and in English.
# Says what disagrees and exits 1; says nothing and exits 0 when all agree.
set -euo pipefail
news=${1:?usage: $0 NEWS CHANGELOG VERSION}
changelog=${2:?usage: $0 NEWS CHANGELOG VERSION}
version=${3:?usage: $0 NEWS CHANGELOG VERSION}
failures=0
fail() {
    echo "check-news: $*" >&2
    failures=$((failures + 1))
}

# "VERSION DATE" of each section, the newest first; and each section's languages.
sections=$(sed -n 's/^\([0-9][0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$news")
[ -n "$sections" ] || fail "$news has no section \"VERSION (YYYY-MM-DD)\""
newest=${sections%%$'\n'*}
[ "${newest%% *}" = "$version" ] ||
    fail "$news's newest section is ${newest%% *}, the program is $version"
while read -r section_version _; do
    [ -n "$section_version" ] || continue
    notes=$(awk -v v="$section_version" '
        /^[0-9][0-9.]* \([0-9-]*\)$/ { inside = ($1 == v); next }
        inside' "$news")
    for language in bg en; do
        grep -A1 -x "\[$language\]" <<<"$notes" | grep -q '^\* ' ||
            fail "$news: $section_version has no notes in [$language]"
    done
done <<<"$sections"

# "VERSION DATE" of each changelog entry, the newest first.
entries=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
    awk '/^Version: / { v = $2 } /^Timestamp: / { print v, $2 }' |
    while read -r entry timestamp; do
        echo "$entry $(date -u -d "@$timestamp" +%F)"
    done)
newest_entry=${entries%%$'\n'*}
newest_entry=${newest_entry%% *}
[ "${newest_entry%-*}" = "$version" ] ||
    fail "$changelog's newest entry is $newest_entry, the program is $version"
while read -r section_version section_date; do
    [ -n "$section_version" ] || continue
    entry_date=$(awk -v v="$section_version-1" '$1 == v { print $2 }' <<<"$entries")
    if [ -z "$entry_date" ]; then
        fail "$changelog has no entry $section_version-1 for NEWS's $section_version"
    elif [ "$entry_date" != "$section_date" ]; then
        fail "$changelog's $section_version-1 is of $entry_date, NEWS's $section_version of $section_date"
    fi
done <<<"$sections"
while read -r entry _; do
    upstream=${entry%-*}
    grep -q "^$upstream " <<<"$sections" || fail "$changelog's $entry has no section in $news"
done <<<"$entries"

[ "$failures" -eq 0 ]
