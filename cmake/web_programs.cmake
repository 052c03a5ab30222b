# The web page, built for WebAssembly (cmake/wasm32-wasi.cmake): the engine
# as a module that the page loads, the one HTML file with the module inside,
# and the engine's unit tests as WebAssembly programs that Node runs. No Qt.
enable_language(C)
# Programs are .wasm modules. Set here as well as in cmake/wasi: CMake 3.27
# and later bring a WASI platform of their own, which wins over ours and
# gives programs no suffix.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_C .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
add_subdirectory(src/core)
# Without Qt, src/codec builds only its standard C++ part; src/reports is
# standard C++ too.
add_subdirectory(src/codec)
add_subdirectory(src/reports)
# Tables pasted from a spreadsheet, converted to memo rows: standard C++.
add_subdirectory(src/tables)
add_subdirectory(src/web)

if(MITOKA_BUILD_TESTS)
    enable_testing()
    # GoogleTest built for WebAssembly from its sources (Debian: googletest):
    # no threads, no exceptions and no file descriptors to redirect there.
    add_compile_definitions(GTEST_HAS_STREAM_REDIRECTION=0)
    # GoogleTest includes <signal.h>, which wasi-libc gives only as an
    # emulation that has to be asked for (Debian 13's headers insist).
    add_compile_definitions(_WASI_EMULATED_SIGNAL)
    link_libraries(wasi-emulated-signal)
    mitoka_engine_tests_from_source(NO_THREADS)
    if(TARGET gtest_main)
        # GoogleTest asks for exceptions on its own; its flags come first.
        target_compile_options(gtest PRIVATE -fno-exceptions)
        target_compile_options(gtest_main PRIVATE -fno-exceptions)
        # A test program's main comes from the gtest_main archive. clang names a
        # main with arguments __main_argc_argv on WASI, and newer wasi-libc
        # (Debian 13's) calls it through a weak reference, which takes nothing
        # out of an archive: ask for the symbol, so that main is linked in.
        target_link_options(gtest_main INTERFACE "LINKER:--undefined=__main_argc_argv")
    endif()
endif()
