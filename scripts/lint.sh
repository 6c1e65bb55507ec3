#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a contributor runs before a change goes in, and .ci/run first of all: every C++ file
# as .clang-format has it (clang-format, changing nothing), every shell script without a
# warning from ShellCheck (following what it sources), and every #include pointing the
# right way between the program's parts (scripts/check-layers.py). Prints what is wrong and
# exits 1 if anything is. Usage: scripts/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cpp[@]}"; then
    echo "lint: clang-format would change the files above (clang-format -i FILE...)" >&2
    failed=1
fi

# The shell scripts: every .sh, and every other file that starts as one.
scripts=()
while IFS= read -r file; do
    case $file in
        *.sh) scripts+=("$file") ;;
        *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file") ;;
    esac
done < <(git ls-files | grep -v '^web/test/node_modules/')
if ! shellcheck -x -P SCRIPTDIR -S warning "${scripts[@]}"; then
    echo "lint: shellcheck finds the warnings above" >&2
    failed=1
fi

/usr/bin/python3 scripts/check-layers.py || failed=1

[ "$failed" -eq 0 ] && echo "lint: ${#cpp[@]} C++ files and ${#scripts[@]} shell scripts clean, the layers kept"
exit "$failed"
