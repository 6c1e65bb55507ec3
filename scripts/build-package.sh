#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: a Release build of the program alone, packed by cpack -G DEB.
#
#   scripts/build-package.sh [BUILD_DIR [CMAKE_OPTION...]]    (default build/package)
#
# The package is reproducible: the same source gives the same .deb, byte for byte, in any
# folder at any time. Everything that carries a time takes SOURCE_DATE_EPOCH, by default
# the time of the last commit: the files and folders in the package (cpack), and the
# resource files that rcc builds into the program (Qt 6.4's rcc reads SOURCE_DATE_EPOCH).
# -ffile-prefix-map keeps the build's folder out of anything the compiler writes down.
# JOBS sets the number of parallel jobs (default: all CPUs).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build/package}
shift || true

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
# rcc runs again only when a resource changes, so the program keeps the time it was built
# with; a build folder made with another time is cleaned first.
stamp=$build/source-date-epoch
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    cmake --build "$build" --target clean
fi

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCOLOUR_SEQUENCE_BUILD_TESTS=OFF -DCOLOUR_SEQUENCE_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$src=." "$@"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "$SOURCE_DATE_EPOCH" >"$stamp"
# CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS gives the package's folders 0755 under a
# looser umask (002), but mkdir still applies a stricter one (027, 077): pack under 022.
rm -f "$build"/*.deb
(cd "$build" && umask 022 && cpack -G DEB)
