# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over the CMake presets; the build itself lives in CMakeLists.txt.
JOBS ?= $(shell nproc)

.PHONY: all test asan run release bench package screenshot clean

all: test

test:
	scripts/install-deps.sh test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

# The suite again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
asan:
	scripts/install-deps.sh test
	scripts/asan-test.sh

release:
	scripts/install-deps.sh run
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: release
	build/release/colour-sequence

# Start-up against a bare Qt window, and each pupil action's response time.
bench:
	scripts/install-deps.sh test
	JOBS=$(JOBS) bench/run-all.sh

# The Debian package, checked with the desktop validators and lintian.
package: release
	scripts/install-deps.sh test
	cd build/release && cpack -G DEB
	scripts/check-package.sh build/release

# Refreshes the README's picture of the window after a right answer.
screenshot: release
	scripts/install-deps.sh shots
	scripts/screenshot.sh build/release/colour-sequence build/screenshots
	cp build/screenshots/right.png doc/screenshot.png

clean:
	rm -rf build
