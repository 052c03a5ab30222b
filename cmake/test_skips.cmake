# One rule for tests that cannot run on this machine. Outside CI, a test
# whose tool is missing says what is missing, exits 77 and counts as
# skipped; in CI (CI=true when the build is configured, as CI services set
# it) nothing may be skipped, and such a test fails.

# Lets the tests exit 77 to be skipped, outside CI.
function(mitoka_skippable_tests)
    if(NOT "$ENV{CI}" STREQUAL "true")
        set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

# A test that stands for those a missing tool leaves out, and says why.
function(mitoka_missing_tool_test name why)
    if(MITOKA_BUILD_TESTS)
        add_test(NAME ${name} COMMAND sh -c "echo 'SKIP: ${why} (./check installs it)'; exit 77")
        mitoka_skippable_tests(${name})
    endif()
endfunction()
