# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration (desktop entry, icons, AppStream metainfo, manual page) and the
# Debian package that CPack makes from the installed tree.

# COLOUR_SEQUENCE_APP_ID, the reverse-DNS id, comes from the top-level CMakeLists.txt: the
# program gives it to Qt, and it names the desktop entry, the icons and the metainfo here.
if(NOT DEFINED COLOUR_SEQUENCE_APP_ID)
    message(FATAL_ERROR "COLOUR_SEQUENCE_APP_ID must be set before packaging/packaging.cmake")
endif()
set(COLOUR_SEQUENCE_HOMEPAGE "https://www.example.org/colour-sequence" CACHE STRING
    "The program's home page, without a trailing slash; the screenshot lies under it")
set(COLOUR_SEQUENCE_MAINTAINER "Colour Sequence developers <colour-sequence@example.org>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# The id must be usable as a desktop-file id and as an AppStream component id.
if(NOT COLOUR_SEQUENCE_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "COLOUR_SEQUENCE_APP_ID '${COLOUR_SEQUENCE_APP_ID}' is not a "
                        "reverse-DNS id such as org.example.ColourSequence")
endif()
if(NOT COLOUR_SEQUENCE_HOMEPAGE MATCHES "^https?://[^/]+(/.*[^/])?$")
    message(FATAL_ERROR "COLOUR_SEQUENCE_HOMEPAGE '${COLOUR_SEQUENCE_HOMEPAGE}' is not an "
                        "http(s) address without a trailing slash")
endif()

# Resolve all symbols at start-up, so that the relocations can be made read-only.
target_link_options(colour-sequence PRIVATE "LINKER:-z,now")
# qt_standard_project_setup() gives installed programs a run path for libraries beside
# them; the program installs none and finds Qt where the system keeps it.
set_target_properties(colour-sequence PROPERTIES INSTALL_RPATH "")

find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(COLOUR_SEQUENCE_DEBIAN_RELEASE 1)
set(COLOUR_SEQUENCE_DEBIAN_VERSION "${PROJECT_VERSION}-${COLOUR_SEQUENCE_DEBIAN_RELEASE}")

set(_generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/resources/colour-sequence.desktop.in
    ${_generated}/${COLOUR_SEQUENCE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/colour-sequence.metainfo.xml.in
    ${_generated}/${COLOUR_SEQUENCE_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${_generated}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
    ${_generated}/changelog.Debian @ONLY)

# Debian wants the manual page and the changelog compressed with gzip -9n: no name and
# no time stamp in the header, so that the package is the same on every build.
function(colour_sequence_gzip source output)
    get_filename_component(_name ${output} NAME_WLE)
    set(_copy ${_generated}/gzip/${_name})
    file(MAKE_DIRECTORY ${_generated}/gzip)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_copy}
        COMMAND ${GZIP_EXECUTABLE} -9nf ${_copy}
        COMMAND ${CMAKE_COMMAND} -E rename ${_copy}.gz ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${_name}"
        VERBATIM)
endfunction()
colour_sequence_gzip(${PROJECT_SOURCE_DIR}/doc/colour-sequence.1
    ${_generated}/colour-sequence.1.gz)
colour_sequence_gzip(${_generated}/changelog.Debian ${_generated}/changelog.Debian.gz)
add_custom_target(colour-sequence-docs ALL
    DEPENDS ${_generated}/colour-sequence.1.gz ${_generated}/changelog.Debian.gz)

# ---- Installed files ----

install(FILES ${_generated}/${COLOUR_SEQUENCE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_generated}/${COLOUR_SEQUENCE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(_icons ${PROJECT_SOURCE_DIR}/resources/icons)
foreach(size IN ITEMS 32 48 64 128 256)
    install(FILES ${_icons}/colour-sequence-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${COLOUR_SEQUENCE_APP_ID}.png)
endforeach()
install(FILES ${_icons}/colour-sequence.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${COLOUR_SEQUENCE_APP_ID}.svg)

install(FILES ${_generated}/colour-sequence.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_generated}/copyright ${_generated}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/colour-sequence)

# ---- The Debian package: cpack -G DEB ----

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME colour-sequence)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Colour Sequence developers")
set(CPACK_PACKAGE_CONTACT "${COLOUR_SEQUENCE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${COLOUR_SEQUENCE_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colouring exercise: continue a logical sequence of colours")
# CPack puts the summary first and indents the rest as Debian's extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A short exercise for schoolchildren that brings painting and computing
together. The window shows three rows of six round cells; the first four
cells of each row are coloured in a repeating pattern, and the pupil colours
the last two so that the row goes on by the same rule.

There are five pattern variants and a palette of seven colours. One button
checks the rows and says whether they are right, another erases the pupil's
colouring. The exercise works with the mouse or with the keyboard alone.
The program's texts are in Bulgarian.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${COLOUR_SEQUENCE_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${COLOUR_SEQUENCE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${COLOUR_SEQUENCE_HOMEPAGE}")
# dpkg-shlibdeps adds the libraries; the rest (the font the window asks for, Qt's own
# Bulgarian texts) is packaging/runtime-depends.txt, which scripts/install-deps.sh reads too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(_runtime_depends_file ${PROJECT_SOURCE_DIR}/packaging/runtime-depends.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_runtime_depends_file})
file(STRINGS ${_runtime_depends_file} _runtime_depends REGEX "^[a-z0-9]")
list(TRANSFORM _runtime_depends REPLACE "[ \t]*:.*" "")
list(JOIN _runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# What it is better with: packaging/runtime-recommends.txt.
set(_runtime_recommends_file ${PROJECT_SOURCE_DIR}/packaging/runtime-recommends.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_runtime_recommends_file})
file(STRINGS ${_runtime_recommends_file} _runtime_recommends REGEX "^[a-z0-9]")
list(TRANSFORM _runtime_recommends REPLACE "[ \t]*:.*" "")
list(JOIN _runtime_recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# cpack makes the folders above the installed files (usr/, usr/share/, ...) itself; without
# this they would get the caller's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Where the Debian package installs; a plain `cmake --install` keeps CMAKE_INSTALL_PREFIX.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
