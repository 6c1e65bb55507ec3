#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a build folder installs for the desktop, and the Debian package made from it.
#
# Usage: scripts/check-package.sh [--no-deb | --release-copy] BUILD_DIR
#   Installs BUILD_DIR into a temporary root with prefix /usr and checks the installed
#   files: the desktop entry and the AppStream metainfo with their validators, the icons'
#   sizes and format, the manual page and the package documentation. Then, unless
#   --no-deb is given, makes the Debian package with cpack -G DEB into a temporary folder
#   and checks its fields, its contents and lintian's verdict (no E: tag).
#   --release-copy checks a private Release build instead, made in the temporary folder
#   from BUILD_DIR's source with BUILD_DIR's id, home page and maintainer: BUILD_DIR is
#   then only read. Otherwise cpack builds BUILD_DIR's out-of-date targets first, as it
#   always does, and cmake --install writes its manifest there.
#   Exits 1 on any failure, 2 on wrong usage.
set -euo pipefail

CMAKE=${CMAKE:-cmake}
CPACK=${CPACK:-cpack}

usage() {
    echo "usage: $0 [--no-deb | --release-copy] BUILD_DIR" >&2
    exit 2
}

with_deb=1
release_copy=0
case "${1:-}" in
--no-deb) with_deb=0; shift ;;
--release-copy) release_copy=1; shift ;;
-*) usage ;;
esac
[ $# -eq 1 ] || usage

die() {
    echo "check-package: $*" >&2
    exit 1
}

failures=0
fail() {
    echo "check-package: FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "check-package: ok: $*"
}

build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder $1"
[ -f "$build/CMakeCache.txt" ] || die "$build is not a configured CMake build folder"

# tool:Debian package
tools=(
    "$CMAKE:cmake"
    "desktop-file-validate:desktop-file-utils"
    "appstreamcli:appstream"
    "man:man-db"
    "lexgrog:man-db"
    "gzip:gzip"
    "od:coreutils"
)
if [ $with_deb -eq 1 ]; then
    tools+=("$CPACK:cmake" "nproc:coreutils" "dpkg-deb:dpkg" "dpkg-shlibdeps:dpkg-dev" "file:file" "lintian:lintian")
fi
for entry in "${tools[@]}"; do
    command -v "${entry%%:*}" >/dev/null ||
        die "${entry%%:*} is missing (Debian package ${entry#*:}; scripts/install-deps.sh test installs it)"
done

cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
work=$(mktemp -d "${TMPDIR:-/tmp}/check-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ $release_copy -eq 1 ]; then
    private=$work/release
    if ! "$CMAKE" -S "$(cache CMAKE_HOME_DIRECTORY)" -B "$private" -G "$(cache CMAKE_GENERATOR)" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" \
        -DCOLOUR_SEQUENCE_BUILD_TESTS=OFF -DCOLOUR_SEQUENCE_BUILD_BENCHMARKS=OFF \
        -DCOLOUR_SEQUENCE_APP_ID="$(cache COLOUR_SEQUENCE_APP_ID)" \
        -DCOLOUR_SEQUENCE_HOMEPAGE="$(cache COLOUR_SEQUENCE_HOMEPAGE)" \
        -DCOLOUR_SEQUENCE_MAINTAINER="$(cache COLOUR_SEQUENCE_MAINTAINER)" \
        >"$work/configure.log" 2>&1; then
        cat "$work/configure.log" >&2
        die "configuring the private Release build of $build failed"
    fi
    if ! "$CMAKE" --build "$private" -j "$(nproc)" >"$work/build.log" 2>&1; then
        tail -n 40 "$work/build.log" >&2
        die "the private Release build of $build failed"
    fi
    pass "private Release build made from $build's source"
    build=$private
fi

app_id=$(cache COLOUR_SEQUENCE_APP_ID)
homepage=$(cache COLOUR_SEQUENCE_HOMEPAGE)
version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$app_id" ] || die "$build has no COLOUR_SEQUENCE_APP_ID"
[ -n "$homepage" ] || die "$build has no COLOUR_SEQUENCE_HOMEPAGE: packaging/packaging.cmake was not included"
[ -n "$version" ] || die "$build has no project version"

# ---- The installed tree ----

root=$work/root
if ! DESTDIR=$root "$CMAKE" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    die "cmake --install $build failed"
fi

program=usr/bin/colour-sequence
desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
manpage=usr/share/man/man1/colour-sequence.1.gz
docdir=usr/share/doc/colour-sequence
icon_sizes=(32 48 64 128 256)
expected=("$program" "$desktop" "$metainfo" "$manpage" "$docdir/copyright" "$docdir/changelog.Debian.gz")
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected+=("usr/share/icons/hicolor/scalable/apps/$app_id.svg")

missing=0
for path in "${expected[@]}"; do
    if [ ! -s "$root/$path" ]; then
        fail "the install has no /$path"
        missing=1
    fi
done
[ -x "$root/$program" ] || fail "/$program is not executable"
[ $missing -eq 1 ] && die "files are missing from the install; nothing else is checked"
pass "all ${#expected[@]} files installed under /usr"

# The desktop entry: the validator says nothing, and it names the installed program and icon.
if output=$(desktop-file-validate "$root/$desktop" 2>&1) && [ -z "$output" ]; then
    pass "desktop-file-validate /$desktop"
else
    fail "desktop-file-validate /$desktop:"$'\n'"$output"
fi
key() {
    sed -n "s/^$1=//p" "$root/$desktop"
}
exec_name=$(key Exec)
exec_name=${exec_name%% *}
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ "$(key Icon)" = "$app_id" ] || fail "Icon=$(key Icon) is not the application id $app_id"
# Qt names a window's X11 class after the executable.
[ "$(key StartupWMClass)" = "$exec_name" ] || fail "StartupWMClass=$(key StartupWMClass) is not $exec_name"
for bg in 'Name\[bg\]' 'GenericName\[bg\]' 'Comment\[bg\]' 'Keywords\[bg\]'; do
    [ -n "$(key "$bg")" ] || fail "the desktop entry has no ${bg//\\/}"
done

# The metainfo: valid on its own and together with the desktop entry and the icons.
if output=$(appstreamcli validate --pedantic --no-net "$root/$metainfo" 2>&1); then
    pass "appstreamcli validate --pedantic --no-net /$metainfo"
else
    fail "appstreamcli validate /$metainfo:"$'\n'"$output"
fi
if output=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1); then
    pass "appstreamcli validate-tree: the metainfo finds its desktop entry"
