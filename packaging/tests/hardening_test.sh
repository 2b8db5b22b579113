#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# The game of this build carries every hardening feature that Debian's own build of it would,
# as dpkg-buildflags names them for this machine, and hardening-check finds each in the binary.
# Fortified functions need optimisation, so a Debug build is let off those.
#   hardening_test.sh GAME BUILD_TYPE HARDENING_CHECK DPKG_BUILDFLAGS
set -euo pipefail

game=$1 build_type=$2 hardening_check=$3 dpkg_buildflags=$4

# Debian's features this machine's dpkg-buildflags turns on for hardening=+all, one a line.
enabled=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all "$dpkg_buildflags" --query-features hardening |
    awk '/^Feature:/ { feature = $2 } /^Enabled: yes/ { print feature }')
[ -n "$enabled" ] || { echo "FAIL: dpkg-buildflags names no hardening feature"; exit 1; }

# What hardening-check is told not to look for: each feature it knows, by the option that skips
# it, where Debian's build would not have it.
skipped=()
while read -r feature option; do
    if ! grep -qx "$feature" <<<"$enabled" || { [ "$feature" = fortify ] && [ "$build_type" = Debug ]; }; then
        skipped+=("$option")
    fi
done <<'TABLE'
pie            --nopie
stackprotector --nostackprotector
fortify        --nofortify
relro          --norelro
bindnow        --nobindnow
branch         --nocfprotection
TABLE

if ! report=$("$hardening_check" "${skipped[@]}" "$game" 2>&1); then
    echo "FAIL: $game lacks $(grep -E ': no,' <<<"$report" | grep -v '(ignored)' | sed 's/^ *//; s/:.*//' | paste -sd, | sed 's/,/, /g') (hardening-check ${skipped[*]})"
    exit 1
fi
echo "ok: $game carries every one of: $(paste -sd' ' <<<"$enabled")${skipped:+; not asked for: ${skipped[*]}}"
