#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running need, and only those
# that are missing. Usage: scripts/install-deps.sh build|test|run|shots|listen
set -euo pipefail

# package:why
build=(
    "cmake:configures the build"
    "g++:compiles the program"
    "make:drives the build"
    "qt6-base-dev:Qt 6 Widgets, the window toolkit"
    "fonts-liberation2:a Times New Roman compatible serif with Cyrillic"
)
test=(
    "libgtest-dev:runs the puzzle model tests"
    "libbenchmark-dev:builds the response benchmarks"
    "libxcb1-dev:lets the start-up benchmark wait for the display"
    "xauth:lets xvfb-run start the program on a virtual display"
    "xvfb:a virtual display for tests of the real window"
    "desktop-file-utils:validates the desktop entry"
    "appstream:validates the AppStream metainfo"
    "dpkg-dev:builds the Debian package"
    "lintian:checks the Debian package"
    "mandoc:checks the manual page"
    "file:lets the package's dependencies be worked out"
    "valgrind:memcheck over a session of the real window"
)

shots=(
    "xvfb:a virtual display for the pictures"
    "xauth:lets the virtual display start"
    "xdotool:plays the exercise for the pictures"
    "imagemagick:takes the pictures"
    "openbox:draws the title bar in the pictures"
    "x11-utils:finds the window's frame"
)
listen=(
    "orca:the screen reader whose speech scripts/orca-listen.sh reports"
    "speech-dispatcher:the speech server Orca speaks through"
    "speech-dispatcher-espeak-ng:the voice the speech server runs"
    "libao4:libao, whose null driver takes the sound, as there is no sound device"
    "at-spi2-core:the accessibility bus between the program and Orca"
    "dbus-daemon:a private session bus for the run"
    "dbus-bin:dbus-send, which waits for the accessibility bus to be up"
    "xvfb:a virtual display for the program and Orca"
    "xdotool:presses the scenario's keys"
    "procps:ps, which finds what each started process started in turn, to end it"
)

case "${1:-build}" in
    build) wanted=("${build[@]}") ;;
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}") ;;
    shots) wanted=("${build[@]}" "${shots[@]}") ;;
    listen) wanted=("${build[@]}" "${listen[@]}") ;;
    *) echo "usage: $0 build|test|run|shots|listen" >&2; exit 2 ;;
esac

missing=()
for entry in "${wanted[@]}"; do
    package=${entry%%:*}
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        echo "install-deps: installing $package: ${entry#*:}"
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
