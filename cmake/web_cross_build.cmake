# The web page: the engine compiled to WebAssembly with clang, wasm-ld,
# wasi-libc and libc++ for wasm32 into <build>/web as a project of its own
# (see web_programs.cmake), the one HTML file (target mitoka-web), and its
# tests: the engine's unit tests as WebAssembly under Node, and the page in
# Debian's Chromium driven through the DevTools protocol.

# Sanitizers do not reach the WebAssembly build; the normal build tests it.
if(MITOKA_SANITIZE)
    return()
endif()

# The same search as cmake/wasm32-wasi.cmake makes.
file(GLOB MITOKA_WEB_LIBCXX /usr/lib/llvm-19/lib/wasm32-wasi*/libc++.a /usr/lib/llvm-14/lib/wasm32-wasi*/libc++.a)
file(GLOB MITOKA_WEB_LIBC /usr/lib/wasm32-wasi*/libc.a)
if(NOT MITOKA_WEB_LIBCXX OR NOT MITOKA_WEB_LIBC)
    message(STATUS "clang for WebAssembly (wasi-libc, libc++ for wasm32) not found: the web page is not built (./check installs it)")
    mitoka_missing_tool_test(web.page "wasi-libc or libc++ for wasm32 is not installed, so the web page is not built")
    return()
endif()

# Node counts the page's sample memo with the engine when the page is
# written, and runs the tests.
find_program(MITOKA_NODE NAMES node nodejs)
if(NOT MITOKA_NODE)
    message(STATUS "Node.js not found: the web page is not built (./check installs it)")
    mitoka_missing_tool_test(web.page "Node.js is not installed, so the web page is not built")
    return()
endif()

set(MITOKA_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
set(MITOKA_WEB_PAGE_FILE ${MITOKA_WEB_BUILD}/mitoka-${PROJECT_VERSION}-web.html)
mitoka_cross_build(mitoka-web
    BINARY_DIR ${MITOKA_WEB_BUILD}
    SETTINGS ${PROJECT_SOURCE_DIR}/cmake/web_build.cmake
    CACHE_ARGS -DMITOKA_NODE:FILEPATH=${MITOKA_NODE})

if(NOT MITOKA_BUILD_TESTS)
    return()
endif()

find_program(MITOKA_CHROMIUM NAMES chromium)
set(web_tests ${PROJECT_SOURCE_DIR}/tests/web)
# Node before version 20 has WASI behind this flag; later ones accept it.
set(wasi_node ${MITOKA_NODE} --no-warnings --experimental-wasi-unstable-preview1 ${web_tests}/run_wasi.mjs)
# The exhaustive proof of the fewest-pieces breakdown (every set of faces,
# every amount up to 100,000) runs natively only: Node 20 at times crashes
# on leaving after that test grew the module's memory past 80 MB, every test
# passed. web_engine_test checks the module's breakdowns for a table of
# faces against mitoka-calc.
if(EXISTS ${MITOKA_GOOGLETEST_SOURCE}/CMakeLists.txt)
    add_test(NAME web.core_tests COMMAND ${wasi_node} ${MITOKA_WEB_BUILD}/tests/core/core_tests.wasm
        --gtest_filter=-Faces.*:Cases/FacesBreakdown.*)
else()
    mitoka_missing_tool_test(web.core_tests
        "no GoogleTest sources in ${MITOKA_GOOGLETEST_SOURCE} (googletest), so the engine's tests are not built for WebAssembly")
endif()
add_test(NAME web.engine_test
    COMMAND ${MITOKA_NODE} ${web_tests}/engine_test.mjs
            ${MITOKA_WEB_BUILD}/src/web/mitoka-engine.wasm $<TARGET_FILE:mitoka-calc>)
set_tests_properties(web.core_tests web.engine_test PROPERTIES TIMEOUT 300)
# The page's tests, a file per concern (tests/web/page_<concern>_test.mjs).
foreach(concern IN ITEMS opening results editing sheet link doubtful layout network
        table_paste received title accessibility)
    add_test(NAME web.page_${concern}
        COMMAND ${MITOKA_NODE} ${web_tests}/page_${concern}_test.mjs
                --page ${MITOKA_WEB_PAGE_FILE} --calc $<TARGET_FILE:mitoka-calc>
                --chromium ${MITOKA_CHROMIUM} --screenshots ${CMAKE_CURRENT_BINARY_DIR}/web-screenshots)
    set_tests_properties(web.page_${concern} PROPERTIES TIMEOUT 900)
    mitoka_skippable_tests(web.page_${concern})
endforeach()
