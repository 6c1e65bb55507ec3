#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package from a clean room: the source package is built in a fresh chroot of
# this machine's Debian release that holds only what Build-Depends names (sbuild), and
# debian/tests runs on what that build made, installed in another fresh chroot with only
# its Depends and the tests' own (autopkgtest). Both run the chroot in a user namespace
# (sbuild's unshare mode, autopkgtest's unshare runner), so they need a kernel that allows
# one: not a plain chroot.
#
#   packaging/debian/clean-room-test.sh [OUT_DIR]      (default build/package-test; emptied first)
#
# The chroot is a tarball that mmdebstrap makes, kept in
# /var/cache/colour-sequence/chroot (~/.cache/colour-sequence/chroot when /var/cache cannot
# be written; COLOUR_SEQUENCE_CHROOT_CACHE chooses another) and made afresh when it is a
# week old; sbuild and autopkgtest update its package lists before they install anything.
# JOBS sets the number of parallel jobs of the build (default: all CPUs).
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib.sh
. "$src/scripts/lib.sh"
out=${1:-$src/build/package-test}
jobs=${JOBS:-$(nproc)}

say() { echo "package-test: $*"; }

# User namespaces: newuidmap maps the ids that /etc/subuid and /etc/subgid give this user.
user=$(id -un)
for file in /etc/subuid /etc/subgid; do
    if ! grep -q "^$user:" "$file" 2>/dev/null; then
        say "giving $user the ids 100000 to 165535 in $file, for the chroot's user namespace"
        echo "$user:100000:65536" | as_root tee -a "$file" >/dev/null
    fi
done
if ! unshare --user --map-root-user true 2>/dev/null; then
    say "FAIL: this kernel gives no user namespace here (a plain chroot or a container?)" >&2
    exit 1
fi

# The chroot's tarball, one for each release and architecture.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
cache=${COLOUR_SEQUENCE_CHROOT_CACHE:-}
if [ -z "$cache" ]; then
    cache=/var/cache/colour-sequence/chroot
    if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
        cache=${XDG_CACHE_HOME:-$HOME/.cache}/colour-sequence/chroot
    fi
fi
mkdir -p "$cache"
# dpkg in the chroot does not sync each file it writes: the chroot is thrown away after.
options=(--variant=apt --arch="$arch" --dpkgopt=force-unsafe-io "$suite")
key=$(echo "${options[*]}" | sha256sum | cut -c 1-12)
tarball=$cache/$suite-$arch-$key.tar
(
    # One tarball for all: another run waits for this one's to be made.
    flock 9
    if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
        say "making the chroot $tarball (mmdebstrap ${options[*]})"
        mmdebstrap --quiet --format=tar "${options[@]}" "$tarball.new"
        mv "$tarball.new" "$tarball"
    fi
) 9>"$cache/.lock"
say "chroot: $tarball"

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The source package, from the tree as it is now.
"$src/packaging/debian/build.sh" "$out/source" --build=source --no-check-builddeps \
    >"$out/source.log" 2>&1 || { tail -n 30 "$out/source.log" >&2; say "FAIL: the source package" >&2; exit 1; }
dsc=$(echo "$out"/source/colour-sequence_*.dsc)
say "source package: $dsc"

# The build, with its tests, in the clean chroot.
start=$SECONDS
mkdir "$out/sbuild"
if ! DEB_BUILD_OPTIONS="parallel=$jobs" sbuild --chroot-mode=unshare --chroot="$tarball" \
    --dist="$suite" --arch="$arch" --build-dir="$out/sbuild" --nolog --no-run-lintian \
    --no-run-piuparts --no-run-autopkgtest --no-apt-upgrade --no-apt-distupgrade \
    "$dsc" >"$out/sbuild.log" 2>&1; then
    tail -n 60 "$out/sbuild.log" >&2
    say "FAIL: sbuild (the whole log: $out/sbuild.log)" >&2
    exit 1
fi
say "sbuild: built in the clean chroot in $((SECONDS - start)) s, $(grep -m1 -o '[0-9]*% tests passed.*' "$out/sbuild.log")"
# The clean build gives the same packages as `make package` on this machine, when that
# built the same source. When `make package` built them once, without the tests, and left
# the second build to this one (build/package/second-build-pending), this is the check that
# they are reproducible: the source package made again here, later, in another folder, must
# be build/package's, and the chroot's .debs, built in another folder at another time with
# the tests, must be the same set as build/package's and the same bytes.
host=$src/build/package
# The packages a .buildinfo says the build had, "NAME VERSION" a line, sorted by name.
installed_build_depends() {
    sed -n '/^Installed-Build-Depends:/,/^[^ ]/{/^ /{s/^ *//;s/,$//;s/ (= / /;s/)$//;p}}' "$1" | LC_ALL=C sort
}
pending=
[ -f "$host/second-build-pending" ] && pending=yes
if [ -n "$pending" ]; then
    for file in "$out"/source/*.dsc "$out"/source/*.tar.*; do
        if ! cmp "$file" "$host/${file##*/}"; then
            diffoscope --text - "$file" "$host/${file##*/}" || true
            say "FAIL: a second build of the source package gives another ${file##*/} than build/package's" >&2
            exit 1
        fi
        say "a second build gives the same ${file##*/} as build/package's"
    done
    debs() { (cd "$1" && ls -1 -- *.deb); }
    if [ "$(debs "$out/sbuild")" != "$(debs "$host")" ]; then
        say "FAIL: the chroot made $(debs "$out/sbuild" | tr '\n' ' ')but build/package holds $(debs "$host" | tr '\n' ' ')" >&2
        exit 1
    fi
fi
if [ -n "$pending" ] || cmp -s "$dsc" "$host/${dsc##*/}"; then
    for deb in "$out"/sbuild/*.deb; do
        if ! cmp "$deb" "$host/${deb##*/}"; then
            [ -n "$pending" ] && { diffoscope --text - "$deb" "$host/${deb##*/}" || true; }
            # Two builds from other headers or tools need not agree: name what each had.
            differing=$(join <(installed_build_depends "$out"/sbuild/*.buildinfo) \
                <(installed_build_depends "$host"/*.buildinfo) | awk '$2 != $3 {print "  " $1 ": " $2 " there, " $3 " here"}')
            if [ -n "$differing" ]; then
                say "the chroot and this machine built with other versions of these (apt-get upgrade here to match the mirror):" >&2
                echo "$differing" >&2
            fi
            say "FAIL: ${deb##*/} from the chroot is not $host/${deb##*/}" >&2
            exit 1
        fi
        say "the same ${deb##*/} as build/package's"
    done
    rm -f "$host/second-build-pending"
fi

# debian/tests on the package that the clean build made. The tarball's package lists are
# empty until apt-get update.
start=$SECONDS
status=0
autopkgtest --output-dir="$out/autopkgtest" --setup-commands='apt-get update' \
    "$dsc" "$out"/sbuild/*.deb -- unshare --tarball="$tarball" \
    >"$out/autopkgtest.log" 2>&1 || status=$?
sed -n '/@@@@@@ summary/,$p' "$out/autopkgtest.log"
if [ $status -ne 0 ]; then
    tail -n 60 "$out/autopkgtest.log" >&2
    say "FAIL: autopkgtest, status $status (the whole log: $out/autopkgtest.log)" >&2
    exit 1
fi
say "autopkgtest: passed in $((SECONDS - start)) s"
