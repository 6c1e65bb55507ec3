#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running need, and only those
# that are missing. Usage: scripts/install-deps.sh build|run|test|bench|memcheck|package|package-test|dist|shots|listen|compare|lint|windows|windows-uia|web|web-test
set -euo pipefail

# package:why
build=(
    "cmake:configures the build"
    "g++:compiles the program"
    "make:drives the build"
    "qt6-base-dev:Qt 6 Widgets, the window toolkit"
    "dpkg-dev:Debian's build flags (dpkg-buildflags) and the Debian package (dpkg-buildpackage)"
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
    "libxcb-damage0-dev:lets the interaction benchmark hear from the X server when a frame is on the display"
    "valgrind:callgrind.h, with which the interaction benchmark marks what callgrind counts"
    "python3:runs the start-up benchmark"
    "desktop-file-utils:validates the desktop entry"
    "appstream:validates the AppStream metainfo"
    "mandoc:checks the manual page"
    "dbus-daemon:a session bus for each start-up that the benchmarks' smoke test makes"
    "x11-utils:xwininfo, which finds where the program opened its window on Xvfb"
    "openbox:a window manager that frames the window on Xvfb, as a desktop does (the option tests, the interaction benchmark)"
    "xdotool:presses keys in the window on Xvfb"
    "x11-apps:xwd, which takes the window's picture on Xvfb"
)
display=(
    "xvfb:a virtual display for the real window"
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
    "debhelper:builds the Debian packages from debian/ (dh)"
    "file:lets the package's dependencies be worked out"
    "lintian:checks the Debian packages"
    "devscripts:checks the program's hardening (hardening-check)"
    "fontconfig:finds which package gives the font the window asks for (fc-list)"
    "binutils:reads the font and translations that the program names (strings)"
    "diffoscope-minimal:shows how two builds of the package differ, if they do"
)
package_test=(
    "sbuild:builds the package in a clean chroot"
    "mmdebstrap:makes the clean chroot's tarball"
    "uidmap:lets sbuild and autopkgtest run the chroot in a user namespace (newuidmap)"
    "autopkgtest:runs debian/tests on the installed package"
    "diffoscope-minimal:shows how the chroot's packages differ from build/package's, if they do"
)
dist=(
    "unzip:reads the Windows source zip's read-me for what it lacks"
)
shots=(
    "xdotool:plays the exercise for the pictures"
    "imagemagick:takes the pictures"
    "openbox:draws the title bar in the pictures"
    "x11-utils:finds the window's frame"
)
listen=(
    "orca:the screen reader whose speech tools/orca-listen.sh reports"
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
lint=(
    "clang-format:checks that every C++ file is as .clang-format has it"
    "shellcheck:checks the shell scripts"
    "python3:runs the layering check (scripts/check-layers.py)"
    "git:lists the files to check"
)
compare=(
    "at-spi2-core:the accessibility bus of each build that tools/compare-states.sh compares"
    "dbus-daemon:a private session bus for each of them"
    "dbus-bin:dbus-send, which waits for the accessibility bus to be up"
    "python3-pyatspi:reads each build's accessibility tree (tools/a11y-tree.py)"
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
    "wixl:makes the Windows Installer package (MSI)"
    "msitools:sets the MSI's code page and Bulgarian strings (msibuild, msiinfo)"
    "python3:writes the MSI's source and summary (packaging/windows/msi.py)"
    "python3-olefile:rewrites the MSI's summary, so that two builds give the same bytes"
    "librsvg2-bin:renders the Windows icon's sizes from the SVG (rsvg-convert)"
    "icoutils:packs them into the .ico (icotool)"
    "zip:makes the portable zip"
    "qt6-translations-l10n:Qt's Bulgarian texts (qtbase_bg.qm), which travel with the Windows program"
    "fonts-liberation2:the fonts the Windows build's tests find under Wine"
)
# What the Windows program hands to UI Automation, under Wine on a virtual display.
windows_uia=(
    "libwine-dev:Wine's UI Automation headers, for the recording uiautomationcore.dll"
    "xvfb:a virtual display for the Windows program under Wine"
    "xdotool:plays the pupil's keys"
    "unzip:unpacks the Windows program's zip as a teacher would"
)
web=(
    "emscripten:compiles the model to WebAssembly for the page (em++)"
    "g++:builds the tool that writes the page's facts"
    "googletest:GoogleTest's source, built to WebAssembly for the model's suite"
    "brotli:precompresses the site's files"
    "terser:makes the page's script small"
    "python3:runs the page's build"
    "python3-fonttools:cuts the page's font from Liberation Serif"
    "python3-brotli:lets fonttools write the font as WOFF2"
    "fonts-liberation2:Liberation Serif, the page's font"
    "librsvg2-bin:draws the installed page's icons from the program's (rsvg-convert)"
    "git:the time of the last commit, the build's only time"
)
web_test=(
    "nodejs:runs the model's suite in WebAssembly and drives the browsers"
    "npm:installs puppeteer-core and axe-core from the lockfile"
    "chromium:one of the two browsers the page is tested in"
    "firefox-esr:the other"
    "poppler-utils:renders the printed page's PDF for its pixels (pdftoppm)"
)

case "${1:-build}" in
    build) wanted=("${build[@]}") ;;
    run) wanted=("${build[@]}" "${run[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}" "${display[@]}") ;;
    bench) wanted=("${build[@]}" "${test[@]}" "${display[@]}" "${bench[@]}") ;;
    memcheck) wanted=("${build[@]}" "${test[@]}" "${display[@]}" "${memcheck[@]}") ;;
    package) wanted=("${build[@]}" "${package[@]}") ;;
    package-test) wanted=("${build[@]}" "${package[@]}" "${package_test[@]}") ;;
    dist) wanted=("${build[@]}" "${package[@]}" "${dist[@]}") ;;
    shots) wanted=("${build[@]}" "${display[@]}" "${shots[@]}") ;;
    listen) wanted=("${build[@]}" "${display[@]}" "${listen[@]}") ;;
    lint) wanted=("${lint[@]}") ;;
    compare) wanted=("${build[@]}" "${display[@]}" "${shots[@]}" "${compare[@]}" "${web[@]}" "${web_test[@]}") ;;
    windows) wanted=("${build[@]}" "${windows[@]}") ;;
    windows-uia) wanted=("${build[@]}" "${windows[@]}" "${windows_uia[@]}") ;;
    web) wanted=("${web[@]}") ;;
    web-test) wanted=("${web[@]}" "${web_test[@]}") ;;
    *) echo "usage: $0 build|run|test|bench|memcheck|package|package-test|dist|shots|listen|compare|lint|windows|windows-uia|web|web-test" >&2; exit 2 ;;
