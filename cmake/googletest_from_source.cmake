# GoogleTest compiled from its sources (Debian: googletest) for a cross
# build, which cannot link the build machine's libraries, and the engine's
# unit tests over it. The normal build reads the same path to tell whether
# the cross builds will have those tests (see cmake/test_skips.cmake).
set(MITOKA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")

#   mitoka_engine_tests_from_source([NO_THREADS])
# NO_THREADS: for a platform without threads (WebAssembly).
function(mitoka_engine_tests_from_source)
    cmake_parse_arguments(PARSE_ARGV 0 arg "NO_THREADS" "" "")
    if(NOT EXISTS ${MITOKA_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(STATUS "No GoogleTest sources in ${MITOKA_GOOGLETEST_SOURCE}: the unit tests are not built")
        return()
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    if(arg_NO_THREADS)
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    endif()
    add_subdirectory(${MITOKA_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    include(${PROJECT_SOURCE_DIR}/cmake/mitoka_gtest.cmake)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_BINARY_DIR}/tests/support)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/core ${PROJECT_BINARY_DIR}/tests/core)
endfunction()
