#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the README and the AppStream metadata show, from
# the real program: a private Xvfb with openbox for the title bar, real input
# from xdotool at the controls found by their names through AT-SPI, and
# ImageMagick's import for the capture.
#
#   scripts/screenshots.sh [PENNALO [FOLDER]]
#
# PENNALO is the program (build/pennalo by default), FOLDER where the picture
# goes (docs/ by default): screenshot.png, the window with its title bar
# holding lines, ellipses and rectangles in several colours and widths.
# Installs openbox when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pennalo=$(realpath -m "${1:-$root/build/pennalo}")
out=$(realpath -m "${2:-$root/docs}")
[ -x "$pennalo" ] || { echo "FAIL: no program at $pennalo (bash scripts/build.sh builds it)" >&2; exit 1; }

if ! command -v openbox >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "screenshots: installing openbox"
  $sudo apt-get install -y -q openbox >/dev/null || {
    $sudo apt-get update -q >/dev/null && $sudo apt-get install -y -q openbox >/dev/null
  }
fi
run_name=screenshots keep=""
source "$root/tests/e2e/harness.sh"
need_tools Xvfb openbox xdotool xwininfo xprop import convert
failure_log_lines=30

# A private X server at 96 dpi and a window manager of its own, with a home
# of its own so that no user's settings change the pictures.
start_xvfb 1024x768x24
mkdir -p "$tmp/home" "$tmp/work"
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
# The controls are found by their names, through AT-SPI.
start_accessibility_bus
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
stop_on_exit $!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 wm_running || fail "openbox did not start"

(cd "$tmp/work" && exec "$pennalo") >"$tmp/pennalo.log" 2>&1 &
app_pid=$!
stop_on_exit $app_pid
await_pennalo_window "$app_pid" 60 pennalo || fail "no window named Pennalo"
framed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
wait_until 30 framed || fail "openbox gave the window no frame"

# The window's place on the screen, and its frame.
geometry() {
  read_window_geometry "$wid"
  IFS=', ' read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
}
geometry
[ "$win_w"x"$win_h" = 646x473 ] || fail "client area ${win_w}x$win_h, expected 646x473 at 96 dpi"
read_controls
picture_at() { control_at Disegno "$1" "$2"; }
pixel_at() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
picture_is_black() { [ "$(pixel_at $(picture_at 300 180))" = "000000" ]; }
wait_until 60 picture_is_black || fail "the picture was never painted black"

# Picks item N of a list by its keyboard: a click in its text, then the arrow
# keys from the item it shows now (the lists start at their first item).
lists=(Forma Colore Spessore)
shown=(0 0 0)
choose() {
  local list=$1 item=$2 key=Down steps
  steps=$((item - shown[list]))
  [ "$steps" = 0 ] && return
  [ "$steps" -lt 0 ] && { key=Up; steps=$((-steps)); }
  xdotool mousemove $(control_at "${lists[list]}" 12 $((control_height[${lists[list]}] / 2))) click 1
  sleep 0.1
  for ((i = 0; i < steps; i++)); do xdotool key $key; done
  shown[list]=$item
}
# A figure: shape, colour and width items, then a press, the way, a press.
figure() {
  choose 0 "$1"
  choose 1 "$2"
  choose 2 "$3"
  xdotool mousemove $(picture_at "$4" "$5") click 1
  sleep 0.05
  xdotool mousemove $(picture_at $((($4 + $6) / 2)) $((($5 + $7) / 2)))
  sleep 0.05
  xdotool mousemove $(picture_at "$6" "$7") click 1
  sleep 0.05
}

#      shape colour width  from     to          shape 0 line, 1 ellipse, 2 rectangle
figure 2     1      2      40 40    250 190   # red rectangle, width 3
figure 1     2      1      170 110  420 330   # green ellipse, width 2
figure 0     3      3      20 345   590 30    # yellow line, width 4
figure 1     4      0      440 50   590 170   # blue ellipse, width 1
figure 2     0      0      450 220  585 345   # white rectangle, width 1
figure 0     4      1      30 240   300 350   # blue line, width 2
# The events are handled in order: once the last line shows, all is drawn.
last_figure_drawn() { [ "$(pixel_at $(picture_at 165 295) | tr 'A-F' 'a-f')" = 0000ff ]; }
wait_until 60 last_figure_drawn || fail "the last line never showed on the picture"

# The window with its title bar and frame, without time stamps in the file.
geometry
x=$((win_x - frame_left)) y=$((win_y - frame_top))
w=$((win_w + frame_left + frame_right)) h=$((win_h + frame_top + frame_bottom))
sleep 0.2
import -window root -crop "${w}x$h+$x+$y" +repage "$tmp/capture.png" || fail "import could not take the screenshot"
mkdir -p "$out"
convert "$tmp/capture.png" -strip -define png:exclude-chunks=date,time "$out/screenshot.png"
echo "screenshots: $out/screenshot.png (${w}x$h)"
