# SPDX-License-Identifier: GPL-3.0-or-later
# Robustness tests of the real window: long random sessions against a reference
# exercise, and a doubled screen scale. valgrind's memcheck runs the random session too,
# outside the suite: scripts/valgrind-window.sh (make memcheck).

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
