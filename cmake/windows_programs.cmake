# The Windows programs, built for a Windows target (normally the MinGW-w64
# cross build that the Linux build runs): the engine, the native window
# program, the engine's unit tests and the helpers of the window checks.
# No Qt.
enable_language(C RC)
add_subdirectory(src)

if(MITOKA_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/windows)
    # GoogleTest built for the target from its sources (Debian: googletest).
    set(MITOKA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
    if(NOT EXISTS ${MITOKA_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(WARNING "No GoogleTest sources in ${MITOKA_GOOGLETEST_SOURCE}: the unit tests are not built")
        return()
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${MITOKA_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
    include(cmake/mitoka_gtest.cmake)
    add_subdirectory(tests/support)
    add_subdirectory(tests/core)
endif()
