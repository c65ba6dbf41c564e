#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on X11 at double density: a private Xvfb (-noreset, so that the
# resources outlive their first client) at 96 pixels per inch, first with no
# resources and then with "Xft.dpi: 192" set by xrdb. At 192:
#  - the window opens at (192, 114) with a 1242 x 910 client area: its font is
#    22 pixels, "0" measures 25, and every edge is scaled by 25/13;
#  - the lists' arrows and the buttons' frames are drawn at that density: the
#    arrow is twice as large and a frame line twice as thick as at 96;
#  - a line drawn with real input (xdotool) shows pixel for pixel the picture
#    pennalo-replay makes at the same size, and the saved file is that picture;
#  - so do random movements of each figure with pen widths 1 and 4, past the edges;
#  - closing the window ends the program with status 0.
# At 96 it also checks the way back to X11: WAYLAND_DISPLAY set to a socket
# where no compositor listens, and no platform named.
#
#   x11_double_density.sh PENNALO PENNALO_REPLAY CLOSE_HELPER PICTURE_PROBE [--screenshot PNG]
#
# --screenshot writes the window at 192 pixels per inch to PNG (how
# docs/x11-192dpi.png is made). PENNALO_HIDPI_KEEP=1 keeps the folder.
set -euo pipefail

run_name=hidpi keep=${PENNALO_HIDPI_KEEP:-}
source "$(dirname "$(realpath "$0")")/../../e2e/harness.sh"
take_arguments pennalo:PENNALO replay:PENNALO_REPLAY close_helper:CLOSE_HELPER probe:PICTURE_PROBE -- "$@"
need_tools Xvfb xrdb xdotool xwininfo import convert cmp
failure_logs=("pennalo-*.log" xvfb.log) failure_log_lines=30
app_pid=""

start_xvfb 1600x1100x24

private_session
# The buttons and lists clicked are found by their names, through AT-SPI.
start_accessibility_bus
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

wid="" win_x="" win_y="" win_w="" win_h=""
start_program() {
  local dpi=$1
  shift
  mkdir -p "$tmp/work-$dpi/img"
  (cd "$tmp/work-$dpi" && exec env "$@" "$pennalo") >"$tmp/pennalo-$dpi.log" 2>&1 &
  app_pid=$!
  stop_on_exit $app_pid
  await_pennalo_window "$app_pid" 90 pennalo || fail "no window named Pennalo was mapped at $dpi dpi"
  read_window_geometry "$wid"
  read_controls
  echo "hidpi: at $dpi dpi the window is at ($win_x, $win_y), client area ${win_w}x${win_h}"
}

close_program() {
  "$close_helper" "$wid" || fail "could not ask the window to close"
  await_exit "$app_pid" 60 || fail "pennalo did not end after its window was closed"
  app_pid=""
  [ "$exit_status" = 0 ] || fail "pennalo ended with status $exit_status after its window was closed"
}

