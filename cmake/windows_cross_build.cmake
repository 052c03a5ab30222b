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
    mitoka_missing_tool_test(windows.programs "MinGW-w64 is not installed, so mitoka.exe is not built")
    return()
endif()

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

mitoka_cross_build(mitoka-windows
    BINARY_DIR ${MITOKA_WINDOWS_BUILD}
    SETTINGS ${PROJECT_SOURCE_DIR}/cmake/windows_build.cmake
    CACHE_ARGS
        -DMITOKA_WINDOWS_ICON:FILEPATH=${windows_icon}
        -DMITOKA_CONTACT_ADDRESS:STRING=${MITOKA_CONTACT_ADDRESS})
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
    # Each test makes a Wine prefix of its own; a missing Wine skips them
    # (cmake/test_skips.cmake). The engine's unit tests need GoogleTest's
    # sources, which the cross build compiles.
    if(EXISTS ${MITOKA_GOOGLETEST_SOURCE}/CMakeLists.txt)
        add_test(NAME windows.core_tests
            COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                    ${MITOKA_WINDOWS_BUILD}/tests/core/core_tests.exe)
        mitoka_skippable_tests(windows.core_tests)
    else()
        mitoka_missing_tool_test(windows.core_tests
            "no GoogleTest sources in ${MITOKA_GOOGLETEST_SOURCE} (googletest), so the engine's tests are not built for Windows")
    endif()
    # The memos' rows against the edit control and the code page against
    # Windows' converter: windows need an X server.
    add_test(NAME windows.text_tests
        COMMAND xvfb-run -a ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                ${MITOKA_WINDOWS_BUILD}/tests/windows/window_text_tests.exe)
    add_test(NAME windows.window_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_window_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows)
    add_test(NAME windows.counting_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_counting_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                $<TARGET_FILE:mitoka-calc>)
    add_test(NAME windows.report_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_report_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                $<TARGET_FILE:mitoka-calc>)
    add_test(NAME windows.calc_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_calc_check.sh
                $<TARGET_FILE:mitoka-calc> ${MITOKA_WINDOWS_BUILD}/src/cli/mitoka-calc.exe)
    add_test(NAME windows.accessible_names_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_accessible_names_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                ${PROJECT_SOURCE_DIR}/src/app/Unit2.ui)
    add_test(NAME windows.keyboard_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_keyboard_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows)
    add_test(NAME windows.table_paste_check
        COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_table_paste_check.sh
                ${MITOKA_WINDOWS_BUILD}/src/windows/mitoka.exe ${MITOKA_WINDOWS_BUILD}/tests/windows
                $<TARGET_FILE:mitoka-calc>)
    set(wine_tests windows.text_tests windows.window_check windows.counting_check
        windows.report_check windows.calc_check windows.accessible_names_check
        windows.keyboard_check windows.table_paste_check)
    set_tests_properties(${wine_tests} windows.core_tests PROPERTIES TIMEOUT 600)
    mitoka_skippable_tests(${wine_tests})
endif()