else
    fail "appstreamcli validate-tree $root:"$'\n'"$output"
fi
element() {
    sed -n "s|.*<$1[^>]*>\\([^<]*\\)</$1>.*|\\1|p" "$root/$metainfo" | head -n 1
}
[ "$(element id)" = "$app_id" ] || fail "the metainfo's id is '$(element id)', not $app_id"
[ "$(element launchable)" = "$app_id.desktop" ] ||
    fail "the metainfo launches '$(element launchable)', not $app_id.desktop"
[ "$(element url)" = "$homepage" ] || fail "the metainfo's home page is '$(element url)', not $homepage"
newest=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$root/$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not the project's $version"

# The icons: PNGs of the size their folder names; the 32 px one 8-bit indexed with a
# transparent colour, for desktops that show it as it is.
byte() { # FILE OFFSET -> the unsigned byte there
    od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' \n'
}
u32() { # FILE OFFSET -> the big-endian 32-bit number there
    local value=0 i
    for i in 0 1 2 3; do
        value=$((value * 256 + $(byte "$1" $(($2 + i)))))
    done
    echo $value
}
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ "$(od -An -tx1 -N 16 "$png" | tr -d ' \n')" != "89504e470d0a1a0a0000000d49484452" ]; then
        fail "${png#"$root"} is not a PNG"
        continue
    fi
    width=$(u32 "$png" 16)
    height=$(u32 "$png" 20)
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "${png#"$root"} is ${width}x${height}, not ${size}x${size}"
    fi
done
icon32=$root/usr/share/icons/hicolor/32x32/apps/$app_id.png
if [ "$(byte "$icon32" 25)" = 3 ] && [ "$(byte "$icon32" 24)" = 8 ]; then
    pass "the 32 px icon is 8-bit indexed"
else
    fail "the 32 px icon has bit depth $(byte "$icon32" 24) and colour type $(byte "$icon32" 25), not 8-bit indexed (type 3)"
fi
LC_ALL=C grep -qa tRNS "$icon32" || fail "the 32 px icon has no transparency (tRNS chunk)"
svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
grep -q '<svg[[:space:]>]' "$svg" || fail "${svg#"$root"} has no <svg> element"

