# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once the .deb is written. cpack gives each member of the ar archive the mode of
# the scratch file it came from, so the package's bytes would depend on the builder's umask; dpkg
# ignores these modes, and dpkg-deb itself always writes 100644, which is what they become here.
find_program(DD dd REQUIRED)
set(wanted "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    file(READ "${deb}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${deb} is not an ar archive")
    endif()
    file(SIZE "${deb}" size)
    set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode")
    file(WRITE "${scratch}" "${wanted}")
    # Each member: a 60-byte header (mode at 40, 8 wide; size at 48, 10 wide), then its data,
    # padded to an even length.
    set(offset 8)
    while(offset LESS size)
        file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 40 8 mode)
        string(SUBSTRING "${header}" 48 10 length)
        string(STRIP "${length}" length)
        if(NOT length MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
        endif()
        if(NOT mode STREQUAL wanted)
            math(EXPR at "${offset} + 40")
            execute_process(
                COMMAND ${DD} "of=${deb}" bs=1 seek=${at} count=8 conv=notrunc status=none
                INPUT_FILE "${scratch}"
                RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "${deb}: could not rewrite a member's mode")
            endif()
        endif()
        math(EXPR offset "${offset} + 60 + ${length} + ${length} % 2")
    endwhile()
    file(REMOVE "${scratch}")
endforeach()
