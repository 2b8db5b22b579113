#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# A sanitizer's report must end the program that made it with a failing status, both under the
# options the tests run with and under none, so that a test which makes one fails however it is
# run.
#   sanitizerreport.sh PROGRAM FAULT REPORT
set -uo pipefail

program=$1 fault=$2 report=$3
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# run WHAT COMMAND...: the program made the fault, reported it and failed.
run() {
    local what=$1 status
    shift
    "$@" "$program" "$fault" >"$err" 2>&1
    status=$?
    if [ "$status" -eq 0 ] || grep -q "^ran on past" "$err" || ! grep -q -- "$report" "$err"; then
        echo "FAIL: $fault, $what: status $status, $(grep -c -- "$report" "$err") lines of \"$report\"; it said: $(tr '\n' ' ' <"$err" | cut -c1-300)"
        exit 1
    fi
    echo "ok: $fault, $what: status $status after \"$(grep -m1 -- "$report" "$err" | cut -c1-120)\""
}

run "under the tests' options" env
run "under no sanitizer options" env -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS
