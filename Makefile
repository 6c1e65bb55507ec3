# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over the CMake presets; the build itself lives in CMakeLists.txt.
JOBS ?= $(shell nproc)
# cmake --build runs make again below this one; without this every folder it enters
# would be announced twice ("Entering directory", "Leaving directory").
MAKEFLAGS += --no-print-directory

.PHONY: all lint test asan memcheck run release bench package package-test screenshot windows \
	windows-test windows-uia-test web web-test web-bench dist clean

all: test

# clang-format, shellcheck and the layering check over the whole tree (scripts/lint.sh).
lint:
	scripts/install-deps.sh lint
	scripts/lint.sh

test:
	scripts/install-deps.sh test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

# The suite again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
asan:
	scripts/install-deps.sh test
	JOBS=$(JOBS) scripts/asan-test.sh

# valgrind's memcheck over a random session of the real window on a virtual display. The
# session is build/dev's random_session_test (Debug, no sanitizers), which `make test` has
# built: the same tree, brought up to date, not another build of it.
memcheck:
	scripts/install-deps.sh memcheck
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target random_session_test
	scripts/valgrind-window.sh build/dev/tests/random_session_test

# The program alone, as `make run` starts it.
release:
	scripts/install-deps.sh run
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target colour-sequence

run: release
	build/release/colour-sequence

# Start-up against a window that shows a line of text, and each pupil action's response time.
bench:
	scripts/install-deps.sh bench
	JOBS=$(JOBS) bench/run-all.sh

# The Debian source and binary packages, built from debian/ by dpkg-buildpackage with the
# tests (build/package), checked by the validators and lintian, and built a second time
# elsewhere, without the tests, to see that they come out the same.
# With PACKAGE_SECOND_BUILD=package-test (as .ci/run) they are built here once, without the
# tests, and checked; the tests and the second build are then `make package-test`'s: its
# build in the clean chroot runs the tests and must give the same packages, byte for byte
# (build/package/second-build-pending says so until it has).
PACKAGE_SECOND_BUILD ?= here
package:
	scripts/install-deps.sh package
ifeq ($(PACKAGE_SECOND_BUILD),package-test)
	DEB_BUILD_OPTIONS="nocheck $$DEB_BUILD_OPTIONS" JOBS=$(JOBS) \
	    packaging/debian/build.sh build/package -Pnocheck
	packaging/debian/check.sh build/package
	echo "built once, without its tests: make package-test must give the same packages" \
	    >build/package/second-build-pending
else ifeq ($(PACKAGE_SECOND_BUILD),here)
	JOBS=$(JOBS) packaging/debian/build.sh build/package
	packaging/debian/check.sh build/package
	JOBS=$(JOBS) scripts/check-reproducible.sh package build/package
else
	$(error PACKAGE_SECOND_BUILD is here or package-test, not $(PACKAGE_SECOND_BUILD))
endif

# The source package built in a clean chroot (sbuild), with the tests, and debian/tests run
# on what it built (autopkgtest); both in user namespaces, so on a machine that allows them.
# Its .debs must be build/package's when that is a build of the same source; when
# build/package was made with PACKAGE_SECOND_BUILD=package-test, it must be, and they must.
package-test:
	scripts/install-deps.sh package-test
	JOBS=$(JOBS) packaging/debian/clean-room-test.sh build/package-test

# Refreshes the README's picture of the window after a right answer.
screenshot: release
	scripts/install-deps.sh shots
	tools/screenshot.sh build/release/colour-sequence build/screenshots
	cp build/screenshots/right.png doc/screenshot.png

# The Windows program, cross-built with MinGW-w64 against a Qt for Windows that the first
# run builds once per machine: build/windows/colour-sequence-*-windows-x64.zip, -setup.exe,
# -x64.msi and -windows-source.zip, each built a second time elsewhere to see that it comes
# out the same; then both installers tried under Wine on a virtual display.
windows:
	scripts/install-deps.sh windows
	scripts/install-deps.sh shots
	JOBS=$(JOBS) packaging/windows/package.sh build/windows
	JOBS=$(JOBS) scripts/check-reproducible.sh windows build/windows
	version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/program/CMakeCache.txt) && \
	    packaging/windows/installer-check.sh build/windows/colour-sequence-$$version-setup.exe \
	        build/windows/colour-sequence-$$version-x64.msi build/windows/installer-check

# The suite built for Windows, run under Wine with no display.
windows-test:
	scripts/install-deps.sh windows
	JOBS=$(JOBS) packaging/windows/test.sh build/windows/suite

# What a screen reader on Windows gets: the zip's program under Wine on a virtual display,
# with a recording uiautomationcore.dll, played from the keyboard. The zip is made afresh
# (as `make windows` makes it) unless UIA_ZIP names one to check as it is.
UIA_ZIP ?=
windows-uia-test:
	scripts/install-deps.sh windows-uia
ifeq ($(UIA_ZIP),)
	JOBS=$(JOBS) packaging/windows/package.sh build/windows
	packaging/windows/uia-check.sh build/windows/colour-sequence-*-windows-x64.zip build/windows/uia
else
	packaging/windows/uia-check.sh $(UIA_ZIP) build/windows/uia
endif

# The exercise for the browser: build/web/site/ (with .br and .gz of each file),
# build/web/colour-sequence.html (one file, the WebAssembly inside) and the site's zip,
# each built a second time from a copy of the source elsewhere to see they come out the same.
web:
	scripts/install-deps.sh web
	JOBS=$(JOBS) web/build.py build/web --with-tests
	JOBS=$(JOBS) scripts/check-reproducible.sh web build/web

# The model's suite in WebAssembly under node, then the page played in chromium and firefox-esr.
# It builds the page as `make web` does, without the second build that compares; when
# build/web is already `make web`'s build of the same inputs (the same source tree, tools
# and options), it tests that as it is.
web-test:
	scripts/install-deps.sh web-test
	JOBS=$(JOBS) web/build.py build/web --with-tests --if-changed
	web/test/run.sh build/web

# The page's size, its load over a slow line and each action's time to paint.
web-bench:
	scripts/install-deps.sh web-test
	JOBS=$(JOBS) web/build.py build/web
	bench/web-bench.sh build/web

# The release in build/dist/: the Debian source and binary packages, the Windows zip,
# installers and source zip, the web zip and single page, the release notes from NEWS, and
# SHA256SUMS. It builds, through the targets above, whatever is missing or from another
# commit; after them (as in .ci/run) it only gathers and checks. Needs a committed tree.
dist:
	scripts/install-deps.sh dist
	JOBS=$(JOBS) scripts/dist.sh build/dist

clean:
	rm -rf build
