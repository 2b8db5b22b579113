# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# druv_add_qt_test(<name> SOURCES <file>... [LIBRARIES <target>...] [ENVIRONMENT <VAR=value>...]
#                  [EXECUTABLE <target>])
#
# One Qt Test executable and the CTest test <name> that runs it. The executable links Qt6::Test
# besides the given libraries; the test runs on the offscreen platform, so it needs no display,
# and ENVIRONMENT adds to that (a QT_QPA_PLATFORM given there wins, being later in the list).
#
# The executable is named <name>, or EXECUTABLE when given: then several tests can run one
# executable under different environments. It is built by the first call that names it; later
# calls only add their test.
function(druv_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXECUTABLE" "SOURCES;LIBRARIES;ENVIRONMENT")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "druv_add_qt_test(${name}): SOURCES missing or stray arguments: "
                            "${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(executable ${name})
    if(arg_EXECUTABLE)
        set(executable ${arg_EXECUTABLE})
    endif()
    if(NOT TARGET ${executable})
        qt_add_executable(${executable} ${arg_SOURCES})
        target_link_libraries(${executable} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    endif()
    add_test(NAME ${name} COMMAND ${executable})
    set(environment QT_QPA_PLATFORM=offscreen ${arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
