# Builds the project again for another platform, as a project of its own in
# `binary_dir`, configured with an initial cache of its settings (a toolchain
# and the front end; cmake/web_build.cmake, cmake/windows_build.cmake) and
# any further cache entries.
#   mitoka_cross_build(target BINARY_DIR dir SETTINGS file [CACHE_ARGS -Dname:TYPE=value...])
include(ExternalProject)

function(mitoka_cross_build target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BINARY_DIR;SETTINGS" "CACHE_ARGS")
    ExternalProject_Add(${target}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${arg_BINARY_DIR}
        CMAKE_GENERATOR ${CMAKE_GENERATOR}
        CMAKE_ARGS -C ${arg_SETTINGS}
        CMAKE_CACHE_ARGS
            -DMITOKA_BUILD_TESTS:BOOL=${MITOKA_BUILD_TESTS}
            -DMITOKA_GOOGLETEST_SOURCE:PATH=${MITOKA_GOOGLETEST_SOURCE}
            ${arg_CACHE_ARGS}
        INSTALL_COMMAND ""
        # The inner build knows its own dependencies; a build with nothing to
        # do costs little.
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD ON)
endfunction()
