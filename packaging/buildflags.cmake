# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's build flags, as dpkg-buildflags gives them to the Debian package's build (dh):
# optimisation, hardening (stack protector, fortify, relro) and the build folder mapped out
# of what the compiler writes down. The `release` preset takes them, so that what `make run`
# and the benchmarks build is what the package ships. Like dh, it appends CPPFLAGS to the
# compiler's flags, which CMake does not read, and leaves CMAKE_BUILD_TYPE's own flags out
# (the preset's build type is None).
find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags REQUIRED)
function(colour_sequence_buildflag name out)
    # dpkg-buildflags maps the folder it runs in to "." (-ffile-prefix-map), as dh runs it
    # in the source tree.
    execute_process(COMMAND ${DPKG_BUILDFLAGS_EXECUTABLE} --get ${name}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE _value OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${_value}" PARENT_SCOPE)
endfunction()
colour_sequence_buildflag(CXXFLAGS _cxxflags)
colour_sequence_buildflag(CPPFLAGS _cppflags)
colour_sequence_buildflag(LDFLAGS _ldflags)
set(CMAKE_CXX_FLAGS "${_cxxflags} ${_cppflags}")
set(CMAKE_EXE_LINKER_FLAGS "${_ldflags}")
set(CMAKE_SHARED_LINKER_FLAGS "${_ldflags}")
set(CMAKE_MODULE_LINKER_FLAGS "${_ldflags}")
message(STATUS "dpkg-buildflags: CXXFLAGS ${CMAKE_CXX_FLAGS}; LDFLAGS ${_ldflags}")
