#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's tests: the model's GoogleTest suite compiled to WebAssembly, under node; then
# the page, served on localhost and as the single file, played in Debian's chromium and
# firefox-esr (web/test/run.mjs). Usage: web/test/run.sh [BUILD_DIR] [chromium|firefox ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build/web}")
shift || true

# The model's suite: each test's limit is the whole program's, 60 s.
echo "web-test: the model's suite in WebAssembly, under node $(node --version)"
# emscripten 3.1.6's output under node 18 and later: node's own fetch would take the .wasm's
# path for a URL.
(cd "$out" && timeout 60 node --no-experimental-fetch model-tests.js)

# puppeteer-core and axe-core, as the lockfile pins them; puppeteer's own browser is not
# fetched: the tests run Debian's.
cd "$root/web/test"
if ! PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null; then
    echo "web-test: npm ci failed" >&2
    exit 1
fi
timeout 1200 node run.mjs "$out/site" "$out/colour-sequence.html" "$out/shots" "$@"
