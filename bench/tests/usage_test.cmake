# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs STARTBENCH with ARGS (separated by "|") and passes when it prints its usage and ends with
# status 2, as any wrong command line must, before it starts anything.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${STARTBENCH} ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "2" OR NOT err MATCHES "^usage: startbench " OR NOT out STREQUAL "")
    message(FATAL_ERROR "startbench ${args}: status ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
