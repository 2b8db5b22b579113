# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian builds its packages with the hardening flags that dpkg-buildflags gives: fortified
# functions, a stack protector, format checks, read-only relocations and binding at start. The
# game takes them from there too, so that the package, and every build it is tested from, carry
# what a Debian build of it would. The build type keeps choosing optimisation and debug
# information, and the folder names stay out of the flags: both builds of the reproducibility
# test must get the same ones. Fortified functions need optimisation, so a Debug build does
# without them.
# A build that is handed its flags (debian/rules through dh, or any packager) keeps them alone.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND NOT DEFINED ENV{CXXFLAGS} AND NOT DEFINED ENV{LDFLAGS})
    set(druv_hardening_default ON)
else()
    set(druv_hardening_default OFF)
endif()
option(DRUV_DEBIAN_HARDENING "Compile and link with the hardening flags of dpkg-buildflags"
    ${druv_hardening_default})

if(DRUV_DEBIAN_HARDENING)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "DRUV_DEBIAN_HARDENING needs dpkg-buildflags (Debian: dpkg-dev)")
    endif()
    set(not_debug "$<NOT:$<CONFIG:Debug>>")
    # A maintainer's own options win over these.
    set(maint_options "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    endif()
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
        list(TRANSFORM flags PREPEND "$<${not_debug}:")
        list(TRANSFORM flags APPEND ">")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
