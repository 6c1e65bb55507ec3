#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt's qtbase for 64-bit Windows, once per machine, from Debian's own source package
# of the Qt the system has, with MinGW-w64 and the system Qt as its host tools (moc, rcc,
# uic). Only what the window needs is built, as shared libraries (DLLs).
#
#   packaging/windows/qt.sh        prints the prefix of the cached Qt, building it if missing
#   packaging/windows/qt.sh --configure-line
#                                prints the line Qt is configured with (PREFIX for the
#                                prefix, BUILD for the build folder), for the source zip
#
# The cache is outside the checkout, so that every checkout and every later run reuses it:
# $COLOUR_SEQUENCE_QT_CACHE, else /var/cache/colour-sequence/qt-windows when it can be
# written (root, as on CI), else ~/.cache/colour-sequence/qt-windows. Each Qt is kept in a
# folder named after a key of Qt's version, MinGW's version and the configure line, so that
# a change to any of them builds a new one. A lock keeps two builds from making the same Qt
# at once. Only the install prefix is kept; the build tree is deleted.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$here/scripts/lib.sh"
jobs=${JOBS:-$(nproc)}

log() { echo "windows-qt: $*" >&2; }

if [ -n "${COLOUR_SEQUENCE_QT_CACHE:-}" ]; then
    cache=$COLOUR_SEQUENCE_QT_CACHE
elif mkdir -p /var/cache/colour-sequence/qt-windows 2>/dev/null &&
    [ -w /var/cache/colour-sequence/qt-windows ]; then
    cache=/var/cache/colour-sequence/qt-windows
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/colour-sequence/qt-windows
fi
mkdir -p "$cache"

# The Qt for Windows is the same release as the host Qt whose tools it uses.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
mingw_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion) $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
toolchain_source=$here/cmake/mingw-w64-x86_64.cmake

# Only what the window needs; zlib, libpng, FreeType, HarfBuzz and PCRE2 are Qt's own
# copies. Debian's +dfsg source has no Wintab (tablet) headers, and DirectWrite 3 needs
# Direct2D, which is off.
options=(
    -release -shared -nomake tests -nomake examples
    -no-pkg-config -no-dbus -no-opengl -no-icu -no-zstd -no-openssl -no-glib
    -qt-zlib -qt-libpng -no-libjpeg -no-gif -qt-freetype -qt-harfbuzz -qt-pcre
    -qt-doubleconversion
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent -no-direct2d -no-feature-directwrite3
)
# Nor what the program and its tests never use: the graphics view, the item widgets and
# models, docks and MDI, the input widgets and dialogs it has none of, Markdown, ODF and
# PDF writing, the undo framework, MIME types, shared memory and the XML streams. The
# widgets, styles and dialogs it has (QPlainTextEdit and its context menu, QMessageBox, the
# Windows, Vista and Fusion styles, style sheets, accessibility) are whole. Some that it
# has no use for stay, as Qt 6.4 does not build without them: the main window, menu bar
# and tool bar (QtWidgets' removed_api.cpp), the item views (qcommonstyle_p.h), and the
# spin box, combo box, input dialog, tab bar and widget, list, tree and table views and
# the standard item model (the Vista style).
for feature in \
    columnview listwidget tablewidget treewidget \
    datawidgetmapper completer fscompleter undoview fontcombobox \
    graphicsview graphicseffect statusbar dockwidget mdiarea \
    toolbox splitter rubberband sizegrip splashscreen \
    commandlinkbutton datetimeedit calendarwidget lcdnumber dial progressbar \
    keysequenceedit textbrowser syntaxhighlighter \
    colordialog filedialog fontdialog progressdialog errormessage wizard \
    textmarkdownreader textmarkdownwriter textodfwriter pdf movie systemtrayicon \
    filesystemmodel undocommand undostack undogroup \
    mimetype filesystemwatcher sharedmemory systemsemaphore \
    xmlstream xmlstreamreader xmlstreamwriter \
    transposeproxymodel concatenatetablesproxymodel \
    jalalicalendar hijricalendar islamiccivilcalendar; do
    options+=("-no-feature-$feature")
done
# The build folder's name is random; in the DLLs (the file names of Qt's few assertions
# and warnings that carry them) it is /qt, so that they are the same on every machine.
paths="-ffile-prefix-map=BUILD=/qt"
key=$( {
    echo "$paths"
    echo "$qt_version"
    echo "$mingw_version"
    echo "${options[*]}"
    cat "$toolchain_source"
} | sha256sum | cut -c1-16)
prefix=$cache/qt-${qt_version%%+*}-$key
# configure's arguments for a prefix and a build folder. Qt keeps the toolchain file's
# path, so the file is kept with Qt at a fixed path.
configure_arguments() { # PREFIX BUILD
    arguments=(-prefix "$1" -qt-host-path /usr -xplatform win32-g++ "${options[@]}"
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$1/share/colour-sequence/mingw-w64-x86_64.cmake"
        -DCMAKE_C_FLAGS="${paths/BUILD/$2}" -DCMAKE_CXX_FLAGS="${paths/BUILD/$2}"
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
}
if [ "${1:-}" = --configure-line ]; then
    configure_arguments PREFIX BUILD
    echo "configure ${arguments[*]}"
    exit 0
fi

exec 9>"$cache/lock"
if ! flock -n 9; then
    log "waiting for another build of Qt for Windows in $cache"
    flock 9
fi

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
rm -rf "$prefix"

find_source_package "qt6-base=$qt_version"

build=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$build"' EXIT
log "building Qt $qt_version for Windows in $build (once per machine and configure line)"
start=$SECONDS
(cd "$build" && apt-get source -q "qt6-base=$qt_version" >&2)
src=$(find "$build" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

mkdir -p "$prefix/share/colour-sequence"
cp "$toolchain_source" "$prefix/share/colour-sequence/mingw-w64-x86_64.cmake"

# The same DLLs on every machine: their PE time stamps are the source package's date.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

mkdir "$build/qt-build"
(
    cd "$build/qt-build"
    configure_arguments "$prefix" "$build"
    "$src/configure" "${arguments[@]}" >"$build/configure.log" 2>&1 ||
        { tail -n 40 "$build/configure.log" >&2; exit 1; }
    log "configured in $((SECONDS - start)) s; building with $jobs jobs"
    cmake --build . --parallel "$jobs" >"$build/build.log" 2>&1 ||
        { tail -n 40 "$build/build.log" >&2; exit 1; }
    cmake --install . >"$build/install.log" 2>&1 ||
        { tail -n 40 "$build/install.log" >&2; exit 1; }
)
# Qt's own licence texts travel with the program.
mkdir -p "$prefix/share/colour-sequence/licenses"
cp "$src"/LICENSES/*.txt "$src/debian/copyright" "$prefix/share/colour-sequence/licenses/" 2>/dev/null ||
    cp "$src"/LICENSE.* "$prefix/share/colour-sequence/licenses/"
touch "$prefix/.complete"
log "Qt for Windows built in $((SECONDS - start)) s: $prefix"
echo "$prefix"
