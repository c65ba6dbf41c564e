#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run on a real X server: a private Xvfb, the real program, real
# input from xdotool at the controls found by their names through AT-SPI. Picks "Rettangolo" and "Rosso", draws a rectangle with a
# click, a movement and a second click, saves it with "Salva disegno..." and
# compares the file byte for byte with what pennalo-replay writes for the same
# presses and movements. Finally closes the window as a window manager would
# and expects the program to end with status 0.
#
#   e2e_draw_and_save.sh PENNALO PENNALO_REPLAY CLOSE_HELPER [--screenshot PNG]
#
# --screenshot (or PENNALO_E2E_SCREENSHOT=PNG) also writes the picture of the
# window taken during the run to PNG (scripts/screenshots.sh makes the one the
# README and the metadata show).
# PENNALO_E2E_KEEP=1 keeps the temporary folder (logs, screenshots, files).
set -euo pipefail

# The designed window's client area; the controls are found by their names.
client_w=646 client_h=473
# The figure, in picture coordinates: first click, a movement on the way, second click.
p1=(120 80) mid=(300 200) p2=(480 290)

run_name=e2e keep=${PENNALO_E2E_KEEP:-}
source "$(dirname "$(realpath "$0")")/harness.sh"
take_arguments pennalo:PENNALO replay:PENNALO_REPLAY close_helper:CLOSE_HELPER -- "$@"
[ -n "$screenshot_out" ] || [ -z "${PENNALO_E2E_SCREENSHOT:-}" ] || screenshot_out=$(realpath -m "$PENNALO_E2E_SCREENSHOT")
need_tools Xvfb xdotool xwininfo xprop import convert cmp
failure_logs=(pennalo.log xvfb.log) failure_log_lines=60
app_pid=""
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

app_alive() { kill -0 "$app_pid" 2>/dev/null; }

# the X server: its own display, white root, 96 pixels per inch, no window manager
start_xvfb 1280x1024x24
echo "e2e: Xvfb on $DISPLAY"

# the program, in a working folder with an empty img/, with settings of its own,
# and an accessibility bus through which its controls are found by name
private_session
start_accessibility_bus
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -p "$tmp/work/img"
# A settings file of Qt's with odd values, as another Qt program may leave it:
# the dialog must neither read it nor write it, and HOME must get nothing new.
cat >"$tmp/home/.config/QtProject.conf" <<EOF
[FileDialog]
history=file:///usr, file:///etc
lastVisited=file:///usr
qtVersion=6.4.2
shortcuts=file:///etc
sidebarWidth=3
viewMode=List
EOF
home_files() { (cd "$tmp/home" && find . ! -path './.cache/fontconfig*' -printf '%p %s %T@\n' | sort); }
home_before=$(home_files)

(cd "$tmp/work" && exec "$pennalo") >"$tmp/pennalo.log" 2>&1 &
app_pid=$!
stop_on_exit $app_pid

await_pennalo_window "$app_pid" 90 pennalo || fail "no window named Pennalo was mapped"
read_window_geometry "$wid"
echo "e2e: window $wid at ($win_x, $win_y), client area ${win_w}x${win_h}"
# At 96 pixels per inch the window has its designed size; with no window
# manager there is no frame, so the client area starts at the outer corner.
[ "$win_w" = "$client_w" ] && [ "$win_h" = "$client_h" ] ||
  fail "client area is ${win_w}x${win_h}, expected ${client_w}x${client_h} at 96 dpi (or is it the error box?)"
[ "$win_x" = 192 ] && [ "$win_y" = 114 ] ||
  fail "window at ($win_x, $win_y), expected its top-left corner at (192, 114)"

# Where the controls are, by their names; a point of the picture on the screen.
read_controls
picture_at() { control_at Disegno "$1" "$2"; }
# The picture's place in the window, for the screenshot below.
picture_x=$((control_left[Disegno] - win_x)) picture_y=$((control_top[Disegno] - win_y))

