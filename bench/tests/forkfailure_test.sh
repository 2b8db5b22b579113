#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# With fork() refused, the harness says so and ends with status 2, and its clean-up signals no
# process but a child of its own: kill(-1) or kill(0) would reach every process it may signal.
# It runs as a user with no other processes, for whom one process is already too many.
# usage: forkfailure_test.sh STARTBENCH
set -euo pipefail

startbench=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root can run the harness as a user of its own" >&2
    exit 77
fi
# A user with no name and no processes; another run of the suite beside this one draws its own.
user=
for _ in $(seq 20); do
    candidate=$((60000 + RANDOM % 5000))
    getent passwd "$candidate" >/dev/null || pgrep -U "$candidate" >/dev/null || { user=$candidate; break; }
done
if [ -z "$user" ]; then
    echo "SKIP: no free user id found between 60000 and 64999" >&2
    exit 77
fi
as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups)

bystander=
copy=
trap 'kill -KILL $bystander 2>/dev/null || true; [ -z "$copy" ] || rm -rf "$copy"' EXIT

# The build tree may lie in a folder that only its owner can enter, as mktemp -d and a root's
# home are: the harness is run from a folder of its own that the user can reach.
for parent in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
    [ -d "$parent" ] || continue
    copy=$(mktemp -d "$parent/druv-forkfailure-XXXXXX") || continue
    chmod 755 "$copy"
    cp "$startbench" "$copy/startbench"
    chmod 755 "$copy/startbench"
    "${as_user[@]}" test -x "$copy/startbench" && break
    rm -rf "$copy"
    copy=
done
if [ -z "$copy" ]; then
    echo "SKIP: no folder here lets user $user run a copy of the harness" >&2
    exit 77
fi
startbench=$copy/startbench

# What a clean-up that signals a whole group would hit: a process of the same user and group.
"${as_user[@]}" sleep 600 &
bystander=$!
deadline=$((SECONDS + 60))
until [ "$(ps -o uid= -p "$bystander" | tr -d ' ')" = "$user" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: the bystander never became user $user" >&2; exit 1; }
    sleep 0.05
done

# LeakSanitizer looks for leaks from a process of its own, which the limit refuses too.
status=0
err=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${as_user[@]}" \
    prlimit --nproc=1 -- "$startbench" game textwindow baseline 2>&1 >/dev/null) || status=$?
kill -KILL "$bystander" 2>/dev/null || true
bystander_status=0
{ wait "$bystander" || bystander_status=$?; } 2>/dev/null

fail=0
if [ "$status" -ne 2 ] || ! grep -q "fork failed" <<<"$err"; then
    echo "FAIL: with fork refused: status $status, said: $err" >&2
    fail=1
fi
if [ "$bystander_status" -ne $((128 + 9)) ]; then
    echo "FAIL: another process of the user ended with status $bystander_status, not by this test's SIGKILL" >&2
    fail=1
fi
exit "$fail"
