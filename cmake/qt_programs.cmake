# The Qt programs: the window mitoka and mitoka-calc, their tests, the
# packaging, the benchmarks and fuzzers, and the cross build of the Windows
# programs beside them.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets UiTools Test)
qt_standard_project_setup()
# Most targets are standard C++ with no Qt in them: moc and uic run only
# where a directory of Qt code asks for them (src/app, tests/app,
# tests/adversarial).
set(CMAKE_AUTOMOC OFF)
set(CMAKE_AUTOUIC OFF)

add_subdirectory(src)
include(${PROJECT_SOURCE_DIR}/cmake/profile_guided.cmake)
mitoka_profile_guided()

if(MITOKA_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests)
endif()

option(MITOKA_BUILD_BENCHMARKS "Build the benchmarks and their drivers (./bench)" OFF)
option(MITOKA_BUILD_FUZZERS "Build the libFuzzer targets; needs clang (./fuzz)" OFF)
# The training build of a profile-guided mitoka-calc needs the memo writer.
if(MITOKA_BUILD_BENCHMARKS OR MITOKA_PROFILE_GENERATE)
    add_subdirectory(benchmarks)
endif()
if(MITOKA_BUILD_FUZZERS)
    add_subdirectory(fuzzing)
endif()

add_subdirectory(packaging)

# Every target built from the project's sources takes the warnings: a target
# that misses them fails the configuration instead of building quietly.
function(mitoka_list_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        mitoka_list_targets(${subdir} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()
mitoka_list_targets(${PROJECT_SOURCE_DIR} all_targets)
set(without_warnings)
foreach(target IN LISTS all_targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$"
            AND NOT mitoka_warnings IN_LIST links)
        list(APPEND without_warnings ${target})
    endif()
endforeach()
if(without_warnings)
    message(FATAL_ERROR "Link mitoka_warnings PRIVATE to: ${without_warnings}")
endif()

# mitoka.exe, cross-built with MinGW-w64 where it is installed, and its tests
# under Wine.
option(MITOKA_BUILD_WINDOWS "Cross-build the Windows programs when MinGW-w64 is installed" ON)
if(MITOKA_BUILD_WINDOWS)
    include(cmake/windows_cross_build.cmake)
endif()
