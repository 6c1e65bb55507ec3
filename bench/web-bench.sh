#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's benchmark (never a timed test): what it loads, its time to be ready over a
# slow line, and each pupil action's time to its paint, in Debian's chromium.
#   bench/web-bench.sh [BUILD_DIR]      (a folder made by web/build.py)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/web}")
(cd "$root/web/test" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$root/bench/web_bench.cjs" "$out/site" "${RUNS:-7}"
