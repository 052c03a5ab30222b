# Builds for WebAssembly (wasm32-wasi) with Debian's clang, wasm-ld, wasi-libc
# and libc++ for wasm32: clang-14 on Debian 12, clang-19 on Debian 13.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)

# The clang whose libc++ for wasm32 is installed; both come in one version,
# 14 first, as tools/setup.sh installs it (Debian 12's wasi-libc goes with
# 14). Debian puts the libraries under the triple's name, wasm32-wasi (newer
# releases may add wasm32-wasip1 beside it).
foreach(version IN ITEMS 14 19)
    file(GLOB libcxx /usr/lib/llvm-${version}/lib/wasm32-wasi*/libc++.a)
    if(libcxx)
        find_program(CMAKE_C_COMPILER NAMES clang-${version} REQUIRED)
        find_program(CMAKE_CXX_COMPILER NAMES clang++-${version} REQUIRED)
        find_program(CMAKE_AR NAMES llvm-ar-${version} REQUIRED)
        find_program(CMAKE_RANLIB NAMES llvm-ranlib-${version} REQUIRED)
        break()
    endif()
endforeach()
if(NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "No libc++ for wasm32: install libc++-14-dev-wasm32 (Debian 12) or libc++-19-dev-wasm32 (Debian 13)")
endif()

if(EXISTS /usr/lib/wasm32-wasi/libc.a)
    set(triple wasm32-wasi)
else()
    set(triple wasm32-wasip1)
endif()
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
# wasi-libc lives in /usr/include/<triple> and /usr/lib/<triple>.
set(CMAKE_SYSROOT /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WebAssembly has no exceptions here, and libc++ for wasm32 is built without.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
