# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: a GUI program (no console window), with its icon and a version
# resource that Explorer shows. The zip and the installer are made around the built
# program by packaging/windows/package.sh.

set_target_properties(colour-sequence PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME colour-sequence)

# The icon: 16, 32, 48 and 256 px, rendered from the SVG at build time.
find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED)
find_program(ICOTOOL_EXECUTABLE icotool REQUIRED)
set(_windows ${PROJECT_BINARY_DIR}/packaging/windows)
set(_svg ${PROJECT_SOURCE_DIR}/resources/icons/colour-sequence.svg)
set(_ico ${_windows}/colour-sequence.ico)
set(_pngs)
set(_render)
foreach(size IN ITEMS 16 32 48 256)
    list(APPEND _pngs ${_windows}/icon-${size}.png)
    list(APPEND _render COMMAND ${RSVG_CONVERT_EXECUTABLE} --width ${size} --height ${size}
                                --format png --output ${_windows}/icon-${size}.png ${_svg})
endforeach()
add_custom_command(OUTPUT ${_ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_windows}
    ${_render}
    # The 256 px image is kept as PNG, as Windows expects of that size.
    COMMAND ${ICOTOOL_EXECUTABLE} --create --output ${_ico}
            ${_windows}/icon-16.png ${_windows}/icon-32.png ${_windows}/icon-48.png
            --raw ${_windows}/icon-256.png
    DEPENDS ${_svg}
    COMMENT "Making the Windows icon from the SVG"
    VERBATIM)

# Windows' four-part version numbers: 1.0.0 becomes 1,0,0,0 and 1.0.0.0.
set(COLOUR_SEQUENCE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(COLOUR_SEQUENCE_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(COLOUR_SEQUENCE_ICO ${_ico})
configure_file(${CMAKE_CURRENT_LIST_DIR}/colour-sequence.rc.in ${_windows}/colour-sequence.rc @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/colour-sequence.manifest.in
    ${_windows}/colour-sequence.manifest @ONLY)
target_sources(colour-sequence PRIVATE ${_windows}/colour-sequence.rc)
set_source_files_properties(${_windows}/colour-sequence.rc PROPERTIES
    OBJECT_DEPENDS "${_ico};${_windows}/colour-sequence.manifest")
