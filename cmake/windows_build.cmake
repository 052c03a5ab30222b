# The settings of the Windows programs' cross build with MinGW-w64, as an
# initial cache (see cmake/web_build.cmake); the normal build's cross build
# (cmake/windows_cross_build.cmake) configures with it:
#   cmake -S . -B build-windows -G Ninja -C cmake/windows_build.cmake
set(CMAKE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake CACHE FILEPATH "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(MITOKA_WIN32_WINDOW ON CACHE BOOL "")
