#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: command_line_test.sh PROGRAM VERSION [LANGUAGE_RULE], run where no display can be
# opened. LANGUAGE_RULE is gettext (Linux, the default) or windows (the program under Wine,
# which takes the display language as Wine gives it).
# --help, --version and a wrong option need no display; a platform plugin that cannot
# start is named with Qt's reason.
program=$1
version=$2
language_rule=${3:-gettext}
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    echo "  stdout:"; sed 's/^/    /' "$out"
    echo "  stderr:"; sed 's/^/    /' "$err"
    failures=$((failures + 1))
}

# The program's lines speak the user's language: Bulgarian where it is Bulgarian, English
# otherwise (CI runs in C.UTF-8). The language is said by LANG alone, which Wine reads too
# (and no shell on the way warns that the locale is not installed). The script's own greps
# read UTF-8.
export LC_ALL=C.UTF-8
english=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8)
bulgarian=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=bg_BG.UTF-8)
speaks=("${english[@]}")

# run STATUS ARGS...: runs the program in the language of $speaks and checks its exit status.
run() {
    local want=$1
    shift
    "${speaks[@]}" "$program" "$@" >"$out" 2>"$err" </dev/null
    local status=$?
    [ "$status" -eq "$want" ] || { fail "$*: exit status $status, expected $want"; return 1; }
}

for option in --help -h; do
    speaks=("${english[@]}")
    if run 0 "$option"; then
        [ -s "$err" ] && fail "$option: wrote to stderr"
        grep -q '^Usage: colour-sequence' "$out" || fail "$option: no English usage"
        # Cyrillic in UTF-8 starts with the byte D0 or D1; read as bytes, in any locale.
        LC_ALL=C grep -q "$(printf '[\320\321]')" "$out" && fail "$option: Bulgarian in the English usage"
        grep -q -- '--version' "$out" || fail "$option: does not name --version"
        grep -q -- '--symbols.*F2' "$out" || fail "$option: does not name --symbols and F2"
        grep -q '^  1 to 7  ' "$out" || fail "$option: does not name the digit keys"
        grep -q -- '--zoom PERCENT' "$out" && grep -q '^ *100, 125, 150, 175, 200, 250 or 300$' "$out" ||
            fail "$option: does not name --zoom and its steps"
        grep -q -- '--full-screen' "$out" || fail "$option: does not name --full-screen"
    fi
    speaks=("${bulgarian[@]}")
    if run 0 "$option"; then
        [ -s "$err" ] && fail "$option (bg): wrote to stderr"
        grep -q '^Употреба: colour-sequence' "$out" || fail "$option (bg): no Bulgarian usage"
        grep -q -i -E 'usage|shows|keys' "$out" && fail "$option (bg): English in the Bulgarian usage"
        grep -q -- '--symbols.*F2' "$out" || fail "$option (bg): does not name --symbols and F2"
        grep -q '^  от 1 до 7  ' "$out" || fail "$option (bg): does not name the digit keys"
        grep -q -- '--zoom ПРОЦЕНТ' "$out" && grep -q '^ *100, 125, 150, 175, 200, 250 или 300$' "$out" ||
            fail "$option (bg): does not name --zoom and its steps"
        grep -q -- '--full-screen' "$out" || fail "$option (bg): does not name --full-screen"
    fi
    speaks=("${english[@]}")
done

# Which language the usage speaks, from the environment as gettext reads it: LC_ALL, else
# LC_MESSAGES, else LANG names the locale; LANGUAGE's list comes first, but not in the C
# locale, where gettext ignores it. Each case: the variables set (the others unset), and bg
# or en. The locales need not be installed: the names say the language.
while read -r want assignments; do
    [ -z "$want" ] || [ "$language_rule" != gettext ] && continue
    # shellcheck disable=SC2206 # the words are the assignments
    speaks=(env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $assignments)
    if run 0 --help; then
        first=$(head -n 1 "$out")
        case $want in
        bg) [ "${first%% *}" = "Употреба:" ] || fail "$assignments: not Bulgarian" ;;
        en) [ "${first%% *}" = "Usage:" ] || fail "$assignments: not English" ;;
        esac
    fi
