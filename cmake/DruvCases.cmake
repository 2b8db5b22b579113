# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# druv_case_fields(<case> <separator> <variable>...): sets each variable, in the caller's scope,
# to the field of the case row that stands in its place, the fields being split at the
# separator. A row with more or fewer fields than variables stops the configuration, naming it:
# a field dropped or added by mistake would otherwise shift every field after it.
function(druv_case_fields case separator)
    string(REPLACE "${separator}" ";" fields "${case}")
    list(LENGTH fields have)
    list(LENGTH ARGN want)
    if(NOT have EQUAL want)
        list(JOIN ARGN ", " names)
        message(FATAL_ERROR "the case \"${case}\" has ${have} fields split at \"${separator}\", not ${want}: ${names}")
    endif()
    foreach(variable field IN ZIP_LISTS ARGN fields)
        set(${variable} "${field}" PARENT_SCOPE)
    endforeach()
endfunction()
