#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: manual_pages_test.sh KEYS_FILE DOC_DIR
# The manual pages and the Bulgarian read-me as a reader gets them: each key of the keys'
# text (doc/keys.txt) starts an item of its own, in its language, and nothing is left
# unfilled. mandoc renders the pages as man shows them on a terminal.
keys=$1
doc=$2
export LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# keys LANGUAGE: the keys of that language, a line each.
keys_of() { sed -n "s/^key\.$1: //p" "$keys"; }

for page in colour-sequence.1:en colour-sequence.bg.1:bg; do
    file=$doc/${page%%:*}
    language=${page#*:}
    lint=$(mandoc -Tlint -W warning "$file" 2>&1) || fail "$file: mandoc -Tlint: $lint"
    # Bold and underline are drawn by backspacing over a character: taken out.
    rendered=$(mandoc -Tutf8 -O width=80 "$file" | sed 's/.\x08//g')
    [ "$(keys_of "$language" | wc -l)" -ge 10 ] || fail "$keys: fewer keys than the window has"
    while IFS= read -r key; do
        # An item's tag starts at the list's indent; a short one has its text beside it, a
        # long one has the text on the next line, further in.
        grep -q -x -F -e "       $key" <<<"$rendered" ||
            grep -q -E "^ {7}$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$key") +[^ ]" <<<"$rendered" ||
            fail "$file: the key \"$key\" does not start an item of its own"
    done < <(keys_of "$language")
    grep -q '@[A-Z_]*@' "$file" && fail "$file: a placeholder left unfilled"
done

readme=$doc/README.bg
while IFS= read -r key; do
    grep -q -E "^  $(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$key")( {2,}[^ ]|$)" "$readme" ||
        fail "$readme: the key \"$key\" does not start a line of its own"
done < <(keys_of bg)
grep -q '@[A-Z_]*@' "$readme" && fail "$readme: a placeholder left unfilled"
number=0
while IFS= read -r line; do
    number=$((number + 1))
    [ "${#line}" -le 78 ] || fail "$readme: line $number is longer than 78 characters"
done <"$readme"

[ "$failures" -eq 0 ] || exit 1
echo PASS
