#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the bench preset (the release build with the benchmarks, in build/bench) and runs
# the benchmarks.
#   bench/run-all.sh [--pairs N] [--shots DIR] [PROBE ...]
# The arguments go to bench/startup.py, which needs xvfb and dbus-daemon. Set
# RESPONSE_ARGS to pass more flags to response-bench, e.g. RESPONSE_ARGS=--benchmark_filter=Check,
# and INTERACTION_ARGS to bench/interaction.py (xvfb, openbox, valgrind), e.g.
# INTERACTION_ARGS=--no-callgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
cmake --preset bench
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target startup-probe response-bench \
    interaction-probe

echo "== start-up: our window against the floor, under Xvfb"
bench/startup.py "$@"
echo
echo "== response: each pupil action with its repaint, offscreen; target: median under 1 ms"
# shellcheck disable=SC2086 # RESPONSE_ARGS is a list of flags
"$build/bench/response-bench" --benchmark_repetitions=15 --benchmark_min_time=0.1 \
    --benchmark_display_aggregates_only=true ${RESPONSE_ARGS:-}
echo
echo "== interaction: the real window on Xvfb with openbox, pressed through XTest"
# shellcheck disable=SC2086 # INTERACTION_ARGS is a list of flags
bench/interaction.py ${INTERACTION_ARGS:-}
