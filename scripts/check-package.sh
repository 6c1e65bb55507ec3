#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what we ship for the desktop and, from a packed build folder, the Debian package.
#
#   scripts/check-package.sh BUILD_DIR            the .deb that cpack -G DEB left in BUILD_DIR
#   scripts/check-package.sh --no-deb BUILD_DIR   what BUILD_DIR installs, with no package
#
# Lintian checks the package: owners, permissions, stripping, compression, icon sizes, the
# manual page. The validators check the desktop entry, the metainfo and the manual page.
# What is left for this script is ours: the files we mean to ship, and the names that tie
# them together.
set -euo pipefail

deb=yes
if [ "${1:-}" = --no-deb ]; then
    deb=
    shift
fi
[ $# -eq 1 ] || { echo "usage: $0 [--no-deb] BUILD_DIR" >&2; exit 2; }
build=$1

failures=0
fail() {
    echo "check-package: FAIL: $*" >&2
    failures=$((failures + 1))
}
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
app_id=$(cache COLOUR_SEQUENCE_APP_ID)
version=$(cache CMAKE_PROJECT_VERSION)

work=$(mktemp -d "${TMPDIR:-/tmp}/check-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
if [ -n "$deb" ]; then
    debs=("$build"/*.deb)
    deb=${debs[0]}
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "$deb" ]; then
        echo "check-package: $build holds no .deb or more than one" >&2
        exit 1
    fi
    dpkg-deb -x "$deb" "$root"
    echo "check-package: $deb"
else
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
fi

# The files we mean to ship, no more and no fewer.
{
    echo usr/bin/colour-sequence
    echo "usr/share/applications/$app_id.desktop"
    echo usr/share/doc/colour-sequence/changelog.Debian.gz
    echo usr/share/doc/colour-sequence/copyright
    for size in 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
    echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    echo usr/share/man/man1/colour-sequence.1.gz
    echo "usr/share/metainfo/$app_id.metainfo.xml"
} | sort >"$work/expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/shipped"
diff -u --label 'meant to ship' --label shipped "$work/expected" "$work/shipped" ||
    fail "other files than we mean to ship"

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
manpage=$root/usr/share/man/man1/colour-sequence.1.gz

# The validators; desktop-file-validate says nothing of a faultless entry.
validate() {
    local output
    if ! output=$("$@" 2>&1) || { [ "$1" = desktop-file-validate ] && [ -n "$output" ]; }; then
        fail "$*"$'\n'"$output"
    fi
}
validate desktop-file-validate "$desktop"
validate appstreamcli validate --pedantic --no-net "$metainfo"
validate appstreamcli validate-tree --pedantic --no-net "$root"
validate mandoc -Tlint -W warning "$manpage"

# Ours: the desktop entry starts the installed program, whose X11 class Qt names after the
# executable, and so do its actions; and the metainfo's newest release is this version.
# key NAME: its value in the entry's own group, not in its actions'.
key() { sed -n "/^\[Desktop Entry\]/,/^\[Desktop Action / s/^$1=//p" "$desktop"; }
exec=$(key Exec)
exec=${exec%% *}
[ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not the installed program"
[ "$(key StartupWMClass)" = "$exec" ] || fail "StartupWMClass=$(key StartupWMClass) is not $exec"
while read -r action; do
    [ "${action%% *}" = "$exec" ] || fail "an action's Exec=$action does not start $exec"
done < <(sed -n '/^\[Desktop Action /,$ s/^Exec=//p' "$desktop")
[ "$(key Icon)" = "$app_id" ] || fail "Icon=$(key Icon) is not the icons' name $app_id"
newest=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"

if [ -n "$deb" ]; then
    # dpkg-shlibdeps found the libraries; packaging/runtime-depends.txt lists the rest.
    depends=$(dpkg-deb -f "$deb" Depends)
    runtime=$(sed -n 's/^\([a-z0-9][^:[:space:]]*\)[[:space:]]*:.*/\1/p' \
        "$(dirname "$0")/../packaging/runtime-depends.txt")
    for package in libqt6widgets6 $runtime; do
        [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends has no $package: $depends"
    done
    recommends=$(dpkg-deb -f "$deb" Recommends)
    wanted=$(sed -n 's/^\([a-z0-9][^:[:space:]]*\)[[:space:]]*:.*/\1/p' \
        "$(dirname "$0")/../packaging/runtime-recommends.txt")
    for package in $wanted; do
        [[ ", $recommends," == *", $package"[\ ,]* ]] ||
            fail "Recommends has no $package: $recommends"
    done
    # initial-upload-closes-no-bugs: Debian wants a first upload to close its ITP bug; this
    # package is not uploaded to Debian and has no bug to close.
    lintian --allow-root --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" ||
        fail "lintian"
fi

if [ $failures -ne 0 ]; then
    echo "check-package: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package: all checks passed${deb:+ (lintian: no errors, no warnings)}"
