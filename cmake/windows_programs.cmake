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
    mitoka_engine_tests_from_source()
    add_subdirectory(tests/windows)
endif()