done <<'CASES'
bg LANG=bg_BG.UTF-8
en LANG=en_GB.UTF-8
en
bg LC_MESSAGES=bg_BG.UTF-8 LANG=en_GB.UTF-8
en LC_MESSAGES=en_GB.UTF-8 LANG=bg_BG.UTF-8
bg LC_ALL=bg_BG.UTF-8 LC_MESSAGES=en_GB.UTF-8 LANG=en_GB.UTF-8
en LC_ALL=C.UTF-8 LC_MESSAGES=bg_BG.UTF-8 LANG=bg_BG.UTF-8
bg LANGUAGE=bg LANG=en_GB.UTF-8
en LANGUAGE=en LANG=bg_BG.UTF-8
bg LANGUAGE=de:bg:en LANG=en_GB.UTF-8
en LANGUAGE=de:en:bg LANG=bg_BG.UTF-8
bg LANGUAGE=bg_BG LC_MESSAGES=de_DE.UTF-8
en LANGUAGE=bg LC_ALL=C
en LANGUAGE=bg LC_ALL=POSIX LANG=bg_BG.UTF-8
en LANGUAGE=bg LANG=C.UTF-8
en LANGUAGE=bg
CASES
speaks=("${english[@]}")

for option in --version -v; do
    if run 0 "$option"; then
        [ -s "$err" ] && fail "$option: wrote to stderr"
        # Exactly one line, its line feed included (which "$(cat)" would drop).
        printf 'colour-sequence %s\n' "$version" | cmp -s - "$out" || fail "$option: wrong version line"
    fi
done

# A mistake: one line on stderr and status 2, before any display is asked for (there is
# none, so a try at one would end with status 1 instead).
for args in "--colour red" "-x" "pupil.txt" "-platform" "--zoom 120" "--zoom 400"; do
    for language in english bulgarian; do
        declare -n words=$language
        speaks=("${words[@]}")
        unset -n words
        try="Try 'colour-sequence --help'"
        # shellcheck disable=SC1111 # the Bulgarian quotation marks the program writes
        [ "$language" = bulgarian ] && try="Опитайте „colour-sequence --help“"
        # shellcheck disable=SC2086 # the words of $args are the arguments
        if run 2 $args; then
            [ -s "$out" ] && fail "$args ($language): wrote to stdout"
            [ "$(wc -l <"$err")" -eq 1 ] || fail "$args ($language): expected one line on stderr"
            grep -q "^colour-sequence: .*$try" "$err" || fail "$args ($language): unclear message"
        fi
    done
done
speaks=("${english[@]}")

# Qt's options reach Qt beside ours, and Qt's own warnings while it starts are held back in
# case it cannot; once it has started they are printed, so that a user can report them.
# Without -platform offscreen reaching Qt there is no display and the status is 1; with a
# word our parser does not let through, 2. The program is stopped as soon as the warning
# shows, or after 5 s: under Wine its output comes only once it has ended. (What each of our
# options shows in the window is options_shown_test's, on X11.)
args=(-platform offscreen -style nosuch --symbols --zoom 300 --full-screen -reverse)
"$program" "${args[@]}" >"$out" 2>"$err" </dev/null &
pid=$!
for _ in $(seq 100); do
    grep -q "invalid style override 'nosuch'" "$err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    grep -q "invalid style override 'nosuch'" "$err" || fail "${args[*]}: Qt's warning was not printed"
else
    wait "$pid"
    fail "${args[*]}: exit status $?, the window did not run"
fi

# A platform plugin that is not there: Qt's reason, in one line, even with a display named.
if DISPLAY=:0 QT_QPA_PLATFORM=nosuch run 1; then
    [ "$(wc -l <"$err")" -eq 1 ] || fail "nosuch: expected one line on stderr"
    grep -q '^colour-sequence: Qt cannot start: .*platform plugin "nosuch"' "$err" ||
        fail "nosuch: the line does not give Qt's reason"
    grep -q 'cannot open a display' "$err" && fail "nosuch: blamed the display"
fi
# In Bulgarian, the program's words are Bulgarian; Qt's reason stays Qt's.
speaks=("${bulgarian[@]}")
if DISPLAY=:0 QT_QPA_PLATFORM=nosuch run 1; then
    [ "$(wc -l <"$err")" -eq 1 ] || fail "nosuch (bg): expected one line on stderr"
    grep -q '^colour-sequence: Qt не може да се стартира: .*platform plugin "nosuch"' "$err" ||
        fail "nosuch (bg): the line is not Bulgarian or does not give Qt's reason"
fi
speaks=("${english[@]}")

[ "$failures" -eq 0 ] || exit 1
echo PASS
