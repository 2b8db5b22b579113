# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles each of SOURCES with COMPILER -std=c++20 and nothing on the include path but the
# board's folder and the header configured for it.
foreach(source IN LISTS SOURCES)
    set(language c++)
    if(source MATCHES "\\.h$")
        set(language c++-header)
    endif()
    execute_process(
        COMMAND ${COMPILER} -std=c++20 -Wall -Wextra -Werror -fsyntax-only -x ${language}
                -I ${BOARD_DIR} -I ${GENERATED_DIR} ${source}
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${source} does not compile on its own:\n${errors}")
    endif()
    file(STRINGS ${source} qt_includes REGEX "#include <Q")
    if(qt_includes)
        message(FATAL_ERROR "${source} includes a toolkit header: ${qt_includes}")
    endif()
    message(STATUS "ok: ${source}")
endforeach()
