# Run at ctest time: registers one test per test suite of a gtest program.
# A test program under the sanitizers takes about a second to start, so one
# process per suite instead of one per test saves most of the suite's time.
# The list is made again only when the program is newer than it.
#
# Expects: TEST_EXECUTABLE, TEST_LABEL, TEST_TIMEOUT, SUITE_LIST_FILE.

if(EXISTS "${SUITE_LIST_FILE}" AND "${SUITE_LIST_FILE}" IS_NEWER_THAN "${TEST_EXECUTABLE}")
    return()
endif()

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${result})")
endif()

# Suite lines start in the first column and end with a dot, optionally followed
# by a "# TypeParam" comment; test lines are indented.
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script
            "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${suite}]==] PROPERTIES LABELS ${TEST_LABEL} TIMEOUT ${TEST_TIMEOUT}"
            " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
    endif()
endforeach()
file(WRITE "${SUITE_LIST_FILE}" "${script}")
