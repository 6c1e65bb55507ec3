# SPDX-License-Identifier: GPL-3.0-or-later
# What the build installs for the desktop, and the Debian package made from it, checked by
# scripts/check-package.sh. It installs into a temporary root and packs in a temporary
# folder; the package is made from a private Release build, which leaves this build as it is.
set(_check_package ${PROJECT_SOURCE_DIR}/scripts/check-package.sh)
set(_check_environment "CMAKE=${CMAKE_COMMAND}" "CPACK=${CMAKE_CPACK_COMMAND}")

# Desktop entry, metainfo, icons and manual page as installed: a few seconds.
add_test(NAME desktop_files_test
    COMMAND bash ${_check_package} --no-deb ${PROJECT_BINARY_DIR})
# A private Release build of the same source (some seconds), its installed files, then
# the .deb, its contents and lintian.
add_test(NAME debian_package_test
    COMMAND bash ${_check_package} --release-copy ${PROJECT_BINARY_DIR})

set_tests_properties(desktop_files_test PROPERTIES
    LABELS desktop
    TIMEOUT 120
    ENVIRONMENT "${_check_environment}")
set_tests_properties(debian_package_test PROPERTIES
    LABELS package
    TIMEOUT 300
    ENVIRONMENT "${_check_environment}")
