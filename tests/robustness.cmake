# SPDX-License-Identifier: GPL-3.0-or-later
# Robustness tests of the real window: long random sessions against a reference
# exercise, and a doubled screen scale. valgrind's memcheck runs the random session too,
# outside the suite: scripts/valgrind-window.sh (make memcheck).

function(add_robustness_test name)
    cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
    add_executable(${name} robustness/${name}.cpp robustness/pupil.h
        robustness/referenceexercise.h)
    target_include_directories(${name} PRIVATE robustness)
    target_link_libraries(${name} PRIVATE colour-sequence-ui Qt6::Test)
    target_compile_definitions(${name} PRIVATE
        COLOUR_SEQUENCE_TASK_TEXT="${PROJECT_SOURCE_DIR}/resources/task.txt")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
        LABELS robustness)
endfunction()

add_robustness_test(random_session_test)
add_robustness_test(hidpi_test ENVIRONMENT QT_SCALE_FACTOR=2)
