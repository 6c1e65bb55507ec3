#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release preset (configuring it first if need be) and runs both benchmarks.
#   bench/run-all.sh [--pairs N]
# The start-up benchmark starts its own Xvfb; it needs the xvfb package. Extra arguments
# go to startup-bench. Set RESPONSE_ARGS to pass flags to response-bench, e.g.
#   RESPONSE_ARGS=--benchmark_repetitions=30 bench/run-all.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset release
fi
cmake --build --preset release -j "$(nproc)" --target startup-probe startup-bench response-bench

echo "== machine: $(nproc) CPUs, $(uname -srm)"
echo "== start-up: our window against a bare Qt window, under Xvfb"
"$build/bench/startup-bench" --phases --text-reference "$@"
echo
echo "== response: each pupil action with its repaint, offscreen"
# shellcheck disable=SC2086 # RESPONSE_ARGS is a list of flags
"$build/bench/response-bench" ${RESPONSE_ARGS:-}
