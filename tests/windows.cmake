# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's checks of the program itself, in place of Linux ones:
# - no_display_test is not built: a Windows program always has a desktop to open its
#   window on; there is no DISPLAY to be missing.
# - desktop_files_test is not built: the desktop entry, the AppStream metainfo and the
#   manual page are not part of the Windows program.
# - opens_centred_test is not built: it asks an X server where the window opened.
#   layout_test checks the centring in the window, under Wine too.
# - options_shown_test is not built: it looks at what the options and the desktop entry's
#   launchers open on an X server under an X11 window manager. zoom_test checks the zoom
#   and full screen in the window, under Wine too.
# - command_line_test runs as on Linux, on colour-sequence.exe under Wine: --help and
#   --version on a redirected stdout (in UTF-8), the one-line mistakes on stderr, Qt's
#   options, and Qt's reason when the platform plugin does not exist, in English and
#   Bulgarian; gettext's reading of LANGUAGE and the locale is Linux's alone.
# console_test, below, is the Windows suite's own.
# The Windows program runs through the cross-compiling emulator (Wine), from a small
# launcher, as the test script takes the program as one word.
set(_launcher ${CMAKE_CURRENT_BINARY_DIR}/colour-sequence-launcher)
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" _emulator)
file(GENERATE OUTPUT ${_launcher}
    CONTENT "#!/bin/sh\nexec \"${_emulator}\" \"$<TARGET_FILE:colour-sequence>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
add_test(NAME command_line_test
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=windows
            ${CMAKE_CURRENT_SOURCE_DIR}/commandline/command_line_test.sh
            ${_launcher} ${PROJECT_VERSION} windows)
set_tests_properties(command_line_test PROPERTIES TIMEOUT 90)

# Where --help, --version and the mistakes go from a console: a pipe, a file, the console
# itself, and never a second place or a box. The check has a console of its own, on a
# terminal (Wine gives a program started on a terminal its console), in each language.
add_executable(console_test commandline/console_test_win.cpp)
target_link_options(console_test PRIVATE -municode)
foreach(language English Bulgarian)
    if(language STREQUAL "Bulgarian")
        set(_lang bg_BG.UTF-8)
    else()
        set(_lang C.UTF-8)
    endif()
    add_test(NAME console_test_${language}
        COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANGUAGE
                LANG=${_lang}
                ${CMAKE_CURRENT_SOURCE_DIR}/commandline/on_a_terminal.sh
                ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:console_test>
                $<TARGET_FILE:colour-sequence> ${language})
    set_tests_properties(console_test_${language} PROPERTIES TIMEOUT 120)
endforeach()
