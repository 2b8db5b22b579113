# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tree checks: every file an install must lay down, relative to the prefix, sorted.
# The icon sizes come from the build, in DRUV_ICON_SIZES (blank-separated).
: "${DRUV_ICON_SIZES:?is not set; CTest sets it from the build}"
expected_files() {
    local id=$1 size
    {
        echo games/druv
        echo "share/applications/$id.desktop"
        echo share/doc/druv/changelog.Debian.gz
        echo share/doc/druv/copyright
        for size in $DRUV_ICON_SIZES; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo share/lintian/overrides/druv
        echo share/man/man6/druv.6.gz
        echo "share/metainfo/$id.metainfo.xml"
    } | LC_ALL=C sort
}
