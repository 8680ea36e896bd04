# Run by ctest before it runs anything: registers one test per test suite of TEST_EXECUTABLE, as the
# executable lists them, with the environment TEST_ENVIRONMENT. The list is kept in SUITES_FILE and made
# again only when the executable is newer.
if(NOT EXISTS "${SUITES_FILE}" OR "${TEST_EXECUTABLE}" IS_NEWER_THAN "${SUITES_FILE}")
    execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
        OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TEST_EXECUTABLE} cannot list its tests (${result}): ${errors}")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    set(registrations "")
    foreach(line IN LISTS lines)
        # Suites start in the first column and end with a dot; typed suites carry a comment after it.
        if(line MATCHES "^([^ #][^ ]*)\\.")
            set(suite "${CMAKE_MATCH_1}")
            string(APPEND registrations
                "add_test([==[${TEST_PREFIX}${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${TEST_PREFIX}${suite}]==] PROPERTIES ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
        endif()
    endforeach()
    file(WRITE "${SUITES_FILE}" "${registrations}")
endif()
include("${SUITES_FILE}")
