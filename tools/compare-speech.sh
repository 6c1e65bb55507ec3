#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind pupil hears from two builds, side by side: each is played the same keyboard
# scenario (tools/speech-steps.txt, or the file given) under the real Orca with its
# Bulgarian words, by tools/orca-listen.sh, and the two transcripts are compared.
#   tools/compare-speech.sh PROGRAM_A PROGRAM_B OUT_DIR [STEPS_FILE]
# OUT_DIR/a.txt and b.txt are what Orca said; prints whether they are the same, and the
# difference if not; exits 0 when the same, 1 when not. Needs scripts/install-deps.sh
# listen. Not a test: it runs for a minute or two and compares two builds.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 PROGRAM_A PROGRAM_B OUT_DIR [STEPS_FILE]" >&2; exit 2; }
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
steps=$(realpath "${4:-$here/speech-steps.txt}")
out=$(realpath -m "$3")
mkdir -p "$out"
# One after the other: two screen readers at once on one machine would each be slower to
# speak, and a step's wait could end before its speech.
"$here/../tools/orca-listen.sh" --language bg "$1" -f "$steps" >"$out/a.txt"
"$here/../tools/orca-listen.sh" --language bg "$2" -f "$steps" >"$out/b.txt"
if diff -u "$out/a.txt" "$out/b.txt" >"$out/speech.diff"; then
    echo "compare-speech: the same, $(grep -c '^SPEECH OUTPUT' "$out/a.txt") utterances"
else
    echo "compare-speech: what Orca said differs:"
    cat "$out/speech.diff"
    exit 1
fi
