#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The save dialog and the error box under a real window manager: a private
# Xvfb (1280 x 1024) with openbox, the real program, real input from xdotool.
#  - Both are centred across by their whole frame (openbox's title bar and
#    borders included, read from _NET_FRAME_EXTENTS), the dialog with a third
#    of the spare height above it, the box with half.
#  - A click on the main window while either is open leaves it the keyboard:
#    a name typed then, and Enter, save; Enter closes the box.
#  - A name of spaces and a pattern write nothing (the dialog stays), a folder typed and
#    confirmed is opened with the name box emptied, and the next name is a
#    file in that folder; the completion list the typing opened is closed then,
#    so that the first Escape cancels the dialog.
#  - A path with a folder name of 240 characters is shown in a box no wider
#    than half the screen and its margins.
#
#   modal_windows.sh PENNALO CLOSE_HELPER
#
# PENNALO_E2E_KEEP=1 keeps the folder (screenshots, logs).
set -euo pipefail

run_name=modal keep=${PENNALO_E2E_KEEP:-}
source "$(dirname "$(realpath "$0")")/harness.sh"
take_arguments pennalo:PENNALO close_helper:CLOSE_HELPER -- "$@"
need_tools Xvfb openbox xdotool xwininfo xprop import
failure_log_lines=30

screen_w=1280 screen_h=1024
start_xvfb ${screen_w}x${screen_h}x24
private_session
# The button is found by its name, through AT-SPI.
start_accessibility_bus
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
start_openbox

work=$tmp/work
mkdir -p "$work/img/cartella"
(cd "$work" && exec "$pennalo") >"$tmp/pennalo.log" 2>&1 &
app_pid=$!
stop_on_exit $app_pid
await_pennalo_window "$app_pid" 60 pennalo || fail "no window named Pennalo"
main=$wid
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
wait_until 30 framed "$main" || fail "openbox gave the window no frame"
read_window_geometry "$main"
main_x=$win_x main_y=$win_y
read_controls
at_main() { echo "$((main_x + $1)) $((main_y + $2))"; }

# The other visible window of the program, once there is exactly one.
other_window() {
  local w found=""
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" != "$main" ] && found=$w
  done
  [ -n "$found" ] && echo "$found"
}
await_other() { wait_until 30 other_window >/dev/null || fail "no $1 appeared"; other=$(other_window); }
await_none() {
  wait_until 30 bash -c "! xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -vxq $main" ||
    fail "$1 did not close"
}

# The frame of window $1: frame_x, frame_y, frame_w, frame_h, once openbox has
# framed it and it has stopped moving.
read_frame() {
  wait_until 30 framed "$1" || fail "openbox gave window $1 no frame"
  local left right top bottom previous=""
  for _ in {1..20}; do
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    read_window_geometry "$1"
    frame_x=$((win_x - left)) frame_y=$((win_y - top))
    frame_w=$((win_w + left + right)) frame_h=$((win_h + top + bottom))
    [ "$previous" = "$frame_x $frame_y $frame_w $frame_h" ] && return 0
    previous="$frame_x $frame_y $frame_w $frame_h"
    sleep 0.2
  done
}
# Centred across, with 1/$2 of the spare height above (openbox keeps no panel: the work area is the screen).
expect_centred() {
  local what=$1 part=$2 want_x want_y
  want_x=$(((screen_w - frame_w) / 2)) want_y=$(((screen_h - frame_h) / part))
  echo "modal: the $what's frame is ${frame_w}x$frame_h at ($frame_x, $frame_y), centred it is at ($want_x, $want_y)"
  [ "$frame_x" = "$want_x" ] && [ "$frame_y" = "$want_y" ] ||
    fail "the $what's frame is at ($frame_x, $frame_y), not at ($want_x, $want_y)"
}

open_dialog() {
  xdotool mousemove $(control_centre "Salva disegno..."); sleep 0.3; xdotool click 1
  await_other "save dialog"
  dialog=$other
  sleep 0.5
}
type_name() { xdotool type --delay 40 "$1"; sleep 0.2; xdotool key Return; sleep 0.6; }
# A click on the main window where the dialog and the box leave it uncovered.
click_main() { xdotool mousemove $(at_main 30 30); sleep 0.3; xdotool click 1; sleep 0.6; }

# ---- The dialog: its place; the keyboard kept after a click on the main window.
open_dialog
read_frame "$dialog"
expect_centred "save dialog" 3
click_main
type_name prova
wait_until 20 test -f "$work/img/prova.bmp" || fail "a name typed after a click on the main window was not saved"
await_none "the save dialog"
echo "modal: after a click on the main window the dialog kept the keyboard"

# ---- Names: spaces only are refused; a folder opened empties the name box.
open_dialog
type_name "   "
other_window >/dev/null || fail "a name of spaces closed the dialog"
xdotool key ctrl+a BackSpace
type_name "*.png"
other_window >/dev/null || fail "a pattern closed the dialog"
xdotool key ctrl+a BackSpace
type_name cartella
other_window >/dev/null || fail "the folder's name closed the dialog"
type_name dentro
wait_until 20 test -f "$work/img/cartella/dentro.bmp" ||
  fail "the name after the folder was not saved as img/cartella/dentro.bmp ($(find "$work/img" -type f | tr '\n' ' '))"
[ "$(find "$work/img" -type f | wc -l)" = 2 ] || fail "unexpected files: $(find "$work/img" -type f | tr '\n' ' ')"
await_none "the save dialog"
echo "modal: spaces and a pattern refused, the folder opened with its name gone, img/cartella/dentro.bmp written"

# ---- The folder opened by its name closes the completion list its typing
# opened: no window of it stays over the dialog, and one Escape cancels.
open_dialog
type_name cartella
sleep 0.5
shown=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$main" | wc -l)
[ "$shown" = 1 ] || fail "with the folder opened by its name, $shown windows besides the main one are shown (the completion list stayed)"
xdotool key Escape
await_none "the save dialog, at the first Escape,"
[ "$(find "$work/img" -type f | wc -l)" = 2 ] || fail "Escape wrote a file: $(find "$work/img" -type f | tr '\n' ' ')"
echo "modal: the folder opened by its name leaves no completion list; one Escape cancels the dialog"

# ---- The box: its place; the keyboard kept; a long path shown within half the screen.
long=$(printf 'c%.0s' {1..240})
open_dialog
type_name "$work/img/$long/prova"
wait_until 30 bash -c "[ \"\$(xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -vx $main | grep -vx $dialog)\" ]" ||
  fail "no error box for a folder that does not exist"
box=$(xdotool search --onlyvisible --pid "$app_pid" | grep -vx "$main" | grep -vx "$dialog" | head -n 1)
sleep 0.5
read_frame "$box"
expect_centred "error box" 2
[ "$frame_w" -le $((screen_w / 2 + 160)) ] || fail "the box for a long path is $frame_w pixels wide, more than half the screen and its margins"
import -window root -crop "${frame_w}x${frame_h}+${frame_x}+${frame_y}" +repage "$tmp/box.png"
click_main
xdotool key Return
await_none "the error box after Enter"
echo "modal: the box was centred, ${frame_w} pixels wide for the long path, and kept the keyboard"

"$close_helper" "$main" || fail "could not ask the window to close"
await_exit "$app_pid" 30 || fail "pennalo did not end after its window was closed"
[ "$exit_status" = 0 ] || fail "pennalo ended with status $exit_status"
echo "modal: pass"