esac

# The wanted packages that are not installed, with why each is wanted.
find_missing() {
    missing=()
    local entry name seen=" "
    for entry in "${wanted[@]}"; do
        name=${entry%%:*}
        # A package two lists want is named once, for the first.
        [[ $seen == *" $name "* ]] && continue
        seen+="$name "
        # NodeSource's nodejs, which conflicts with Debian's npm, brings an npm of its own.
        if [ "$name" = npm ] && command -v npm >/dev/null; then
            continue
        fi
        if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$entry")
        fi
    done
}
# The Debian package's Build-Depends, from debian/control, for the package's steps: what
# dpkg-checkbuilddeps finds unmet, or nothing.
src=$(cd "$(dirname "$0")/.." && pwd)
unmet_build_depends() {
    unmet=
    case "${1:-build}" in
        package | package-test)
            unmet=$(cd "$src" && dpkg-checkbuilddeps 2>&1) && unmet=
            ;;
    esac
    return 0
}
find_missing
unmet_build_depends "$@"
[ ${#missing[@]} -eq 0 ] && [ -z "$unmet" ] && exit 0

# Another install of ours beside this one is waited for; then what is still missing is
# looked for again.
# shellcheck source=lib.sh
. "$src/scripts/lib.sh"
take_install_lock
find_missing
unmet_build_depends "$@"
[ ${#missing[@]} -eq 0 ] && [ -z "$unmet" ] && exit 0
names=()
for entry in "${missing[@]}"; do
    echo "install-deps: installing ${entry%%:*}: ${entry#*:}"
    names+=("${entry%%:*}")
done

apt_get update -q
if [ ${#names[@]} -ne 0 ]; then
    apt_get install -y -q --no-install-recommends "${names[@]}"
fi
if [ -n "$unmet" ]; then
    echo "install-deps: installing the Build-Depends of debian/control that are missing: ${unmet##*: }"
    apt_get build-dep -y -q --no-install-recommends "$src"
fi
