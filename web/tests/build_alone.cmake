# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds the web edition alone from SOURCE in BINARY with GENERATOR, with no
# window, and fails unless the configuration names no toolkit and warns of nothing, and the
# build lays out the site.
file(REMOVE_RECURSE ${BINARY})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
        -DDRUV_WITH_WINDOW=OFF -DDRUV_WEB=ON -DBUILD_TESTING=OFF
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the web edition alone does not configure:\n${output}")
endif()
if(output MATCHES "CMake (Warning|Deprecation)")
    message(FATAL_ERROR "the web edition alone configures with a warning:\n${output}")
endif()
file(STRINGS ${BINARY}/CMakeCache.txt toolkit REGEX "^(Qt6|X11|Fontconfig)[A-Za-z_]*_(DIR|INCLUDE_DIR|LIBRARY):")
if(toolkit)
    message(FATAL_ERROR "the web edition alone looks for a toolkit: ${toolkit}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BINARY}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the web edition alone does not build:\n${output}")
endif()
foreach(file IN ITEMS index.html druv.css druv.js)
    if(NOT EXISTS ${BINARY}/web/${file})
        message(FATAL_ERROR "the web edition alone built no ${file}:\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${BINARY})
