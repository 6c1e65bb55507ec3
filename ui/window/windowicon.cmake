# SPDX-License-Identifier: GPL-3.0-or-later
# The window icon (windowicon.cpp) is built from a table of its pixels, which a small
# tool makes from the committed PNG at build time, so the two cannot drift apart.
set(windowicon_png ${PROJECT_SOURCE_DIR}/resources/icons/colour-sequence-32.png)
set(windowicon_table ${CMAKE_CURRENT_BINARY_DIR}/windowicon_pixels.h)

add_executable(windowicon-table ${CMAKE_CURRENT_LIST_DIR}/windowicon_table.cpp)
target_link_libraries(windowicon-table PRIVATE Qt6::Gui)
set_target_properties(windowicon-table PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

add_custom_command(OUTPUT ${windowicon_table}
    COMMAND windowicon-table ${windowicon_png} ${windowicon_table}
    DEPENDS windowicon-table ${windowicon_png}
    COMMENT "Making the window icon's pixel table"
    VERBATIM)

target_sources(colour-sequence-ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/windowicon.cpp ${CMAKE_CURRENT_LIST_DIR}/windowicon.h
    ${windowicon_table})
target_include_directories(colour-sequence-ui PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
