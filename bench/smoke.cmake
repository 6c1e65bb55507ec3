# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each benchmark for a moment to see that it still runs: it must exit with status 0
# and print its report. Nothing here looks at how long anything took.
#   cmake -DPYTHON=... -DSTARTUP=startup.py -DSTARTUP_PROBE=... -DRESPONSE_BENCH=...
#         -DINTERACTION=interaction.py -DINTERACTION_PROBE=... -P smoke.cmake

foreach(var PYTHON STARTUP STARTUP_PROBE RESPONSE_BENCH INTERACTION INTERACTION_PROBE)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

function(run_and_expect what)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;EXPECT")
    execute_process(COMMAND ${arg_COMMAND}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT 20)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
    endif()
    foreach(expected IN LISTS arg_EXPECT)
        if(NOT out MATCHES "${expected}")
            message(FATAL_ERROR "${what} printed no line matching '${expected}':\n${out}\n${err}")
        endif()
    endforeach()
    message(STATUS "${what}: ran")
endfunction()

# One pair of start-ups on the offscreen platform, each with its session bus: the probe
# has to see the first frame of both windows, and the driver has to read both reports.
run_and_expect("startup.py"
    COMMAND ${PYTHON} ${STARTUP} --platform offscreen --pairs 1 ${STARTUP_PROBE}
    EXPECT "floor +[0-9.]+ ms +[0-9.]+ MiB"
           "program +[0-9.]+ ms +[0-9.]+ x +[0-9.]+ MiB +[0-9.]+ x")

# Every action once, each of them after its check that it repaints what it changes.
run_and_expect("response-bench"
    COMMAND ${RESPONSE_BENCH} --benchmark_repetitions=1 --benchmark_min_time=0.0001
    EXPECT "ChooseVariant" "PickColour" "ColourCell" "Check" "Clear")

# The real window on an Xvfb of its own with openbox at 1024 x 768: each action pressed once
# through XTest, and two cycles of each memory measurement.
run_and_expect("interaction.py"
    COMMAND ${PYTHON} ${INTERACTION} --smoke --probe ${INTERACTION_PROBE}
    EXPECT "start-up to the settled first frame"
           "100 % +F2 +[0-9.]+ +[0-9.]+"
           "resident .* MiB .* heap")