pixel_at() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
picture_is_black() { [ "$(pixel_at $(picture_at 300 180))" = "000000" ]; }
wait_until 60 picture_is_black || fail "the picture was never painted black"

visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | sort; }
# Waits for a top-level window that is not among the ones listed in $known.
new_window=""
find_new_window() {
  app_alive || fail "pennalo ended unexpectedly"
  new_window=$(comm -13 <(printf '%s\n' "$known") <(visible_windows) | head -n 1)
  [ -n "$new_window" ]
}
windows_back_to_known() { [ "$(visible_windows)" = "$known" ]; }

# Opens the list named $1 with a click on its arrow, moves down $2 items by
# keyboard, presses any further keys given, then Enter.
choose_in_list() {
  local name=$1 downs=$2
  shift 2
  known=$(visible_windows)
  xdotool mousemove $(control_at "$name" -8 $((control_height[$name] / 2)))
  sleep 0.3
  xdotool click 1
  wait_until 30 find_new_window || fail "the drop-down of $name did not open"
  sleep 0.5
  for ((i = 0; i < downs; i++)); do
    xdotool key Down
    sleep 0.2
  done
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
  xdotool key Return
  wait_until 30 windows_back_to_known || fail "the drop-down of $name did not close"
  sleep 0.3
}

choose_in_list Forma 2   # Linea, Cerchio, Rettangolo
choose_in_list Colore 1  # Bianco, Rosso

# Two clicks and the movements between them.
xdotool mousemove $(picture_at "${p1[@]}")
sleep 0.4
xdotool click 1
sleep 0.4
xdotool mousemove $(picture_at "${mid[@]}")
sleep 0.4
xdotool mousemove $(picture_at "${p2[@]}")
sleep 0.4
xdotool click 1
sleep 0.6
app_alive || fail "pennalo ended while drawing"

# The window as the user sees it now, for the README.
import -window root -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage "$tmp/screenshot.png" ||
  fail "could not take the screenshot"
if [ -n "$screenshot_out" ]; then
  mkdir -p "$(dirname "$screenshot_out")"
  # Without time stamps, so that the same window gives the same file.
  convert "$tmp/screenshot.png" -strip -define png:exclude-chunks=date,time "$screenshot_out"
  echo "e2e: screenshot written to $screenshot_out"
fi

# Save: the button, then the dialog. With no window manager nobody gives the
# dialog the keyboard, so focus it as a window manager would on mapping it.
known=$(visible_windows)
xdotool mousemove $(control_centre "Salva disegno...")
sleep 0.3
xdotool click 1
wait_until 60 find_new_window || fail "the save dialog did not open"
dialog=$new_window
echo "e2e: save dialog $dialog \"$(xdotool getwindowname "$dialog" 2>/dev/null || true)\""
sleep 1
timeout 10 xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
sleep 0.5
xdotool type --delay 80 prova
sleep 0.5
xdotool key Return

# What the drawing core writes for the same input.
cat >"$tmp/script.txt" <<EOF
shape 2
color 1
press ${p1[0]} ${p1[1]}
move ${mid[0]} ${mid[1]}
move ${p2[0]} ${p2[1]}
press ${p2[0]} ${p2[1]}
save $tmp/expected.bmp
EOF
"$replay" <"$tmp/script.txt" || fail "pennalo-replay failed on the script"
expected_size=$(stat -c %s "$tmp/expected.bmp")

saved="$tmp/work/img/prova.bmp"
saved_complete() { [ -f "$saved" ] && [ "$(stat -c %s "$saved")" = "$expected_size" ]; }
wait_until 60 saved_complete || fail "img/prova.bmp was not written (folder holds: $(ls -A "$tmp/work/img"))"
wait_until 30 windows_back_to_known || fail "the save dialog did not close"
sleep 0.3

if ! cmp -s "$saved" "$tmp/expected.bmp"; then
  differing=$(cmp -l "$saved" "$tmp/expected.bmp" | wc -l || true)
  fail "img/prova.bmp differs from pennalo-replay's file in $differing bytes"
