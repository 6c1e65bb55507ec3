#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what we ship for the desktop and, from the folder packaging/debian/build.sh fills,
# the Debian source and binary packages.
#
#   packaging/debian/check.sh PACKAGE_DIR          the packages in PACKAGE_DIR (build/package)
#   packaging/debian/check.sh --no-deb BUILD_DIR   what the CMake build BUILD_DIR installs
#
# Lintian checks the packages: the source package, and the binary's owners, permissions,
# stripping, compression, icon sizes and manual page. The validators check the desktop
# entry, the metainfo and the manual page. What is left for this script is ours: the files
# we mean to ship, the names that tie them together, one version throughout, the hardening,
# that Depends holds what the program needs at run time, and that the teacher's guide
# installs the package by its name.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)

deb=yes
if [ "${1:-}" = --no-deb ]; then
    deb=
    shift
fi
[ $# -eq 1 ] || { echo "usage: $0 [--no-deb] PACKAGE_DIR|BUILD_DIR" >&2; exit 2; }
dir=$1

failures=0
fail() {
    echo "check-package: FAIL: $*" >&2
    failures=$((failures + 1))
}
# one PATTERN: the one file that matches it, else a failure.
one() {
    local files=("$@")
    if [ ${#files[@]} -ne 1 ] || [ ! -e "${files[0]}" ]; then
        echo "check-package: not one file but ${#files[@]} match $1" >&2
        exit 1
    fi
    echo "${files[0]}"
}
if [ -n "$deb" ]; then
    deb=$(one "$dir"/colour-sequence_*.deb)
    changes=$(one "$dir"/colour-sequence_*.changes)
    # The CMake build that dh made in the package's tree.
    build=$(dirname "$(one "$dir"/colour-sequence-*/obj-*/CMakeCache.txt)")
else
    build=$dir
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
app_id=$(cache COLOUR_SEQUENCE_APP_ID)
version=$(cache CMAKE_PROJECT_VERSION)

work=$(mktemp -d "${TMPDIR:-/tmp}/check-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
if [ -n "$deb" ]; then
    dpkg-deb -x "$deb" "$root"
    echo "check-package: $deb"
else
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
fi

# The files we mean to ship, no more and no fewer.
{
    echo usr/bin/colour-sequence
    echo "usr/share/applications/$app_id.desktop"
    # debian/changelog and debian/copyright, which dh installs.
    if [ -n "$deb" ]; then
        echo usr/share/doc/colour-sequence/changelog.Debian.gz
        echo usr/share/doc/colour-sequence/copyright
        # dh_compress compresses a document of more than 4 kB, as Debian's policy asks.
        echo usr/share/doc/colour-sequence/README.bg.gz
    else
        echo usr/share/doc/colour-sequence/README.bg
    fi
    for size in 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
    echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    echo usr/share/man/man1/colour-sequence.1.gz
    echo usr/share/man/bg/man1/colour-sequence.1.gz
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
validate mandoc -Tlint -W warning "$root/usr/share/man/bg/man1/colour-sequence.1.gz"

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

# In Depends or Recommends (FIELD), as a package of its own: "has FIELD PACKAGE".
has() { [[ ", $(dpkg-deb -f "$deb" "$1")," == *", $2"[\ ,]* ]]; }
# The packages that own FILE, one a line.
owners() { dpkg -S "$1" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sort -u; }

check_deb() {
    local program=$root/usr/bin/colour-sequence package wanted family qm owner
    # One version: the package's, the program's own and the build's.
    local package_version
    package_version=$(dpkg-deb -f "$deb" Version)
    [ "${package_version%-*}" = "$version" ] ||
        fail "the package's version $package_version is not the program's $version"
    [ "$("$program" --version)" = "colour-sequence $version" ] ||
        fail "the packaged program says $("$program" --version), not version $version"
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$(cache COLOUR_SEQUENCE_HOMEPAGE)" ] ||
        fail "the package's Homepage is not the metainfo's $(cache COLOUR_SEQUENCE_HOMEPAGE)"

    # Hardened as Debian builds.
    hardening-check --nocfprotection "$program" >"$work/hardening" ||
        fail "hardening-check:"$'\n'"$(cat "$work/hardening")"

    # The two lists: packaging/runtime-depends.txt and runtime-recommends.txt.
    list() { sed -n 's/^\([a-z0-9][^:[:space:]]*\)[[:space:]]*:.*/\1/p' "$src/packaging/$1"; }
    for package in libqt6widgets6 $(list runtime-depends.txt); do
        has Depends "$package" || fail "Depends has no $package: $(dpkg-deb -f "$deb" Depends)"
    done
    for package in $(list runtime-recommends.txt); do
        has Recommends "$package" ||
            fail "Recommends has no $package: $(dpkg-deb -f "$deb" Recommends)"
    done

    # What the program needs at run time beside its libraries, found from the program
    # itself and this system, not from the lists above. The font: of the families installed
    # here, those that the program names (it takes the first of them that it finds); a
    # package in Depends must give one of them.
    strings -a "$program" | sort -u >"$work/strings"
    fc-list --format '%{family}\n' | tr ',' '\n' | sort -u >"$work/families"
    wanted=
    local fonts=()
    while IFS= read -r family; do
        fonts+=("$family")
        while IFS= read -r owner; do
            wanted+=" $owner"
            has Depends "$owner" && wanted=ok && break 2
        done < <(fc-list --format '%{file}\n' "$family" | xargs -d '\n' dpkg -S 2>/dev/null |
            sed 's/: .*//; s/, /\n/g' | sort -u)
    done < <(comm -12 "$work/strings" "$work/families")
    if [ ${#fonts[@]} -eq 0 ]; then
        fail "no font family that the program names is installed here: cannot tell its font's package"
    elif [ "$wanted" != ok ]; then
        fail "Depends has no package of the font the window asks for (${fonts[*]}:${wanted:- no package})"
    fi
    # The translations: Qt's .qm files that the program names (QTranslator adds ".qm").
    # Its strings are UTF-16, as QStringLiteral keeps them.
    strings -a -e l "$program" >"$work/strings16"
    local translations=0
    for qm in "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)"/*.qm; do
        grep -q -- "$(basename "$qm" .qm)\$" "$work/strings16" || continue
        translations=$((translations + 1))
        owner=$(owners "$qm")
        [ -n "$owner" ] && has Depends "$owner" ||
            fail "Depends has no ${owner:-package} for ${qm##*/}, which the program loads"
    done
    [ $translations -ne 0 ] ||
        fail "no Qt translation that the program names is installed here: cannot tell its package"

    # The teacher's install command (doc/teacher.bg.md) names the package as the release
    # holds it, by its file name, with VERSION for the program's version: each such command
    # there, VERSION filled in, is this package's name.
    local guide=$src/doc/teacher.bg.md install name
    local installs=()
    mapfile -t installs < <(grep -o 'sudo apt install \./[^`[:space:]]*' "$guide")
    [ ${#installs[@]} -ne 0 ] || fail "doc/teacher.bg.md has no sudo apt install ./… of the package"
    for install in "${installs[@]}"; do
        name=${install#sudo apt install ./}
        [[ $name == *VERSION* ]] ||
            fail "doc/teacher.bg.md installs ./$name, a version of its own rather than VERSION"
        [ "${name//VERSION/$version}" = "$(basename "$deb")" ] ||
            fail "doc/teacher.bg.md installs ./$name, not the package ./$(basename "$deb") (VERSION $version)"
    done

    # initial-upload-closes-no-bugs: Debian wants a first upload to close its ITP bug; this
    # package is not uploaded to Debian and has no bug to close. The .changes names the
    # source package and both binary packages.
    lintian --allow-root --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs \
        "$changes" || fail "lintian"
}

if [ -n "$deb" ]; then
    check_deb
fi

if [ $failures -ne 0 ]; then
    echo "check-package: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package: all checks passed${deb:+ (lintian: no errors, no warnings, source and binary)}"
