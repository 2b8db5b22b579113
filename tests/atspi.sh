#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs atspi_test.py against the real game on an Xvfb of its own. Run it under
# dbus-run-session: the session bus starts the accessibility bus and its registry.
#   atspi.sh PYTHON GAME
set -euo pipefail

python=$1 game=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_session xvfb_pid
require_session_bus || exit 1

start_xvfb "$work" 1280x1024x24 || fail "Xvfb did not start"

# A home and runtime folder of the test's own, so that nothing of the user's session, its
# accessibility settings included, takes part.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export QT_QPA_PLATFORM=xcb
unset AT_SPI_BUS_ADDRESS

# Not exec'd: the display must be taken down afterwards.
status=0
"$python" "$here/atspi_test.py" "$game" "$here/board.tsv" || status=$?
exit "$status"
