#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The version and the day the build gives the manual page and the metainfo are those of the
# latest entry of debian/changelog, so that the package and what it holds tell one release.
# usage: release_test.sh CHANGELOG VERSION DATE
set -euo pipefail

changelog=$1
version=$2
date=$3

status=0
entry_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
# The project's version is the package's without an epoch or a Debian revision.
entry_version=${entry_version#*:}
entry_version=${entry_version%-*}
entry_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$entry_version" = "$version" ] ||
    { echo "FAIL: debian/changelog's latest entry is $entry_version, the build is $version" >&2 && status=1; }
[ "$entry_date" = "$date" ] ||
    { echo "FAIL: debian/changelog's latest entry is of $entry_date, the build says $date" >&2 && status=1; }
exit $status
