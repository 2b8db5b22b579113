# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a parameterised case of TEST_EXECUTABLE is known only by its number: a suite
# instantiated without a name generator, whose cases ctest would then list by a print of their
# parameter.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(numbered "")
set(named 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^  [A-Za-z0-9_]+/[0-9]+( |$)")
        string(STRIP "${line}" line)
        string(APPEND numbered "\n  ${line}")
    elseif(line MATCHES "^  [A-Za-z0-9_]+/[A-Za-z0-9_]+ ")
        math(EXPR named "${named} + 1")
    endif()
endforeach()
if(numbered)
    message(FATAL_ERROR "parameterised cases with no name:${numbered}")
endif()
if(named EQUAL 0)
    message(FATAL_ERROR "no parameterised case found in the listing:\n${listing}")
endif()
