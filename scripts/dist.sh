#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release, as a school's IT or a distribution hands it out, gathered in one folder:
#
#   scripts/dist.sh [OUT]   (default build/dist)
#
# OUT is emptied and then holds what the other targets built and checked:
# - the Debian source package (.dsc, the .orig tarball, which is the source tarball, and
#   the Debian tarball) and its binary packages (make package);
# - the Windows zip, setup.exe, the MSI and the Windows source zip (make windows);
# - the web site's zip and the single page (make web);
# - colour-sequence-VERSION-release-notes.txt, this version's section of NEWS;
# - SHA256SUMS, of every other file.
# Each part is built here (through its make target) when it is missing or was built from
# another commit; where the earlier steps built everything (.ci/run) this only gathers and
# checks. A release is made from a commit: a working tree with changes is refused. The
# .buildinfo and .changes, which carry the build's date by design, are left out, so that
# two clones of one commit give the same files, byte for byte.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/build/dist}")
log() { echo "dist: $*" >&2; }
fail() {
    log "$*"
    exit 1
}
cd "$here"

if [ -n "$(git status --porcelain)" ]; then
    fail "the working tree has changes (git status): a release is made from a commit"
fi
version=$(sed -n '/^project(/,/)/ s/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
scripts/check-news.sh NEWS debian/changelog "$version" || fail "NEWS disagrees (above)"
commit_time=$(git log -1 --format=%ct)
jobs=${JOBS:-$(nproc)}

# ---- The Debian packages: build/package, from this commit's files ----
package=build/package
tarball=$package/colour-sequence_$version.orig.tar.xz
# Whether build/package was built from exactly the committed files: the upstream tarball
# names the same files, and the copied tree holds each as it is committed.
package_is_current() {
    [ -f "$package/colour-sequence_$debian_version.dsc" ] && [ -f "$tarball" ] || return 1
    local tree=$package/colour-sequence-$version
    cmp -s <(tar -tJf "$tarball" | sed -n "s|^colour-sequence-$version/\(.*[^/]\)$|\1|p" | LC_ALL=C sort) \
        <(git ls-files | grep -v '^debian/' | LC_ALL=C sort) || return 1
    local sums
    sums=$(git ls-files -z | xargs -0 sha256sum)
    (cd "$tree" && sha256sum --status --strict -c <<<"$sums") 2>/dev/null
}
if ! package_is_current; then
    log "building the Debian packages (make package)"
    make JOBS="$jobs" package
fi
# Built once and its second build left to the clean chroot's: that must have agreed.
if [ -e "$package/second-build-pending" ]; then
    log "the packages' second build is pending: make package-test"
    make JOBS="$jobs" package-test
fi
package_is_current || fail "$package is not this commit's build"

# ---- Windows: build/windows, from this commit ----
windows=build/windows
windows_files=("colour-sequence-$version-windows-x64.zip" "colour-sequence-$version-setup.exe"
    "colour-sequence-$version-x64.msi" "colour-sequence-$version-windows-source.zip")
windows_is_current() {
    [ "$(cat "$windows/source-date-epoch" 2>/dev/null)" = "$commit_time" ] || return 1
    local file
    for file in "${windows_files[@]}"; do
        [ -f "$windows/$file" ] || return 1
    done
}
if ! windows_is_current; then
    log "building the Windows program (make windows)"
    make JOBS="$jobs" windows
fi
windows_is_current || fail "$windows is not this commit's build"

# ---- The web page: build/web, brought up to date from this tree ----
web=build/web
web_files=("colour-sequence-$version-web.zip" colour-sequence.html)
if [ -f "$web/inputs.sha256" ]; then
    JOBS=$jobs web/build.py "$web" --with-tests --if-changed
else
    log "building the web page (make web)"
    make JOBS="$jobs" web
fi

# ---- Gathered ----
rm -rf "$out"
mkdir -p "$out"
for file in "colour-sequence_$debian_version.dsc" "colour-sequence_$version.orig.tar.xz" \
    "colour-sequence_$debian_version.debian.tar.xz"; do
    cp "$package/$file" "$out/"
done
find "$package" -maxdepth 1 -name "*_${debian_version}_*.deb" -exec cp -t "$out" {} +
for file in "${windows_files[@]}"; do
    cp "$windows/$file" "$out/"
done
for file in "${web_files[@]}"; do
    cp "$web/$file" "$out/"
done

# This version's notes: its section of NEWS, the lines up to the next version's heading.
notes=$out/colour-sequence-$version-release-notes.txt
{
    sed -n '1,2p' NEWS
    echo
    awk -v v="$version" '/^[0-9][0-9.]* \([0-9-]*\)$/ { inside = ($1 == v) } inside' NEWS
} >"$notes"

# What the Windows source zip could not get from Debian's archive, said again here.
incomplete=$(unzip -p "$out/colour-sequence-$version-windows-source.zip" '*/README.txt' |
    tr -d '\r' | sed -n 's/.*INCOMPLETE: this build could not download \(.*\) from$/\1/p' |
    paste -sd ' ' -)
if [ -n "$incomplete" ]; then
    log "WARNING: the Windows source zip lacks a source that Debian's archive did not give: $incomplete"
fi

# The same files give the same list: sorted by name, in the C locale.
(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
(cd "$out" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not check"
for file in .buildinfo .changes; do
    ! ls "$out"/*"$file" >/dev/null 2>&1 || fail "$file files have no place in the release"
done
log "$(sed -n '$=' "$out/SHA256SUMS") files in $out, SHA256SUMS checked"
