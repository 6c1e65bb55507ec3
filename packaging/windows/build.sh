#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the program for 64-bit Windows against the cached Qt for Windows
# (packaging/windows/qt.sh builds it when it is missing).
#
#   packaging/windows/build.sh BUILD_DIR release   the program alone, Release, for the package
#   packaging/windows/build.sh BUILD_DIR test      the program and the suite, Debug, all
#                                                warnings as errors
#
# Build-time tools and the tests run under Wine (packaging/windows/wine.sh), in a Wine prefix
# of the build's own, BUILD_DIR/wine.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$here/scripts/lib.sh"
build=${1:?usage: $0 BUILD_DIR release|test}
kind=${2:?usage: $0 BUILD_DIR release|test}
jobs=${JOBS:-$(nproc)}
mkdir -p "$build"
build=$(cd "$build" && pwd)

qt=$("$here/packaging/windows/qt.sh")
# A build against another Qt for Windows (a new key) is started afresh: CMake keeps the
# toolchain file of the first.
if [ -f "$build/qt-prefix" ] && [ "$(cat "$build/qt-prefix")" != "$qt" ]; then
    find "$build" -mindepth 1 -maxdepth 1 ! -name source-date-epoch -exec rm -rf {} +
fi
echo "$qt" >"$build/qt-prefix"
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")

# The linker writes SOURCE_DATE_EPOCH into the PE header's time stamp, rcc into the
# resources: the last commit's time, unless one is given.
export_source_date_epoch "$here"

# Wine's first start in a new prefix takes a while: it is made now, not while a build step
# or GoogleTest's listing of the tests waits on it. A lasting wineserver then saves every
# later start its own; it is ended when the build is.
"$here/packaging/windows/wine.sh" --prefix "$build/wine" cmd /c exit 0
WINEPREFIX="$build/wine" setsid wineserver --persistent --foreground >/dev/null 2>&1 </dev/null &
trap 'WINEPREFIX="$build/wine" wineserver --kill >/dev/null 2>&1 || true' EXIT
# One program through it first, so that the server is up before programs start in parallel.
"$here/packaging/windows/wine.sh" --prefix "$build/wine" cmd /c exit 0

emulator="$here/packaging/windows/wine.sh;--prefix;$build/wine;--dlls;$qt/bin;--dlls;$runtime;--dlls;$pthread"
# The checkout's own path stays out of the binaries.
flags="-ffile-prefix-map=$here/="
case $kind in
    release)
        settings=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
        target=(--target colour-sequence)
        ;;
    test)
        settings=(-DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON)
        flags+=" -Wall -Wextra -Wpedantic -Werror"
        target=()
        # GoogleTest, built for Windows from Debian's source of it, once per build folder.
        gtest=$build/googletest
        if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
            cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
                -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" \
                -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >"$build/googletest.log"
            cmake --build "$build/googletest-build" --parallel "$jobs" >>"$build/googletest.log"
            cmake --install "$build/googletest-build" >>"$build/googletest.log"
            rm -rf "$build/googletest-build"
        fi
        settings+=(-DGTest_DIR="$gtest/lib/cmake/GTest")
        ;;
    *) echo "usage: $0 BUILD_DIR release|test" >&2; exit 2 ;;
esac

cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCOLOUR_SEQUENCE_BUILD_BENCHMARKS=OFF \
    "${settings[@]}"
cmake --build "$build" --parallel "$jobs" "${target[@]}"
