#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running need, and only those
# that are missing. Usage: scripts/install-deps.sh build|run|test|bench|memcheck|package|shots|listen|windows
set -euo pipefail

# package:why
build=(
    "cmake:configures the build"
    "g++:compiles the program"
    "make:drives the build"
    "qt6-base-dev:Qt 6 Widgets, the window toolkit"
)
# Reads one of packaging's lists ("name: why" a line) into the array named by $2.
read_list() {
    local -n into=$2
    local line name why
    while IFS= read -r line; do
        line=${line%%#*}
        [ -n "${line//[[:space:]]/}" ] || continue
        name=${line%%:*}
        why=${line#*:}
        into+=("${name//[[:space:]]/}:${why# }")
    done <"$(dirname "$0")/../packaging/$1"
}
# What the program needs at run time beyond its libraries: packaging/runtime-depends.txt,
# the list that the Debian package's Depends are made from too; and what it is better with,
# its Recommends, which `make run` installs.
read_list runtime-depends.txt build
run=()
read_list runtime-recommends.txt run
test=(
    "libgtest-dev:runs the puzzle model tests"
    "qt6-base-private-dev:lets the screen-reader test turn accessibility on"
    "libbenchmark-dev:builds the response benchmarks"
    "libxcb1-dev:lets the start-up benchmark wait for the display"
    "libxcb-xtest0-dev:lets the interaction benchmark press keys and click through XTest"
    "openbox:a window manager for the interaction benchmark's screens"
    "python3:runs the start-up benchmark"
    "desktop-file-utils:validates the desktop entry"
    "appstream:validates the AppStream metainfo"
    "mandoc:checks the manual page"
    "dbus-daemon:a session bus for each start-up that the benchmarks' smoke test makes"
    "x11-utils:xwininfo, which finds where the program opened its window on Xvfb"
)
display=(
    "xvfb:a virtual display for the real window"
    "xauth:lets xvfb-run start the program on a virtual display"
)
bench=(
    "valgrind:counts the instructions of each action in the interaction benchmark (callgrind)"
)
memcheck=(
    "valgrind:memcheck over a session of the real window"
)
package=(
    "desktop-file-utils:validates the desktop entry"
    "appstream:validates the AppStream metainfo"
    "mandoc:checks the manual page"
    "dpkg-dev:builds the Debian package"
    "file:lets the package's dependencies be worked out"
    "lintian:checks the Debian package"
    "diffoscope-minimal:shows how two builds of the package differ, if they do"
)
shots=(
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
    "xdotool:presses the scenario's keys"
    "procps:ps, which finds what each started process started in turn, to end it"
    "weston:a Wayland desktop for orca-listen.sh --wayland"
)
windows=(
    "g++-mingw-w64-x86-64-posix:compiles Qt and the program for Windows (posix threads)"
    "ninja-build:drives Qt's build for Windows"
    "perl:runs Qt's syncqt while Qt builds"
    "dpkg-dev:unpacks Qt's Debian source package (dpkg-source)"
    "xz-utils:unpacks Qt's source tarball"
    "googletest:GoogleTest's source, built for Windows for the model tests"
    "wine:runs the Windows build's tests and build tool (the wine command)"
    "wine64:the 64-bit Wine that runs them"
    "nsis:makes the Windows installer (makensis)"
    "librsvg2-bin:renders the Windows icon's sizes from the SVG (rsvg-convert)"
    "icoutils:packs them into the .ico (icotool)"
    "zip:makes the portable zip"
    "qt6-translations-l10n:Qt's Bulgarian texts (qtbase_bg.qm), which travel with the Windows program"
    "fonts-liberation2:the fonts the Windows build's tests find under Wine"
)

case "${1:-build}" in
    build) wanted=("${build[@]}") ;;
    run) wanted=("${build[@]}" "${run[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}" "${display[@]}") ;;
    bench) wanted=("${build[@]}" "${test[@]}" "${display[@]}" "${bench[@]}") ;;
    memcheck) wanted=("${build[@]}" "${test[@]}" "${display[@]}" "${memcheck[@]}") ;;
    package) wanted=("${build[@]}" "${package[@]}") ;;
    shots) wanted=("${build[@]}" "${display[@]}" "${shots[@]}") ;;
    listen) wanted=("${build[@]}" "${display[@]}" "${listen[@]}") ;;
    windows) wanted=("${build[@]}" "${windows[@]}") ;;
    *) echo "usage: $0 build|run|test|bench|memcheck|package|shots|listen|windows" >&2; exit 2 ;;
esac

missing=()
for entry in "${wanted[@]}"; do
    name=${entry%%:*}
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
        echo "install-deps: installing $name: ${entry#*:}"
        missing+=("$name")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Other installs may be running at the same time: wait up to ten minutes for dpkg's lock.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update -q
"${sudo[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
