# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by `cmake --install`: writes the desktop entry with the program's full path
# under the prefix chosen now, which may differ from the configured one.
cmake_path(ABSOLUTE_PATH DRUV_INSTALL_GAMESDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE games_dir)
set(DRUV_PROGRAM "${games_dir}/${DRUV_BINARY}")

# A folder of its own for each run: the tests install from one build tree into several prefixes
# at the same time.
string(RANDOM LENGTH 16 run)
set(scratch "${DRUV_SCRATCH_DIR}/install-entry-${run}")
configure_file("${DRUV_ENTRY_TEMPLATE}" "${scratch}/${DRUV_APP_ID}.desktop" @ONLY)
file(INSTALL "${scratch}/${DRUV_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_PREFIX}/${DRUV_ENTRY_DESTINATION}")
file(REMOVE_RECURSE "${scratch}")
