#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (the asan preset, in build/asan) and runs the whole test suite. Extra arguments go to
# ctest, e.g. scripts/asan-test.sh -R random_session.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" "$@"
