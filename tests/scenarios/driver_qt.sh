# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The scenario runner's driver for the Qt program (sourced by run.sh). x11:
# Qt's xcb platform on the runner's Xvfb under openbox. The controls are read
# through AT-SPI (atspi_probe.py), the windows' frames, owners and states from
# the window manager's X properties.

driver_arguments() { take_arguments pennalo:PENNALO replay:PENNALO_REPLAY -- "$@"; }
run_replay() { "$replay" "$@"; }
driver_name() { echo "$1"; }

python=/usr/bin/python3
[ -x "$python" ] || python=python3

driver_setup() {
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "python3-gi and gir1.2-atspi-2.0 are missing (bash scripts/setup.sh --tests installs them)"
  need_tools xrdb dbus-daemon
  start_xvfb 1600x1200x24
  # Keys of their own for the letters beyond ASCII that names are typed with.
  local keysym
  for keysym in eacute EuroSign Greek_OMEGA; do xmodmap -e "keycode any = $keysym"; done
  private_session
  start_accessibility_bus
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  unset WAYLAND_DISPLAY
  start_openbox
}

main_wid=""
driver_start() {
  echo "Xft.dpi: $1" | xrdb -merge
  (cd "$tmp/work" && exec "$pennalo") >"$case_dir/pennalo.log" 2>&1 &
  app_pid=$!
  await_pennalo_window "$app_pid" 60 pennalo || fail "no window named Pennalo was mapped"
  main_wid=$wid
  framed() { xprop -id "$main_wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
  wait_until 30 framed || fail "openbox gave the window no frame"
}

driver_stop() {
  [ -z "$app_pid" ] || stop_process "$app_pid"
  app_pid=""
}

# Closed as a user closes it: Alt+F4, which openbox turns into the close request.
driver_close() {
  xdotool windowactivate --sync "$main_wid" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
}

driver_owns_window() { [ "$(xprop -id "$1" _NET_WM_PID 2>/dev/null | sed 's/.*= //')" = "$app_pid" ]; }

# The outer frame of window $1: "LEFT TOP W H", from openbox's frame extents.
frame_of() {
  local left=0 right=0 top=0 bottom=0 extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  [ -z "$extents" ] || IFS=', ' read -r left right top bottom <<<"$extents"
  read_window_geometry "$1"
  echo "$((win_x - left)) $((win_y - top)) $((win_w + left + right)) $((win_h + top + bottom))"
}
# main, group (transient for the program's whole window group, as X11 says
# "owned by the application"), none or other.
owner_of() {
  local owner leader
  owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
  leader=$(xprop -id "$main_wid" WM_HINTS 2>/dev/null | sed -n 's/.*group leader: //p')
  if [ -z "$owner" ]; then echo none
  elif [ "$((owner))" = "$main_wid" ]; then echo main
  elif [ -n "$leader" ] && [ "$((owner))" = "$((leader))" ]; then echo group
  else echo other; fi
}
modal_of() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && echo 1 || echo 0; }

driver_look() {
  local atspi
  atspi=$("$python" "$here/atspi_probe.py" "$(basename "$pennalo")") || return 1
  local x y w h
  read -r x y w h < <(frame_of "$main_wid")
  read_window_geometry "$main_wid"
  printf 'window\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t1\n' "$main_wid" "$x" "$y" "$w" "$h" "$win_x" "$win_y" "$win_w" "$win_h"
  local area
  area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ' ')
  printf 'monitor\t%s\n' "${area//,/$'\t'}"
  grep -P '^control\t' <<<"$atspi"
  # The program's other windows: the one AT-SPI calls an alert is the box.
  local other name role text buttons
  for other in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$other" != "$main_wid" ] || continue
    name=$(xprop -id "$other" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
    [ -n "$name" ] || continue
    role=$(awk -F'\t' -v name="$name" '$1 == "other" && $2 == name { print $3; exit }' <<<"$atspi")
    read -r x y w h < <(frame_of "$other")
    if [ "$role" = alert ]; then
      text=$(awk -F'\t' -v name="$name" '$1 == "text" && $2 == name { print $3 }' <<<"$atspi" | tail -n 1)
      buttons=$(awk -F'\t' -v name="$name" '$1 == "button" && $2 == name { print $3 }' <<<"$atspi" | paste -sd,)
      printf 'box\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t-\n' "$other" "$x" "$y" "$w" "$h" "$(owner_of "$other")" \
        "$(modal_of "$other")" "$name" "$text" "${buttons:--}"
    else
      printf 'dialog\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$other" "$x" "$y" "$w" "$h" "$(owner_of "$other")" \
        "$(modal_of "$other")" "$name"
    fi
  done
}
