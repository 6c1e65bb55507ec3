# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged tree just before it is packed (CPACK_PRE_BUILD_SCRIPTS).
set(_stage "${CPACK_TEMPORARY_DIRECTORY}")
set(_program "${_stage}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_COLOUR_SEQUENCE_PROGRAM}")
if(NOT EXISTS "${_program}")
    message(FATAL_ERROR "The staged tree has no ${_program}")
endif()

# CPACK_STRIP_FILES has stripped the symbols; what the compilers note in .comment goes
# too, as in Debian's own packages.
if(CPACK_COLOUR_SEQUENCE_STRIP)
    execute_process(
        COMMAND "${CPACK_COLOUR_SEQUENCE_STRIP}" --remove-section=.comment --remove-section=.note
                "${_program}"
        RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "Stripping ${_program} failed: ${_result}")
    endif()
endif()

# cpack makes the folders above the installed files (usr/, usr/share/, ...) with the
# caller's umask; every folder in the package is 0755 whatever that umask is.
file(GLOB_RECURSE _folders LIST_DIRECTORIES true "${_stage}/*")
foreach(_path IN LISTS _folders)
    if(IS_DIRECTORY "${_path}" AND NOT IS_SYMLINK "${_path}")
        file(CHMOD "${_path}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
