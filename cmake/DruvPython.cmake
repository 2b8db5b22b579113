# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's Python modules are built for the system's interpreter, not whichever python3 is first
# on PATH.
set(DRUV_SYSTEM_PYTHON /usr/bin/python3)

# druv_require_python(<modules> <Debian packages>): stops the configuration, naming the
# packages, when the system's interpreter cannot import every one of the comma-separated
# modules. A machine without them fails here rather than skip the tests that use them.
function(druv_require_python modules packages)
    execute_process(COMMAND ${DRUV_SYSTEM_PYTHON} -c "import ${modules}"
        RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing)
        message(FATAL_ERROR "${DRUV_SYSTEM_PYTHON} cannot import ${modules} (Debian: ${packages})")
    endif()
endfunction()
