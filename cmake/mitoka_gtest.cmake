# Registers a GoogleTest program with ctest, one ctest test per test case.
#   mitoka_gtest(target PREFIX prefix)
# The prefix names the program the tests belong to ("core.", "cli.", ...);
# tests/test_names_check.sh holds the list.
# A value-parameterised case is named by its suite, test and case name (the
# name generator's, or the case's index), never by a dump of its parameter,
# so that every name is short and the same on every run. A cross-built
# program runs as a whole, under the build that made it.
include(GoogleTest)

function(mitoka_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "")
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${arg_PREFIX}${target} COMMAND ${target})
        return()
    endif()
    gtest_discover_tests(${target}
        TEST_PREFIX "${arg_PREFIX}"
        NO_PRETTY_TYPES NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST)
endfunction()

# A GoogleTest program of plain C++ units, registered as above.
#   mitoka_unit_tests(target PREFIX prefix SOURCES file... LIBRARIES library...)
function(mitoka_unit_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "SOURCES;LIBRARIES")
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE
        ${arg_LIBRARIES} mitoka_test_support GTest::gtest_main mitoka_warnings)
    mitoka_gtest(${target} PREFIX ${arg_PREFIX})
endfunction()
