# The Windows programs, built for a Windows target (normally the MinGW-w64
# cross build that the Linux build runs): the engine, the native window
# program, the engine's unit tests, the helpers of the window checks and the
# driver of its benchmark.
# No Qt.
enable_language(C RC)
add_subdirectory(src)
add_subdirectory(benchmarks/windows)

if(MITOKA_BUILD_TESTS)
    enable_testing()
    # GoogleTest built for the target from its sources (Debian: googletest).
    set(MITOKA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
    if(EXISTS ${MITOKA_GOOGLETEST_SOURCE}/CMakeLists.txt)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        add_subdirectory(${MITOKA_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
        include(cmake/mitoka_gtest.cmake)
        add_subdirectory(tests/support)
        add_subdirectory(tests/core)
    else()
        message(WARNING "No GoogleTest sources in ${MITOKA_GOOGLETEST_SOURCE}: the unit tests are not built")
    endif()
    add_subdirectory(tests/windows)
endif()
