# mitoka-calc optimised with a profile of its own runs (GCC). Which kind of
# row comes next in a memo cannot be foreseen, and a profile lets the
# compiler lay out and inline the per-row code for the mix that clerks
# type: about 7 % less time on a large memo.
#
# MITOKA_PROFILE_GUIDED=ON (./bench and ./package set it) builds, in
# profile-training/ under the build directory, an instrumented mitoka-calc
# that writes its profile while it counts a training memo of mixed rows
# and converts and counts a training payroll CSV in each output mode (cmake/profile_training.cmake), then compiles
# mitoka-calc and the libraries it runs with that profile. The training
# build itself is configured with MITOKA_PROFILE_GENERATE set to the
# directory that receives the profile.
option(MITOKA_PROFILE_GUIDED "Optimise mitoka-calc with a profile of its own runs (GCC)" OFF)
set(MITOKA_PROFILE_GENERATE "" CACHE PATH
    "Instrument mitoka-calc to write its profile into this directory (the training build)")

# The code of mitoka-calc: the libraries its runs go through, and itself.
set(MITOKA_PROFILED_TARGETS mitoka_core mitoka_code_page_932 mitoka_tables mitoka_reports mitoka_cli
    mitoka-calc)

function(mitoka_profile_guided)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        if(MITOKA_PROFILE_GUIDED)
            message(WARNING "MITOKA_PROFILE_GUIDED needs GCC; mitoka-calc is built without a profile")
        endif()
        return()
    endif()
    # Object files are named by their path below the build directory, so
    # that the training build's profile fits this build's objects.
    if(MITOKA_PROFILE_GENERATE)
        foreach(target IN LISTS MITOKA_PROFILED_TARGETS)
            target_compile_options(${target} PRIVATE -fprofile-generate=${MITOKA_PROFILE_GENERATE}
                -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-update=single)
        endforeach()
        target_link_options(mitoka-calc PRIVATE -fprofile-generate)
        return()
    endif()
    if(NOT MITOKA_PROFILE_GUIDED)
        return()
    endif()

    include(ExternalProject)
    set(training ${CMAKE_BINARY_DIR}/profile-training)
    set(profile ${CMAKE_BINARY_DIR}/profile)
    set(stamp ${profile}/trained.stamp)
    ExternalProject_Add(mitoka-profile-training
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${training}/build
        STAMP_DIR ${training}/stamp
        TMP_DIR ${training}/tmp
        CMAKE_ARGS
            -DCMAKE_BUILD_TYPE:STRING=${CMAKE_BUILD_TYPE}
            -DCMAKE_CXX_COMPILER:FILEPATH=${CMAKE_CXX_COMPILER}
            -DMITOKA_PROFILE_GENERATE:PATH=${profile}
            -DMITOKA_BUILD_TESTS:BOOL=OFF
            -DMITOKA_BUILD_WEB:BOOL=OFF
            -DMITOKA_BUILD_WINDOWS:BOOL=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target mitoka-calc make_memo make_payroll
        # Built every time, so that a change to the sources is trained on;
        # the training runs again only when mitoka-calc changed.
        BUILD_ALWAYS ON
        INSTALL_COMMAND ${CMAKE_COMMAND}
            -DCALC=<BINARY_DIR>/src/cli/mitoka-calc
            -DMAKE_MEMO=<BINARY_DIR>/benchmarks/make_memo
            -DMAKE_PAYROLL=<BINARY_DIR>/benchmarks/make_payroll
            -DPROFILE=${profile} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/profile_training.cmake
        BUILD_BYPRODUCTS ${stamp}
        USES_TERMINAL_BUILD ON)

    foreach(target IN LISTS MITOKA_PROFILED_TARGETS)
        add_dependencies(${target} mitoka-profile-training)
        target_compile_options(${target} PRIVATE -fprofile-use=${profile}
            -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-partial-training
            -Wno-missing-profile)
        # A new profile compiles the code again.
        get_target_property(sources ${target} SOURCES)
        get_target_property(directory ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.cpp$")
                set_property(SOURCE ${directory}/${source} TARGET_DIRECTORY ${target}
                    APPEND PROPERTY OBJECT_DEPENDS ${stamp})
            endif()
        endforeach()
    endforeach()
endfunction()
