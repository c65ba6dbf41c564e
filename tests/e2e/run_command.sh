#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's run command, as a user starts it, on a private Xvfb: after the
# test command's build, `bash scripts/run.sh` installs nothing, finds the
# build up to date and opens the window "Pennalo" in the clone, where img/ is
# ready for the save dialog; closing the window as a window manager's close
# button does ends it with status 0.
#
#   run_command.sh CLOSE_HELPER
set -euo pipefail
cd "$(dirname "$0")/../.."
close_helper=$(realpath "$1")

run_name=run-command
keep=""
# shellcheck source=harness.sh
source tests/e2e/harness.sh
# What scripts/run.sh said.
failure_logs=(run.log) failure_log_lines=30

start_xvfb 1280x1024x24
private_session
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY bash scripts/run.sh >"$tmp/run.log" 2>&1 &
run_pid=$!
stop_on_exit "$run_pid"

await_pennalo_window "$run_pid" 120 scripts/run.sh || fail "no window named Pennalo appeared"
# The program runs in the clone (run.sh ends by becoming it), where img/ is
# there for its save dialog.
[ "$(readlink "/proc/$run_pid/cwd")" = "$PWD" ] || fail "the program runs in $(readlink "/proc/$run_pid/cwd"), not in the clone"
[ -d img ] || fail "the clone holds no img/ for the save dialog"
"$close_helper" "$wid" || fail "could not ask the window to close"
await_exit "$run_pid" 30 || fail "the program did not end after its window was closed"
[ "$exit_status" = 0 ] || fail "scripts/run.sh ended with status $exit_status"
echo "run command: the window opened and closing it ended the program with status 0"