# The window as it is now, and measurements on it.
shoot() { import -window root -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage "$1"; }
# Width x height of the dark part (the arrow) of an area of the window.
dark_box() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format '%@' info: | sed 's/+.*//'
}
# Qt's own windows, opened on the running program: the save dialog (by a click
# on "Salva disegno..."), then the error box (by a name in a folder that does
# not exist). Sets dialog_size and box_size (WxH) and shoots both windows to
# $tmp/dialog-DPI.png and $tmp/box-DPI.png.
other_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" != "$wid" ] && { echo "$w"; return 0; }
  done
  return 1
}
window_size() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")"
}
shoot_window() {
  local info x y size
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  size=$(window_size "$1")
  import -window root -crop "${size}+${x}+${y}" +repage "$2"
}
# Keys go to the window with the X input focus, which a window just mapped
# gets a moment later (later still on a busy machine).
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The box is the one window besides the main window once the dialog is gone:
# the completion list the typing opens over the dialog is a window as well.
box_shown() {
  local shown
  shown=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$wid") || return 1
  ! grep -qx "$dialog" <<<"$shown" && [ "$(wc -l <<<"$shown")" = 1 ]
}
open_toolkit_windows() {
  local dpi=$1 dialog box
  xdotool mousemove $(control_centre "Salva disegno..."); sleep 0.3; xdotool click 1
  wait_until 30 other_window >/dev/null || fail "no save dialog at $dpi dpi"
  sleep 1
  dialog=$(other_window)
  dialog_size=$(window_size "$dialog")
  shoot_window "$dialog" "$tmp/dialog-$dpi.png"
  wait_until 30 has_focus "$dialog" || fail "the save dialog did not get the keyboard at $dpi dpi"
  xdotool type --delay 30 "$tmp/no-such-folder/prova"; xdotool key Return
  wait_until 30 box_shown || fail "no error box at $dpi dpi"
  sleep 1
  box=$(other_window)
  box_size=$(window_size "$box")
  shoot_window "$box" "$tmp/box-$dpi.png"
  wait_until 30 has_focus "$box" || fail "the error box did not get the keyboard at $dpi dpi"
  xdotool key Return
  wait_until 30 bash -c "! xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -vxq $wid" ||
    fail "the error box did not close at $dpi dpi"
  echo "hidpi: at $dpi dpi the save dialog is $dialog_size, the error box $box_size"
}
# True when size $1 is $3 times size $2 within 12 per cent each way.
scaled_by() {
  local w1=${1%x*} h1=${1#*x} w2=${2%x*} h2=${2#*x}
  [ $((w1 * 100)) -ge $((w2 * $3 * 88)) ] && [ $((w1 * 100)) -le $((w2 * $3 * 112)) ] &&
    [ $((h1 * 100)) -ge $((h2 * $3 * 88)) ] && [ $((h1 * 100)) -le $((h2 * $3 * 112)) ]
}

# A list with the focus shows its text highlighted; the highlight must keep
# off the list's frame: between the frame's dark line and the highlight, above
# and below, lies a row of the field's white. Clicks the shape list's text
# (designed (16, 416), 113 x 21, its height the text's and 8) and reads the
# column through the middle of its first letters.
check_highlight_off_frame() {
  local dpi=$1 h=$(( (win_w * 13 + 323) / 646 )) x y column
  x=$((win_x + (16 * h + 6) / 13 + 3 * h / 4)) y=$((win_y + (416 * h + 6) / 13))
  xdotool mousemove $x $((y + (h + 8) / 2)); sleep 0.3; xdotool click 1; sleep 0.6
  column=$(import -window root -crop "1x$((h + 8))+$x+$y" -depth 8 txt:- 2>/dev/null |
    sed -n '2,$s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr '\n' ' ')
  echo "hidpi: at $dpi dpi the focused list's column reads $column"
  # Highlight: clearly blue. Frame: dark. Field: white.
  local kinds="" c r g b
  for c in $column; do
    r=$((16#${c:0:2})) g=$((16#${c:2:2})) b=$((16#${c:4:2}))
    if [ $r -ge 240 ] && [ $g -ge 240 ] && [ $b -ge 240 ]; then kinds+=w
    elif [ $b -gt $((r + 60)) ] && [ $r -lt 120 ] && [ $b -lt 170 ]; then kinds+=f
    elif [ $b -gt $((r + 60)) ]; then kinds+=h
    else kinds+=o; fi
  done
  echo "hidpi: at $dpi dpi, from the top: $kinds (f frame, w field, h highlight)"
  [[ "$kinds" == *h* ]] || fail "no highlighted text in the focused list at $dpi dpi"
  [[ "$kinds" =~ f+o*w+h.*h+w+o*f ]] || fail "the highlighted text touches the list's frame at $dpi dpi ($kinds)"
}

# Rows of frame colour, from the top, down the middle column of an area.
frame_rows() {
  local area=$2 column
  column=$(convert "$1" -crop "$area" +repage -colorspace Gray -threshold 80% -gravity center -crop 1x+0+0 +repage \
    -depth 8 txt:- | sed -n '2,$s/.*(\([0-9]*\)).*/\1/p' | tr '\n' ' ')
  local count=0 started=0
  for v in $column; do
    if [ "$v" -lt 128 ]; then count=$((count + 1)); started=1; elif [ $started = 1 ]; then break; fi
  done
  echo $count
}

# 96 pixels per inch: the designed window, for comparison. No platform is
# named and WAYLAND_DISPLAY names no compositor: the program falls back to X11.
start_program 96 -u QT_QPA_PLATFORM WAYLAND_DISPLAY=pennalo-no-such-compositor
[ "$win_w" = 646 ] && [ "$win_h" = 473 ] || fail "at 96 dpi the client area is ${win_w}x${win_h}, expected 646x473"
sleep 1
shoot "$tmp/window-96.png"
# cmbForma (16, 416, 113 x 21): its arrow button is the right part; btnCancella (368, 416, 121 x 25)
arrow96=$(dark_box "$tmp/window-96.png" 24x21+105+416)
frame96=$(frame_rows "$tmp/window-96.png" 121x12+368+416)
open_toolkit_windows 96
dialog96=$dialog_size box96=$box_size
close_program

# 192 pixels per inch, through the X resources as a desktop sets them
echo "Xft.dpi: 192" | xrdb -merge
[ "$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')" = 192 ] || fail "xrdb did not keep Xft.dpi"
start_program 192 QT_QPA_PLATFORM=xcb
[ "$win_w" = 1242 ] && [ "$win_h" = 910 ] ||
  fail "at 192 dpi the client area is ${win_w}x${win_h}, expected 1242x910 (\"0\" of 25 pixels)"
[ "$win_x" = 192 ] && [ "$win_y" = 114 ] || fail "window at ($win_x, $win_y), expected (192, 114)"
pixel_at() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
# The picture: edges 16 and 625, 16 and 385 scaled by 25/13: (31, 31) to (1202, 740).
picture_x=31 picture_y=31 picture_w=1171 picture_h=709
painted() { [ "$(pixel_at $((win_x + picture_x + 500)) $((win_y + picture_y + 300)))" = "000000" ]; }
wait_until 60 painted || fail "the picture was never painted black"
sleep 0.5
shoot "$tmp/window-192.png"
# cmbForma: (31, 800), right edge 248, 33 high; btnCancella: (708, 800) to (940, 848)
arrow192=$(dark_box "$tmp/window-192.png" 46x33+202+800)
frame192=$(frame_rows "$tmp/window-192.png" 232x24+708+800)
echo "hidpi: the list's arrow is $arrow96 at 96 dpi and $arrow192 at 192; a button's frame line $frame96 and $frame192 pixels"
aw96=${arrow96%x*} ah96=${arrow96#*x} aw192=${arrow192%x*} ah192=${arrow192#*x}
[ "$aw96" -ge 5 ] && [ "$ah96" -ge 3 ] || fail "no arrow found on the list at 96 dpi ($arrow96)"
[ $((aw192 - 2 * aw96)) -ge -1 ] && [ $((aw192 - 2 * aw96)) -le 1 ] && [ $((ah192 - 2 * ah96)) -ge -1 ] &&
  [ $((ah192 - 2 * ah96)) -le 1 ] || fail "the arrow is $arrow192 at 192 dpi, not twice its $arrow96 at 96"
[ "$frame96" -ge 1 ] && [ "$frame192" = $((2 * frame96)) ] ||
  fail "a button's frame line is $frame192 pixels at 192 dpi, not twice its $frame96 at 96"

# The picture at 192 dpi, pixel for pixel, fresh...
import -window root "$tmp/screen-192.png"
"$probe" "$tmp/screen-192.png" $picture_w $picture_h >/dev/null ||
  fail "the fresh ${picture_w}x${picture_h} picture is not on the screen pixel for pixel"
# ...and after a line drawn with real input: pressed at (100, 80), moved, pressed at (900, 600).
at_picture() { echo "$((win_x + picture_x + $1)) $((win_y + picture_y + $2))"; }
xdotool mousemove $(at_picture 100 80); sleep 0.3; xdotool click 1; sleep 0.3
xdotool mousemove $(at_picture 500 300); sleep 0.3
xdotool mousemove $(at_picture 900 600); sleep 0.3; xdotool click 1; sleep 0.6
printf 'press 100 80\nmove 500 300\nmove 900 600\npress 900 600\nsave %s\n' "$tmp/expected.bmp" |
  "$replay" --size ${picture_w}x${picture_h} || fail "pennalo-replay failed"
shoot "$tmp/drawn-192.png"
convert "$tmp/expected.bmp" "rgb:$tmp/expected.rgb"
convert "$tmp/drawn-192.png" -crop "${picture_w}x${picture_h}+${picture_x}+${picture_y}" +repage "rgb:$tmp/screen.rgb"
cmp -s "$tmp/expected.rgb" "$tmp/screen.rgb" ||
  fail "the line drawn at 192 dpi is not on the screen as pennalo-replay draws it (see $tmp/drawn-192.png)"
echo "hidpi: a line drawn with xdotool shows pixel for pixel as pennalo-replay draws it on ${picture_w}x${picture_h}"
# Qt's own windows at the same density: twice their size at 96 dpi, the path
# in the box on one line as it is there.
open_toolkit_windows 192
scaled_by "$dialog_size" "$dialog96" 2 ||
  fail "the save dialog is $dialog_size at 192 dpi, not twice its $dialog96 at 96"
scaled_by "$box_size" "$box96" 2 || fail "the error box is $box_size at 192 dpi, not twice its $box96 at 96"
check_highlight_off_frame 192
if [ -n "$screenshot_out" ]; then
  mkdir -p "$(dirname "$screenshot_out")"
  convert "$tmp/drawn-192.png" -strip -define png:exclude-chunks=date,time "$screenshot_out"
  for part in dialog box; do
    convert "$tmp/$part-192.png" -strip -define png:exclude-chunks=date,time "${screenshot_out%.png}-$part.png"
  done
  echo "hidpi: screenshots written to $screenshot_out and beside it"
fi

# ...and after random movements of each figure with both pens, the button held so that they reach past the
# edges: only the pixels an operation changed are repainted, so a part left out would show old pixels. The
# lists are set with their keys (a click in the text, then the arrows); each figure ends with a press.
script="$tmp/random.txt"
printf 'press 100 80\nmove 500 300\nmove 900 600\npress 900 600\n' >"$script"
RANDOM=17
list_keys() { xdotool mousemove $(control_at "$1" 22 $((control_height[$1] / 2))); sleep 0.2; xdotool click 1; sleep 0.2
  [ "$2" -gt 0 ] && xdotool key --delay 60 $(printf 'Down %.0s' $(seq "$2"))
  [ "$2" -lt 0 ] && xdotool key --delay 60 $(printf 'Up %.0s' $(seq $(( -$2 ))))
  sleep 0.3; }
shape=0 width=0
for next_shape in 1 2 0; do
  for next_width in 3 0; do
    list_keys Spessore $(( next_width - width )); width=$next_width; echo "width $width" >>"$script"
    list_keys Forma $(( next_shape - shape )); shape=$next_shape; echo "shape $shape" >>"$script"
    x=$(( RANDOM % picture_w )) y=$(( RANDOM % picture_h ))
    xdotool mousemove $(at_picture $x $y); sleep 0.2; xdotool mousedown 1; sleep 0.2
    echo "press $x $y" >>"$script"
    for _ in $(seq 12); do
      x=$(( RANDOM % (picture_w + 48) - 24 )) y=$(( RANDOM % (picture_h + 48) - 24 ))
      xdotool mousemove $(at_picture $x $y); sleep 0.1
      echo "move $x $y" >>"$script"
    done
    xdotool mouseup 1; sleep 0.1
    x=$(( RANDOM % picture_w )) y=$(( RANDOM % picture_h ))
    xdotool mousemove $(at_picture $x $y); sleep 0.2; xdotool click 1; sleep 0.2
    printf 'move %d %d\npress %d %d\n' $x $y $x $y >>"$script"
  done
done
sleep 0.6
echo "save $tmp/expected-random.bmp" >>"$script"
"$replay" --size ${picture_w}x${picture_h} <"$script" || fail "pennalo-replay failed on the random movements"
shoot "$tmp/random-192.png"
convert "$tmp/expected-random.bmp" "rgb:$tmp/expected.rgb"
convert "$tmp/random-192.png" -crop "${picture_w}x${picture_h}+${picture_x}+${picture_y}" +repage "rgb:$tmp/screen.rgb"
cmp -s "$tmp/expected.rgb" "$tmp/screen.rgb" ||
  fail "after random movements of each figure the screen is not the picture (see $tmp/random-192.png, $script)"
echo "hidpi: random movements of each figure with both pens show pixel for pixel"
close_program

# ---- 144 pixels per inch: the lists' highlighted text, once more.
echo "Xft.dpi: 144" | xrdb -merge
start_program 144 QT_QPA_PLATFORM=xcb
check_highlight_off_frame 144
close_program
echo "hidpi: pass"
