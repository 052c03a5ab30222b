# The Windows programs, cross-built with MinGW-w64 into <build>/windows as a
# project of their own (see windows_programs.cmake), their tests under Wine,
# and the zip of the Windows programs (target mitoka-windows-zip) with its
# test.

# Sanitizers do not reach the cross build; the normal build tests it.
if(MITOKA_SANITIZE)
    return()
endif()

find_program(MITOKA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT MITOKA_MINGW_CXX)
    message(STATUS "MinGW-w64 (g++-mingw-w64-x86-64-posix) not found: mitoka.exe is not built (./check installs it)")
    unset(MITOKA_WINDOWS_ZIP_FILE CACHE)
    if(MITOKA_BUILD_TESTS)
        add_test(NAME windows_programs COMMAND sh -c
            "echo 'SKIP: MinGW-w64 is not installed, so mitoka.exe is not built (./check installs it)'; exit 77")
        set_tests_properties(windows_programs PROPERTIES SKIP_RETURN_CODE 77)
    endif()
    return()
endif()

include(ExternalProject)
set(MITOKA_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)

# The program icon, rendered by this build from the icon every system uses.
set(windows_icon "")
if(TARGET mitoka-render-icon)
    set(windows_icon ${CMAKE_BINARY_DIR}/windows-icon/mitoka.ico)
    add_custom_command(OUTPUT ${windows_icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows-icon
        COMMAND mitoka-render-icon ${PROJECT_SOURCE_DIR}/src/app/icons/mitoka.xpm
                ${windows_icon} 16 24 32 48 256
        DEPENDS mitoka-render-icon ${PROJECT_SOURCE_DIR}/src/app/icons/mitoka.xpm
        COMMENT "Rendering the icon of mitoka.exe"
        VERBATIM)
    add_custom_target(mitoka-windows-icon DEPENDS ${windows_icon})
endif()

ExternalProject_Add(mitoka-windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${MITOKA_WINDOWS_BUILD}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_CACHE_ARGS
        -DCMAKE_TOOLCHAIN_FILE:FILEPATH=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
        -DCMAKE_BUILD_TYPE:STRING=Release
        -DMITOKA_WIN32_WINDOW:BOOL=ON
        -DMITOKA_BUILD_TESTS:BOOL=${MITOKA_BUILD_TESTS}
        -DMITOKA_WINDOWS_ICON:FILEPATH=${windows_icon}
        -DMITOKA_CONTACT_ADDRESS:STRING=${MITOKA_CONTACT_ADDRESS}
    INSTALL_COMMAND ""
    # The inner build knows its own dependencies; a build with nothing to
    # do costs little.
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
if(TARGET mitoka-windows-icon)
    add_dependencies(mitoka-windows mitoka-windows-icon)
endif()

set(MITOKA_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/mitoka-${PROJECT_VERSION}-windows-x64.zip)
# For ./package --windows, which copies the zip out of the build.
set(MITOKA_WINDOWS_ZIP_FILE ${MITOKA_WINDOWS_ZIP} CACHE INTERNAL "The zip of the Windows programs")
add_custom_target(mitoka-windows-zip
    COMMAND ${CMAKE_COMMAND} -DBUILD=${MITOKA_WINDOWS_BUILD} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DZIP=${MITOKA_WINDOWS_ZIP} -P ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake
    DEPENDS mitoka-windows
    COMMENT "Packing ${MITOKA_WINDOWS_ZIP}"
    VERBATIM)
if(MITOKA_BUILD_TESTS)
    # Packs a zip of the programs built, as the target does, into a scratch
    # folder: its files, and the Japanese guide as Notepad opens it.
    add_test(NAME packaging.windows_zip
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/windows_zip.sh ${CMAKE_COMMAND}
                ${MITOKA_WINDOWS_BUILD} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
endif()

if(MITOKA_BUILD_TESTS)
    # Each test makes a Wine prefix of its own; a missing Wine skips them.
    add_test(NAME windows_core_tests
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                ${MITOKA_WINDOWS_BUILD}/tests/core/core_tests.exe)
    # The memos' rows against the edit control and the code page against
    # Windows' converter: windows need an X server.
    add_test(NAME windows_text_tests
        COMMAND xvfb-run -a ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                ${MITOKA_WINDOWS_BUILD}/tests/windows/window_text_tests.exe)
    add_test(NAME windows_window_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_window_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows)
    add_test(NAME windows_counting_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_counting_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                $<TARGET_FILE:mitoka-calc>)
    add_test(NAME windows_report_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_report_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                $<TARGET_FILE:mitoka-calc>)
    add_test(NAME windows_calc_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_calc_check.sh
                $<TARGET_FILE:mitoka-calc> ${MITOKA_WINDOWS_BUILD}/src/cli/mitoka-calc.exe)
    set_tests_properties(windows_core_tests windows_text_tests windows_window_check
        windows_counting_check windows_report_check windows_calc_check PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