# Compressed as gzip -9n makes them: no file name and no time stamp in the header.
for gz in "$manpage" "$docdir/changelog.Debian.gz"; do
    if ! gzip -t "$root/$gz" 2>/dev/null; then
        fail "/$gz is not gzip data"
    elif [ $(($(byte "$root/$gz" 3) & 8)) -ne 0 ] || [ "$(u32 "$root/$gz" 4)" != 0 ]; then
        fail "/$gz keeps a file name or a time stamp (compress with gzip -9n)"
    fi
done

# The manual page renders without a warning and has a NAME line that whatis can use.
if output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$manpage" 2>&1 >/dev/null) && [ -z "$output" ]; then
    pass "man renders /$manpage without warnings"
else
    fail "man --warnings /$manpage:"$'\n'"$output"
fi
lexgrog "$root/$manpage" >/dev/null 2>&1 || fail "lexgrog finds no NAME section in /$manpage"
if command -v mandoc >/dev/null; then
    if output=$(mandoc -Tlint -W warning "$root/$manpage" 2>&1); then
        pass "mandoc -Tlint /$manpage"
    else
        fail "mandoc -Tlint /$manpage:"$'\n'"$output"
    fi
fi

head -n 1 "$root/$docdir/copyright" | grep -q '^Format: .*copyright-format/1\.0/' ||
    fail "/$docdir/copyright is not in the machine-readable format"

# ---- The Debian package ----

if [ $with_deb -eq 1 ]; then
    if ! "$CPACK" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        die "cpack -G DEB failed"
    fi
    shopt -s nullglob
    debs=("$work"/deb/*.deb)
    shopt -u nullglob
    [ ${#debs[@]} -eq 1 ] || die "cpack made ${#debs[@]} .deb files, not one"
    deb=${debs[0]}
    arch=$(dpkg --print-architecture)
    case "$(basename "$deb")" in
    "colour-sequence_${version}-"*"_$arch.deb") pass "cpack made $(basename "$deb")" ;;
    *) fail "the package file $(basename "$deb") is not named colour-sequence_${version}-REVISION_$arch.deb" ;;
    esac

    field() {
        dpkg-deb -f "$deb" "$1"
    }
    [ "$(field Package)" = colour-sequence ] || fail "Package: $(field Package)"
    case "$(field Version)" in "$version"-*) ;; *) fail "Version: $(field Version) is not $version-REVISION" ;; esac
    [ "$(field Section)" = education ] || fail "Section: $(field Section)"
    [ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
    [ "$(field Homepage)" = "$homepage" ] || fail "Homepage: $(field Homepage)"
    depends=$(field Depends)
    for needed in fonts-liberation2 libqt6widgets6 libc6; do
        grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends has no $needed: $depends"
    done
    field Description | sed -n 2p | grep -q . || fail "the package has no extended description"

    # Owned by root, 0755 for folders and the program, 0644 for the rest.
    dpkg-deb -c "$deb" >"$work/contents"
    while read -r mode owner _ _ _ path _; do
        path=${path#./}
        case "$path" in
        */) want=drwxr-xr-x ;;
        "$program") want=-rwxr-xr-x ;;
        *) want=-rw-r--r-- ;;
        esac
        [ "$owner" = root/root ] || fail "/$path is owned by $owner"
        [ "$mode" = "$want" ] || fail "/$path has mode $mode, not $want"
    done <"$work/contents"
    # The package holds what the build installs, no more and no less.
    (cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
    awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' "$work/contents" | sort >"$work/packaged"
    if ! diff -u "$work/installed" "$work/packaged" >"$work/contents.diff"; then
        fail "the package's files differ from the install (- installed, + packaged):"$'\n'"$(cat "$work/contents.diff")"
    fi
    dpkg-deb -x "$deb" "$work/unpacked"
    case "$(file -b "$work/unpacked/$program")" in
    *", stripped"*) ;;
    *) fail "/$program in the package is not stripped" ;;
    esac

    lintian_status=0
    lintian --allow-root --display-info --fail-on none "$deb" >"$work/lintian.log" 2>&1 ||
        lintian_status=$?
    sed 's/^/lintian: /' "$work/lintian.log"
    if [ $lintian_status -ne 0 ]; then
        fail "lintian could not check the package (status $lintian_status)"
    elif grep -q '^E: ' "$work/lintian.log"; then
        fail "lintian reports errors"
    else
        pass "lintian reports no errors"
    fi
fi

if [ $failures -ne 0 ]; then
    echo "check-package: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package: all checks passed"
