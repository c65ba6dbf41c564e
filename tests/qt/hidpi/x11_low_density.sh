#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on X11 below 96 pixels per inch: a private Xvfb whose resources
# say "Xft.dpi: 72", then "Xft.dpi: 90". At each density the window's client
# area follows the height of "0" in its font, and on a screenshot every list
# and button is whole: the outermost column and row of each, right and bottom
# as well as left and top, lie on its frame line along most of their length,
# and each list shows its arrow. Closing the window ends the program with
# status 0.
#
#   x11_low_density.sh PENNALO CLOSE_HELPER
#
# PENNALO_HIDPI_KEEP=1 keeps the folder (screenshots, logs).
set -euo pipefail

run_name=lowdpi keep=${PENNALO_HIDPI_KEEP:-}
source "$(dirname "$(realpath "$0")")/../../e2e/harness.sh"
take_arguments pennalo:PENNALO close_helper:CLOSE_HELPER -- "$@"
need_tools Xvfb xrdb xdotool xwininfo import convert
failure_logs=("pennalo-*.log" xvfb.log) failure_log_lines=30
app_pid=""

start_xvfb 1280x1024x24
private_session
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# A length of the designed window at the text height h: v x h / 13, halves up.
scaled() { echo $(( (2 * $1 * h + 13) / 26 )); }
# Pixels of a column or row of a screenshot that lie on a frame line: darker
# than the controls' faces (white and light grey); and those darker still (an
# arrow).
count_below() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold "$3" -depth 8 txt:- |
    sed -n '2,$s/^[^(]*(\([0-9.]*\)[,)].*/\1/p' | awk '$1 < 128 { n++ } END { print n + 0 }'
}
frame_pixels() { count_below "$1" "$2" 84%; }
dark_pixels() { count_below "$1" "$2" 50%; }

# name left top width height (designed; a list's height is its text's and 8)
controls=(
  "cmbForma 16 416 113 list"
  "cmbColore 168 416 65 list"
  "cmbSpessore 280 416 57 list"
  "btnCancella 368 416 121 25"
  "btnSalva 512 416 113 25"
)

for dpi in 72 90; do
  echo "Xft.dpi: $dpi" | xrdb -merge
  [ "$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')" = "$dpi" ] || fail "xrdb did not keep Xft.dpi: $dpi"
  mkdir -p "$tmp/work-$dpi/img"
  (cd "$tmp/work-$dpi" && exec "$pennalo") >"$tmp/pennalo-$dpi.log" 2>&1 &
  app_pid=$!
  stop_on_exit $app_pid
  await_pennalo_window "$app_pid" 90 pennalo || fail "no window named Pennalo at $dpi dpi"
  read_window_geometry "$wid"
  # The text height the window measured: the one whose client width is this.
  h=""
  for candidate in $(seq 5 13); do
    [ $(( (2 * 646 * candidate + 13) / 26 )) = "$win_w" ] && h=$candidate
  done
  [ -n "$h" ] || fail "at $dpi dpi the client area is ${win_w}x$win_h, not 646x473 scaled by a text height"
  [ "$win_h" = "$(scaled 473)" ] || fail "at $dpi dpi the client area is ${win_w}x$win_h, expected height $(scaled 473)"
  echo "lowdpi: at $dpi dpi \"0\" measures $h, the client area is ${win_w}x$win_h"
  sleep 1
  shot=$tmp/window-$dpi.png
  import -window root -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage "$shot"
  for control in "${controls[@]}"; do
    read -r name left top width height <<<"$control"
    x=$(scaled "$left") y=$(scaled "$top")
    w=$(( $(scaled $((left + width))) - x ))
    if [ "$height" = list ]; then hh=$((h + 8)); else hh=$(( $(scaled $((top + height))) - y )); fi
    right=$(frame_pixels "$shot" "1x$hh+$((x + w - 1))+$y")
    bottom=$(frame_pixels "$shot" "${w}x1+$x+$((y + hh - 1))")
    left_line=$(frame_pixels "$shot" "1x$hh+$x+$y")
    top_line=$(frame_pixels "$shot" "${w}x1+$x+$y")
    echo "lowdpi: $dpi dpi, $name ${w}x$hh at ($x, $y): frame pixels left $left_line, top $top_line, right $right, bottom $bottom"
    [ $((2 * right)) -ge "$hh" ] || fail "at $dpi dpi $name has lost its right edge ($right of $hh pixels; see $shot)"
    [ $((2 * bottom)) -ge "$w" ] || fail "at $dpi dpi $name has lost its bottom edge ($bottom of $w pixels; see $shot)"
    [ $((2 * left_line)) -ge "$hh" ] && [ $((2 * top_line)) -ge "$w" ] ||
      fail "at $dpi dpi $name has lost its left or top edge (see $shot)"
    if [ "$height" = list ]; then
      # The arrow: dark pixels in the list's last quarter, inside its frame.
      arrow=$(dark_pixels "$shot" "$((w / 4))x$((hh - 2))+$((x + w - w / 4))+$((y + 1))")
      [ "$arrow" -ge 3 ] || fail "at $dpi dpi $name shows no arrow (see $shot)"
    fi
  done
  "$close_helper" "$wid" || fail "could not ask the window to close"
  await_exit "$app_pid" 60 || fail "pennalo did not end after its window was closed"
  [ "$exit_status" = 0 ] || fail "pennalo ended with status $exit_status at $dpi dpi"
done
echo "lowdpi: pass"
