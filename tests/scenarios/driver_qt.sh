# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The scenario runner's driver for the Qt program (sourced by run.sh). The
# controls are read through AT-SPI (atspi_probe.py).
#  x11: Qt's xcb platform on the runner's Xvfb under openbox; the windows'
#       frames, owners and states from the window manager's X properties.
#  wayland: Qt's Wayland platform on weston's X11 back end, whose output is an
#       X window at the top left of the Xvfb, so that xdotool's input is
#       weston's; where each window is comes from weston's scene graph
#       (weston-debug), the controls' places within it from AT-SPI. Wayland
#       tells a client nothing of owners, modality or a task bar: those
#       fields are "-".

driver_extension() { echo; }
driver_arguments() { take_arguments pennalo:PENNALO replay:PENNALO_REPLAY -- "$@"; }
run_replay() { "$replay" "$@"; }
driver_name() { echo "$1"; }

python=/usr/bin/python3
[ -x "$python" ] || python=python3

driver_setup() {
  [ "$front_end" = x11 ] || need_tools weston weston-debug
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    fail "python3-gi and gir1.2-atspi-2.0 are missing (bash scripts/setup.sh --tests installs them)"
  need_tools xrdb dbus-daemon
  start_xvfb 1600x1200x24
  # Keys of their own for the letters beyond ASCII that names are typed with.
  local keysym
  for keysym in eacute EuroSign Greek_OMEGA; do xmodmap -e "keycode any = $keysym"; done
  private_session
  start_accessibility_bus
  export LC_ALL=C.UTF-8
  if [ "$front_end" = x11 ]; then
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    start_openbox
    return
  fi
  # The compositor chooses nothing for the program: Qt's Wayland platform,
  # its own title bar.
  unset QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION XDG_SESSION_TYPE
  export WAYLAND_DISPLAY=pennalo-scenarios
  # weston's X11 back end takes the pointer's place when it enters its window
  # and follows its movements from there: the pointer enters from outside.
  xdotool mousemove 1300 1020
  sleep 0.3
  # No on-screen keyboard over the window when a list's field takes the focus.
  printf '[input-method]\npath=/bin/true\n' >"$tmp/weston.ini"
  start_weston weston 1280 1000 1 --config="$tmp/weston.ini"
}

# weston draws its pointer into the output: before a picture is taken, the
# pointer rests in the output's corner, away from the window.
driver_before_shot() {
  [ "$front_end" = wayland ] || return 0
  xdotool mousemove 1275 995
  sleep 0.3
}

# Where weston shows the toplevel titled $1: "x y width height". (Only the
# title and the position are read, as both weston 10 and 14 write them.)
place_of() {
  timeout 10 weston-debug scene-graph 2>/dev/null |
    awk -v title="window '$1'" 'index($0, title) { found = 1; next }
      found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4 - $2, $5 - $3; exit }'
}
# The titles of the other toplevels (the program's dialog and box: nothing
# else runs on this weston).
other_titles() {
  timeout 10 weston-debug scene-graph 2>/dev/null | sed -n "s/.*window '\([^']*\)'.*/\1/p" | grep -vx Pennalo || true
}

main_wid=""
driver_start() {
  if [ "$front_end" = wayland ]; then
    (cd "$tmp/work" && exec env -u DISPLAY "$pennalo") >"$case_dir/pennalo.log" 2>&1 &
    app_pid=$!
    main_shown() { app_alive || fail "the program ended at start"; [ -n "$(place_of Pennalo)" ]; }
    wait_until 60 main_shown || fail "weston shows no window titled Pennalo"
    # The X server's keyboard follows the pointer: into weston's window, away
    # from the program's.
    xdotool mousemove 1275 995
    sleep 0.3
    return
  fi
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
  if [ "$front_end" = wayland ]; then
    # The close button at the right end of the program's own title bar.
    look_line window
    local x=${got[2]} y=${got[3]} w=${got[4]} bar=$((got[7] - got[3]))
    xdotool mousemove $((x + w - bar * 3 / 4)) $((y + bar / 2))
    sleep 0.3
    xdotool click 1
    return
  fi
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
  atspi=$("$python" "$here/atspi_probe.py" "$app_pid") || return 1
  [ "$front_end" = x11 ] || { wayland_look "$atspi"; return; }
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

# The look on Wayland: AT-SPI's places moved by the window's place on the output.
wayland_look() {
  local atspi=$1 x y w h
  read -r x y w h < <(place_of Pennalo) || return 1
  [ -n "$x" ] || return 1
  local client
  client=$(awk -F'\t' '$1 == "client"' <<<"$atspi")
  [ -n "$client" ] || return 1
  local cx cy cw ch
  IFS=$'\t' read -r _ cx cy cw ch <<<"$client"
  printf 'window\t-\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t1\n' "$x" "$y" "$w" "$h" $((x + cx)) $((y + cy)) "$cw" "$ch"
  printf 'monitor\t0\t0\t1280\t1000\n'
  awk -F'\t' -v OFS='\t' -v dx="$x" -v dy="$y" '$1 == "control" { $3 += dx; $4 += dy; print }' <<<"$atspi"
  local name role text buttons
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    read -r x y w h < <(place_of "$name")
    role=$(awk -F'\t' -v name="$name" '$1 == "other" && $2 == name { print $3; exit }' <<<"$atspi")
    if [ "$role" = alert ]; then
      text=$(awk -F'\t' -v name="$name" '$1 == "text" && $2 == name { print $3 }' <<<"$atspi" | tail -n 1)
      # The box's own title bar (the program draws it on weston) holds a close button.
      buttons=$(awk -F'\t' -v name="$name" '$1 == "button" && $2 == name && $3 != "Close" { print $3 }' <<<"$atspi" |
        paste -sd,)
      printf 'box\t-\t%s\t%s\t%s\t%s\t-\t-\t%s\t%s\t%s\t-\n' "$x" "$y" "$w" "$h" "$name" "$text" "${buttons:--}"
    else
      printf 'dialog\t-\t%s\t%s\t%s\t%s\t-\t-\t%s\n' "$x" "$y" "$w" "$h" "$name"
    fi
  done < <(other_titles)
}
