# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry, metainfo, icons and manual page as this build installs them, checked
# by the validators (a second or so). The Debian package itself is checked by
# `make package`, which builds it apart from the tests.
add_test(NAME desktop_files_test
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-package.sh --no-deb ${PROJECT_BINARY_DIR})
set_tests_properties(desktop_files_test PROPERTIES
    LABELS desktop
    TIMEOUT 60)
