# The settings of the WebAssembly build of the web page and its engine, as
# an initial cache: the one place they are written. The normal build's cross
# build (cmake/web_cross_build.cmake), ./package --web and ./bench each
# configure their build with it:
#   cmake -S . -B build-web -G Ninja -C cmake/web_build.cmake
set(CMAKE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/wasm32-wasi.cmake CACHE FILEPATH "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(MITOKA_WEB_PAGE ON CACHE BOOL "")
