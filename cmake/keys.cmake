# SPDX-License-Identifier: GPL-3.0-or-later
# The program's keys, from doc/keys.txt, laid out for each text that lists them:
#   colour_sequence_keys_text(LANGUAGE VAR)  columns for --help and the read-mes
#   colour_sequence_keys_man(LANGUAGE VAR)   .TP items for a manual page
# LANGUAGE is bg or en. Including this file also writes what the program and the Windows
# read-me take: ${PROJECT_BINARY_DIR}/keys/keystext.h, keys.bg.txt and keys.en.txt.

set(_keys_source ${PROJECT_SOURCE_DIR}/doc/keys.txt)
set(_keys_steps ${PROJECT_SOURCE_DIR}/ui/zoom/steps.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_keys_source} ${_keys_steps})

file(READ ${_keys_source} _keys_content)
if(_keys_content MATCHES ";")
    message(FATAL_ERROR "doc/keys.txt: a semicolon, which CMake would take for a list's end")
endif()
file(READ ${_keys_steps} _keys_steps_text)
if(NOT _keys_steps_text MATCHES "Steps = {([0-9, ]+)}")
    message(FATAL_ERROR "ui/zoom/steps.h: no zoom::Steps to name in the keys")
endif()
string(REPLACE "@ZOOM_STEPS@" "${CMAKE_MATCH_1}" _keys_content "${_keys_content}")

# One list a field, an entry a place in each.
set(_keys_fields key.bg key.en bg en)
foreach(_field IN LISTS _keys_fields)
    set(_keys_${_field})
endforeach()
set(_keys_next 0)
string(REPLACE "\n" ";" _keys_lines "${_keys_content}")
foreach(_line IN LISTS _keys_lines)
    if(_line STREQUAL "" OR _line MATCHES "^#")
        continue()
    endif()
    list(GET _keys_fields ${_keys_next} _field)
    if(NOT _line MATCHES "^${_field}: (.+)$")
        message(FATAL_ERROR "doc/keys.txt: '${_field}: ' expected, not: ${_line}")
    endif()
    list(APPEND _keys_${_field} "${CMAKE_MATCH_1}")
    math(EXPR _keys_next "(${_keys_next} + 1) % 4")
endforeach()
if(NOT _keys_next EQUAL 0)
    message(FATAL_ERROR "doc/keys.txt: the last entry lacks a line")
endif()
list(LENGTH _keys_key.bg _keys_count)
math(EXPR _keys_last "${_keys_count} - 1")

# The characters of UTF-8 text, as a terminal counts them: its bytes less those that
# continue a character (10xxxxxx).
function(_colour_sequence_width text var)
    string(HEX "${text}" _hex)
    string(REGEX MATCHALL ".." _bytes "${_hex}")
    list(FILTER _bytes EXCLUDE REGEX "^[89ab]")
    list(LENGTH _bytes _width)
    set(${var} ${_width} PARENT_SCOPE)
endfunction()

# The key two spaces in, what it does from the 20th column on, wrapped before the 79th; a
# key too long for its column has a line of its own.
function(colour_sequence_keys_text language var)
    set(_column 19)
    set(_width 78)
    string(REPEAT " " ${_column} _pad)
    set(_out "")
    foreach(_i RANGE ${_keys_last})
        list(GET _keys_key.${language} ${_i} _key)
        list(GET _keys_${language} ${_i} _what)
        _colour_sequence_width("  ${_key}" _used)
        if(_used LESS ${_column})
            math(EXPR _fill "${_column} - ${_used}")
            string(REPEAT " " ${_fill} _gap)
            set(_line "  ${_key}${_gap}")
        else()
            string(APPEND _out "  ${_key}\n")
            set(_line "${_pad}")
        endif()
        set(_used ${_column})
        set(_fresh TRUE)
        string(REPLACE " " ";" _words "${_what}")
        foreach(_word IN LISTS _words)
            _colour_sequence_width("${_word}" _w)
            math(EXPR _after "${_used} + 1 + ${_w}")
            if(_fresh)
                string(APPEND _line "${_word}")
                math(EXPR _used "${_used} + ${_w}")
                set(_fresh FALSE)
            elseif(_after GREATER ${_width})
                string(APPEND _out "${_line}\n")
                set(_line "${_pad}${_word}")
                math(EXPR _used "${_column} + ${_w}")
            else()
                string(APPEND _line " ${_word}")
                set(_used ${_after})
            endif()
        endforeach()
        string(APPEND _out "${_line}\n")
    endforeach()
    set(${var} "${_out}" PARENT_SCOPE)
endfunction()

# Text as troff reads it: its own escapes for the backslash, the minus and the typographic
# marks, so that man renders them alike in every locale.
function(_colour_sequence_troff text var)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REPLACE "−" "\\(mi" text "${text}")
    string(REPLACE "–" "\\(en" text "${text}")
    string(REPLACE "„" "\\(Bq" text "${text}")
    string(REPLACE "“" "\\(lq" text "${text}")
    string(REPLACE "”" "\\(rq" text "${text}")
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(colour_sequence_keys_man language var)
    set(_out "")
    foreach(_i RANGE ${_keys_last})
        list(GET _keys_key.${language} ${_i} _key)
        list(GET _keys_${language} ${_i} _what)
        _colour_sequence_troff("${_key}" _key)
        _colour_sequence_troff("${_what}" _what)
        string(APPEND _out ".TP\n.B ${_key}\n${_what}\n")
    endforeach()
    set(${var} "${_out}" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` only where it differs, so that what depends on it is not
# rebuilt at every configure.
function(colour_sequence_write_if_changed file content)
    file(WRITE ${file}.new "${content}")
    configure_file(${file}.new ${file} COPYONLY)
    file(REMOVE ${file}.new)
endfunction()

set(COLOUR_SEQUENCE_KEYS_DIR ${PROJECT_BINARY_DIR}/keys)
colour_sequence_keys_text(bg _keys_text_bg)
colour_sequence_keys_text(en _keys_text_en)
colour_sequence_write_if_changed(${COLOUR_SEQUENCE_KEYS_DIR}/keys.bg.txt "${_keys_text_bg}")
colour_sequence_write_if_changed(${COLOUR_SEQUENCE_KEYS_DIR}/keys.en.txt "${_keys_text_en}")
colour_sequence_write_if_changed(${COLOUR_SEQUENCE_KEYS_DIR}/keystext.h
"// Made from doc/keys.txt by cmake/keys.cmake: the keys as --help lists them.
#pragma once

namespace keystext {
inline constexpr char Bulgarian[] = R\"keys(${_keys_text_bg})keys\";
inline constexpr char English[] = R\"keys(${_keys_text_en})keys\";
} // namespace keystext
")