fi
echo "e2e: img/prova.bmp equals pennalo-replay's file ($expected_size bytes)"

# The screen showed the same picture, pixel for pixel, before the save.
convert "$tmp/expected.bmp" "rgb:$tmp/expected.rgb"
convert "$tmp/screenshot.png" -crop "609x369+${picture_x}+${picture_y}" +repage "rgb:$tmp/screen.rgb"
cmp -s "$tmp/expected.rgb" "$tmp/screen.rgb" ||
  fail "the picture on the screen differs from the saved file (see $tmp/screenshot.png)"
echo "e2e: the screen showed the picture pixel for pixel"

# The thickness list left with a text that names an item but no item
# selected: Tab must not select it, so the next line is still 1 pixel wide.
xdotool mousemove $(control_at Spessore 20 $((control_height[Spessore] / 2)))
sleep 0.3
xdotool click 1
sleep 0.3
for key in Home 3 End BackSpace Tab; do
  xdotool key "$key"
  sleep 0.2
done
choose_in_list Forma 0 Up Up   # Rettangolo, Cerchio, Linea
line_y=340
xdotool mousemove $(picture_at 100 $line_y)
sleep 0.4
xdotool click 1
sleep 0.4
xdotool mousemove $(picture_at 500 $line_y)
sleep 0.4
xdotool click 1
sleep 0.6
for dy in -1 0 1; do
  want=000000
  [ "$dy" = 0 ] && want=ff0000
  got=$(pixel_at $(picture_at 300 $((line_y + dy))) | tr 'A-F' 'a-f')
  [ "$got" = "$want" ] ||
    fail "the line after Home 3 End Backspace Tab in the thickness list is not 1 pixel wide: at y $((line_y + dy)) #$got"
done
echo "e2e: leaving the thickness list kept the width: the line is 1 pixel wide"

# A cancelled save and a failed one (a folder that does not exist).
save_and_answer() {
  known=$(visible_windows)
  xdotool mousemove $(control_centre "Salva disegno...")
  sleep 0.3
  xdotool click 1
  wait_until 60 find_new_window || fail "the save dialog did not open"
  sleep 1
  timeout 10 xdotool windowfocus --sync "$new_window" 2>/dev/null || xdotool windowfocus "$new_window"
  sleep 0.5
  "$@"
}
save_and_answer xdotool key Escape
wait_until 30 windows_back_to_known || fail "the save dialog did not close on Escape"
sleep 0.3
save_and_answer xdotool type --delay 80 nodir/x
xdotool key Return
wait_until 30 find_new_window || fail "no error box after the failed save"
box=$new_window
sleep 0.5
# Its caption is the application title: the executable's name cut before its
# first ".", every character after the first in lower case.
title=$(basename "$pennalo")
title=${title%%.*}
rest=${title:1}
title=${title:0:1}${rest,,}
caption=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$caption" = "$title" ] || fail "the error box's caption is \"$caption\", not the application title \"$title\""
timeout 10 xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
wait_until 30 windows_back_to_known || fail "the error box did not close"
[ ! -e "$tmp/work/img/nodir" ] || fail "the failed save made a folder"
echo "e2e: a cancelled save and a failed one, the box captioned \"$title\""

# Close the window as the window manager's close button does.
"$close_helper" "$wid" || fail "could not ask the window to close"
await_exit "$app_pid" 60 || fail "pennalo did not end after its window was closed"
app_pid=""
[ "$exit_status" = 0 ] || fail "pennalo ended with status $exit_status after its window was closed"

home_after=$(home_files)
[ "$home_after" = "$home_before" ] ||
  fail "HOME changed: $(diff <(echo "$home_before") <(echo "$home_after") | grep '^[<>]' | tr '\n' ' ')"
echo "e2e: HOME holds nothing new and its Qt settings file is untouched"
echo "e2e: pass"
