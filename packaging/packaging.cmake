# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: the desktop entry, icons, AppStream metainfo and manual page. The
# Debian package is built from debian/ by dpkg-buildpackage (packaging/debian/build.sh).

# COLOUR_SEQUENCE_APP_ID, the reverse-DNS id, comes from the top-level CMakeLists.txt: the
# program gives it to Qt, and it names the desktop entry, the icons and the metainfo here.
if(NOT DEFINED COLOUR_SEQUENCE_APP_ID)
    message(FATAL_ERROR "COLOUR_SEQUENCE_APP_ID must be set before packaging/packaging.cmake")
endif()

# The id must be usable as a desktop-file id and as an AppStream component id.
if(NOT COLOUR_SEQUENCE_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "COLOUR_SEQUENCE_APP_ID '${COLOUR_SEQUENCE_APP_ID}' is not a "
                        "reverse-DNS id such as org.example.ColourSequence")
endif()
if(NOT COLOUR_SEQUENCE_HOMEPAGE STREQUAL "" AND
   NOT COLOUR_SEQUENCE_HOMEPAGE MATCHES "^https?://[^/]+(/.*[^/])?$")
    message(FATAL_ERROR "COLOUR_SEQUENCE_HOMEPAGE '${COLOUR_SEQUENCE_HOMEPAGE}' is not an "
                        "http(s) address without a trailing slash")
endif()

# Resolve all symbols at start-up, so that the relocations can be made read-only.
target_link_options(colour-sequence PRIVATE "LINKER:-z,now")
# qt_standard_project_setup() gives installed programs a run path for libraries beside
# them; the program installs none and finds Qt where the system keeps it.
set_target_properties(colour-sequence PROPERTIES INSTALL_RPATH "")

find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(_generated ${PROJECT_BINARY_DIR}/packaging)
# The metainfo's home page and screenshot, where a home page is named, and its releases,
# from NEWS.
if(COLOUR_SEQUENCE_HOMEPAGE STREQUAL "")
    set(METAINFO_HOMEPAGE "")
    set(METAINFO_SCREENSHOTS "")
else()
    set(METAINFO_HOMEPAGE "  <url type=\"homepage\">${COLOUR_SEQUENCE_HOMEPAGE}</url>\n")
    set(METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>Three rows of cells, the colour palette and the five variants</caption>
      <caption xml:lang=\"bg\">Трите реда кръгове, палитрата и петте варианта</caption>
      <image>${COLOUR_SEQUENCE_HOMEPAGE}/screenshot.png</image>
    </screenshot>
  </screenshots>
")
endif()
include(${PROJECT_SOURCE_DIR}/cmake/news.cmake)
colour_sequence_news_releases(METAINFO_RELEASES)
# The program's names and launchers (names.txt), as NAMES_<KEY> for the templates.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/names.txt _names ENCODING UTF-8 REGEX "^[A-Z_]+=")
foreach(_line IN LISTS _names)
    string(FIND "${_line}" "=" _at)
    string(SUBSTRING "${_line}" 0 ${_at} _key)
    math(EXPR _at "${_at} + 1")
    string(SUBSTRING "${_line}" ${_at} -1 NAMES_${_key})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/names.txt)
configure_file(${PROJECT_SOURCE_DIR}/resources/colour-sequence.desktop.in
    ${_generated}/${COLOUR_SEQUENCE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/colour-sequence.metainfo.xml.in
    ${_generated}/${COLOUR_SEQUENCE_APP_ID}.metainfo.xml @ONLY)

# Debian wants the manual page compressed with gzip -9n: no name and no time stamp in the
# header, so that the package is the same on every build.
function(colour_sequence_gzip source output)
    # The copy is named after the source, which is one of its own for each output.
    get_filename_component(_name ${source} NAME)
    get_filename_component(_folder ${output} DIRECTORY)
    set(_copy ${_generated}/gzip/${_name})
    file(MAKE_DIRECTORY ${_generated}/gzip ${_folder})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_copy}
        COMMAND ${GZIP_EXECUTABLE} -9nf ${_copy}
        COMMAND ${CMAKE_COMMAND} -E rename ${_copy}.gz ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${_name}"
        VERBATIM)
endfunction()
# The manual pages, English and Bulgarian, and the Bulgarian read-me, each with the keys'
# one text (cmake/keys.cmake). `man -l build/release/doc/colour-sequence.1` reads one
# from a build.
set(_doc ${PROJECT_BINARY_DIR}/doc)
colour_sequence_keys_man(en KEYS)
configure_file(${PROJECT_SOURCE_DIR}/doc/colour-sequence.1.in ${_doc}/colour-sequence.1 @ONLY)
colour_sequence_keys_man(bg KEYS)
configure_file(${PROJECT_SOURCE_DIR}/doc/colour-sequence.bg.1.in ${_doc}/colour-sequence.bg.1
    @ONLY)
colour_sequence_keys_text(bg KEYS)
configure_file(${PROJECT_SOURCE_DIR}/doc/README.bg.in ${_doc}/README.bg @ONLY)
colour_sequence_gzip(${_doc}/colour-sequence.1 ${_generated}/colour-sequence.1.gz)
colour_sequence_gzip(${_doc}/colour-sequence.bg.1 ${_generated}/bg/colour-sequence.1.gz)
add_custom_target(colour-sequence-docs ALL
    DEPENDS ${_generated}/colour-sequence.1.gz ${_generated}/bg/colour-sequence.1.gz)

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
install(FILES ${_generated}/bg/colour-sequence.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/bg/man1)
install(FILES ${_doc}/README.bg DESTINATION ${CMAKE_INSTALL_DOCDIR})
