# SPDX-License-Identifier: GPL-3.0-or-later
# Robustness tests of the real window: long random sessions against a reference
# exercise, a doubled screen scale, and memcheck over a scripted session.

function(add_robustness_test name)
    cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
    add_executable(${name} robustness/${name}.cpp pupil.h referenceexercise.h)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE colour-sequence-ui Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=120000;${ARG_ENVIRONMENT}"
        LABELS robustness
        TIMEOUT 240)
endfunction()

add_robustness_test(random_session_test)
add_robustness_test(hidpi_test ENVIRONMENT QT_SCALE_FACTOR=2)

# memcheck over a short random session on a virtual X display; not in a sanitized
# build, whose binaries valgrind cannot run.
if(NOT COLOUR_SEQUENCE_SANITIZED)
    find_program(VALGRIND_PROGRAM valgrind)
    find_program(XVFB_RUN_PROGRAM xvfb-run)
    if(VALGRIND_PROGRAM AND XVFB_RUN_PROGRAM)
        add_test(NAME valgrind_window
            COMMAND ${PROJECT_SOURCE_DIR}/scripts/valgrind-window.sh
                    $<TARGET_FILE:random_session_test>)
        set_tests_properties(valgrind_window PROPERTIES
            LABELS "robustness;valgrind"
            TIMEOUT 300)
    else()
        message(STATUS "valgrind or xvfb-run not found: no valgrind_window test")
    endif()
endif()
