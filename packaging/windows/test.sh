#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole suite, built for Windows, run under Wine with no display
# (QT_QPA_PLATFORM=offscreen, as on Linux), every test with its time limit.
#
#   packaging/windows/test.sh BUILD_DIR
#
# Three Linux tests are not part of the Windows suite, as tests/windows.cmake says:
# no_display_test (Windows has no DISPLAY to be missing), desktop_files_test (the
# desktop entry, metainfo and manual page are Linux's) and opens_centred_test (it asks an X
# server where the window is). command_line_test runs on the Windows program under Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
jobs=${JOBS:-$(nproc)}

"$here/packaging/windows/build.sh" "$build" test
build=$(cd "$build" && pwd)
qt=$("$here/packaging/windows/qt.sh")
# The tests run from the build folder as the program runs from its zip: Qt's DLLs, the
# platform plugins (the tests' offscreen one too) and Qt's Bulgarian texts beside them.
"$here/packaging/windows/deploy.sh" "$qt" "$build" platforms/qoffscreen.dll

echo "windows-test: not run on Windows: no_display_test (no DISPLAY on Windows)," \
    "desktop_files_test (Linux desktop files), opens_centred_test (asks an X server);" \
    "see tests/windows.cmake"
# One wineserver for the whole run, ended with it; a run without a display.
export WINEPREFIX=$build/wine
setsid wineserver --persistent --foreground >/dev/null 2>&1 </dev/null &
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
# One program through it first, so that the server is up before the tests start in parallel.
"$here/packaging/windows/wine.sh" --prefix "$WINEPREFIX" cmd /c exit 0
unset DISPLAY WAYLAND_DISPLAY
# Each test has its own TIMEOUT; --timeout is the limit of any that has none.
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 120 -j "$jobs" ||
    status=$?
# What wine.sh said of Wine's own failures (a program run again after Wine failed
# to start it or refused its event loop's window), from the log of every test's output.
grep -h '^windows-wine.sh: ' "$build/Testing/Temporary/LastTest.log" 2>/dev/null |
    sed 's/^/windows-test: /' || true
exit "$status"
