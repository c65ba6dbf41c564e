#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a packaged Pennalo on a private Xvfb, from an empty working folder:
#
#   window.sh PROGRAM CLOSE_HELPER
#
# the window "Pennalo" opens at its designed size with the 32x32 window icon,
# its X class is the application title "pennalo" (which comes from the
# executable's name, as the desktop entry's StartupWMClass says), and after a
# window manager's close request the program ends with status 0.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM CLOSE_HELPER" >&2
  exit 2
fi
program=$1
close_helper=$(realpath "$2")

run_name=package-window
keep=""
# shellcheck source=../e2e/harness.sh
source "$(dirname "$0")/../e2e/harness.sh"

start_xvfb 1280x1024x24
private_session
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY LD_LIBRARY_PATH
mkdir -p "$tmp/work"

(cd "$tmp/work" && exec "$program") >"$tmp/pennalo.log" 2>&1 &
app_pid=$!
stop_on_exit "$app_pid"
wid=""
await_pennalo_window "$app_pid" 60 "$program" || fail "$program: no window named Pennalo"
size=$(xwininfo -id "$wid" | sed -n 's/^ *Width: *\([0-9]*\)/\1/p; s/^ *Height: *\([0-9]*\)/x\1/p' | tr -d '\n')
[ "$size" = 646x473 ] || fail "$program: client area $size, expected 646x473"
class=$(xprop -id "$wid" -notype WM_CLASS)
[ "$class" = 'WM_CLASS = "pennalo", "pennalo"' ] ||
  fail "$program: $class; expected the title \"pennalo\" as the class, matching StartupWMClass"
# The icon may follow the window's mapping by a moment on a busy machine.
has_icon() { xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
wait_until 10 has_icon || fail "$program: the window has no 32x32 icon"
"$close_helper" "$wid" || fail "$program: could not ask the window to close"
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_until 30 app_gone || fail "$program: it did not end after its window was closed"
status=0
wait "$app_pid" || status=$?
forget_process "$app_pid"
[ "$status" = 0 ] || fail "$program: it ended with status $status"
echo "window: $program: window Pennalo 646x473, class \"pennalo\" (the title), closed, status 0"
