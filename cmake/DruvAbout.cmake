# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# The About box's two settings, and how they reach C++ sources: the board's own header and the
# tests' expected texts.

set(DRUV_ABOUT_NAME "Sorvan Karaca" CACHE STRING "Author's name shown in the About box")
set(DRUV_ABOUT_EMAIL "sorvan@example.com" CACHE STRING "Author's e-mail address shown in the About box")

# The settings become C++ string literals; whatever was typed must stay one literal.
function(druv_cxx_literal out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Configures template into output with a name and an e-mail address for the About box, as the
# literals DRUV_ABOUT_NAME_LITERAL and DRUV_ABOUT_EMAIL_LITERAL; they exist only inside the call.
function(druv_configure_about template output name email)
    druv_cxx_literal(DRUV_ABOUT_NAME_LITERAL "${name}")
    druv_cxx_literal(DRUV_ABOUT_EMAIL_LITERAL "${email}")
    configure_file(${template} ${output} @ONLY)
endfunction()
