#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own title bars on weston, with real input: weston's X11 backend
# runs on a private Xvfb, which gives it a seat, so xdotool's pointer and keys
# on that display are weston's input. Weston leaves the decoration to the
# program, once at output scale 1 and once at scale 2. At each scale the real
# pennalo (WAYLAND_DEBUG=client) is driven as a person would:
#  - a line is drawn on the picture, and after every step below the program
#    still runs and the window, bar and drawing, is the same on the screen;
#  - a double-click on the caption leaves the window where and as it is;
#  - a drag of the caption moves it by the pointer's way (weston's move);
#  - the minimise button hides it (set_minimized), weston's window switcher
#    (Super+Tab) brings it back;
#  - "Salva disegno...", a folder's name typed and Enter: the completion list
#    is gone with the folder opened, and one Escape cancels the dialog;
#  - "Salva disegno..." with a name in a folder that does not exist opens the
#    error box: its bar has a close button only; a double-click leaves it, a
#    drag moves it, weston's maximise key gives it the configured size and,
#    pressed again, its own back, the close button closes it, and the program
#    goes on;
#  - the main window's close button ends the program with status 0;
#  - weston's own keys maximise the window (Super+Shift+M) and make it full
#    screen (Super+Shift+F), each twice and back: the window takes the size
#    weston configures (its geometry then is that size), the client area is
#    the same on the screen at the same place below the bar, the rest is the
#    window's colour; a line drawn in each state reaches the picture, and
#    back in the normal state the window is where and as large as it was;
#    the picture on the screen is then pennalo-replay's for the same lines;
#  - a right press on the caption, a press on the icon and Alt+Space ask
#    weston for its window menu (show_window_menu), and leave the window;
#  - in the protocol, the window is frameless (no xdg-decoration asked for), of
#    fixed size (minimum = maximum = its window geometry: the client area and
#    the bar) and nothing asks for the maximised state;
#  - Alt+F4 ends a second run of the program with status 0 (weston binds no
#    key to close a window, so the program closes it itself).
# Where the windows are is read from weston's scene graph (weston-debug).
#
#   title_bar.sh PENNALO PICTURE_PROBE PENNALO_REPLAY [--screenshot PNG]
#
# --screenshot writes the main window at scale 2 to PNG and, beside it, the
# main window at scale 1 (-1.png) and the box at both scales (-box.png,
# -1-box.png): how docs/wayland-title-bar*.png are made. PENNALO_WAYLAND_KEEP=1
# keeps the run's folder.
set -euo pipefail

run_name=wayland-title-bar keep=${PENNALO_WAYLAND_KEEP:-}
source "$(dirname "$(realpath "$0")")/../../e2e/harness.sh"
take_arguments pennalo:PENNALO probe:PICTURE_PROBE replay:PENNALO_REPLAY -- "$@"
need_tools weston weston-debug Xvfb xdotool import convert compare
weston_pid="" app_pid="" log=""
failure_logs=("weston-*.log" "pennalo-*.log") failure_log_lines=20
failure_log_filter() { grep -v 'wl_shm[@#].*format\|wl_callback\|delete_id\|damage_buffer\|wl_buffer' || true; }

private_session
# The compositor chooses nothing for the program: Qt's Wayland platform, its
# decorations as they come.
unset QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION XDG_SESSION_TYPE
export WAYLAND_DISPLAY=pennalo-title-bar
# The executable's title, the box's caption: its name up to the first ".".
box_title=$(basename "$pennalo")
box_title=${box_title%%.*}

# Where the toplevel of this title is on the output, as weston holds it:
# "x y width height", nothing when it is not shown.
place_of() {
  timeout 10 weston-debug scene-graph 2>/dev/null |
    awk -v title="window '$1'" 'index($0, title) { found = 1; next }
      found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4 - $2, $5 - $3; exit }'
}

# Waits until the toplevel is shown (or, with "gone", no longer) and sets place.
await_place() {
  local title=$1 want=${2:-shown}
  placed() {
    kill -0 "$app_pid" 2>/dev/null || fail "pennalo ended (scale $scale, waiting for '$title')"
    place=$(place_of "$title")
    if [ "$want" = gone ]; then [ -z "$place" ]; else [ -n "$place" ]; fi
  }
  wait_until 30 placed || fail "'$title' was not $want at scale $scale"
}

alive() { kill -0 "$app_pid" 2>/dev/null || fail "pennalo ended after $1 (scale $scale)"; }

# xdotool's pointer at a point of the output.
point() { xdotool mousemove $(($1 * scale)) $(($2 * scale)); }
# Rests the pointer in the corner of the output farthest from the place given,
# so that weston's cursor lies in no screenshot of it.
rest_pointer() {
  local x y w h
  read -r x y w h <<<"$1"
  point $((x + w / 2 < 550 ? 1095 : 5)) $((y + h / 2 < 400 ? 795 : 60))
  sleep 0.3
}
# The screen's pixels of a place on the output, written to a PNG.
grab() {
  local x y w h
  read -r x y w h <<<"$1"
  sleep 0.7
  import -window root -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))" +repage "$2"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# A step that leaves the main window as it was: same pixels, at `expected`.
window_unchanged() {
  local what=$1 expected=$2 now
  alive "$what"
  await_place Pennalo
  [ "$place" = "$expected" ] || fail "$what moved the window from ($expected) to ($place) at scale $scale"
  rest_pointer "$place"
  now="$tmp/after-$scale-${what// /-}.png"
  # (A busy machine may take a moment to repaint.)
  shown_again() { grab "$place" "$now" && same_picture "$tmp/window-$scale.png" "$now"; }
  wait_until 10 shown_again || fail "$what changed the window on the screen at scale $scale (see $now)"
}
# A drag of the caption by (dx, dy), toward the middle of the output.
drag_caption() {
  local x y w h
  read -r x y w h <<<"$1"
  dx=$((x + w / 2 < 550 ? 100 : -100)) dy=$((y + h / 2 < 400 ? 60 : -60))
  point $((x + 60)) $((y + bar / 2))
  xdotool mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    point $((x + 60 + dx * step / 4)) $((y + bar / 2 + dy * step / 4))
  done
  sleep 0.2
  xdotool mouseup 1
}
double_click() { point "$1" "$2"; xdotool click --repeat 2 --delay 90 1; sleep 0.5; }
# A line on the picture from (x1, y1) to (x2, y2) of the output, by two clicks;
# the replay script gets the same, in the picture's (device) pixels.
draw_line() {
  point "$1" "$2"; sleep 0.2; xdotool click 1
  point $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  point "$3" "$4"; sleep 0.2; xdotool click 1
  local x1=$((($1 - picture_x) * scale)) y1=$((($2 - picture_y) * scale))
  local x2=$((($3 - picture_x) * scale)) y2=$((($4 - picture_y) * scale))
  printf 'press %d %d\nmove %d %d\npress %d %d\n' "$x1" "$y1" "$x2" "$y2" "$x2" "$y2" >>"$tmp/script-$scale.txt"
}
# The client area of the window at (x, y) (a place), below its bar, to a PNG.
grab_client() {
  local x y
  read -r x y _ <<<"$1"
  grab "$x $((y + bar)) $client_w $client_h" "$2"
}
# The size of weston's last configure of the main window, "W H" (0 0: the
# program chooses).
configured_size() {
  grep -o 'xdg_toplevel[@#][0-9]*\.configure([0-9]*, [0-9]*,' "$log" | tail -n 1 | sed 's/.*(\([0-9]*\), \([0-9]*\),/\1 \2/'
}
# weston's key for a state of its own, pressed twice (on and off) twice; after
# each press the window is checked, and in the first round a line is drawn.
compositor_states() {
  local normal=$place round state key want
  : >"$tmp/script-$scale.txt"
  printf 'press %d %d\nmove %d %d\npress %d %d\n' $((40 * scale)) $((30 * scale)) $((420 * scale)) $((160 * scale)) \
    $((420 * scale)) $((160 * scale)) >>"$tmp/script-$scale.txt"
  grab_client "$normal" "$tmp/client-$scale.png"
  for round in 1 2; do
    for state in maximised "full screen"; do
      key=super+shift+$([ "$state" = maximised ] && echo m || echo f)
      xdotool key "$key"
      taken() {
        alive "$key ($state)"
        place=$(place_of Pennalo)
        read -r _ _ w h <<<"$place"
        [ -n "$place" ] && [ "$place" != "$normal" ] && [ "$(configured_size)" = "$w $h" ]
      }
      wait_until 20 taken || fail "$state by $key: weston shows ($place), configured $(configured_size), at scale $scale"
      read -r x y w h <<<"$place"
      case "$state" in
        maximised) [ "$x $w" = "0 1100" ] || fail "maximised, the window is at ($place) at scale $scale" ;;
        *) [ "$place" = "0 0 1100 800" ] || fail "full screen, the window is at ($place) at scale $scale" ;;
      esac
      grep -o 'set_window_geometry([0-9, ]*)' "$log" | tail -n 1 | grep -q "(0, 0, $w, $h)" ||
        fail "$state, the window's geometry is not the configured ${w}x${h} at scale $scale"
      # (weston draws its pointer on the output: it is kept out of each area
      # taken, beside the client area while that and what lies below it are
      # taken, below it while what lies beside it is.)
      point $((x + client_w + 200)) $((y + bar + 200)); sleep 0.3
      same_client() { grab_client "$place" "$tmp/client-now-$scale.png" && same_picture "$tmp/client-$scale.png" "$tmp/client-now-$scale.png"; }
      wait_until 10 same_client || fail "$state, the client area changed on the screen at scale $scale (see $tmp/client-now-$scale.png)"
      # Beside the client area and below it: the window's colour alone.
      grab "$x $((y + bar + client_h)) $client_w $((h - bar - client_h))" "$tmp/below-$scale.png"
      point $((x + 100)) $((y + bar + client_h + 100)); sleep 0.3
      grab "$((x + client_w)) $((y + bar)) $((w - client_w)) $((h - bar))" "$tmp/beside-$scale.png"
      colour=$(convert "$tmp/client-$scale.png" -format '%[hex:p{4,200}]' info:)
      for rest in beside below; do
        [ "$(convert "$tmp/$rest-$scale.png" -format '%k %[hex:p{0,0}]' info:)" = "1 $colour" ] ||
          fail "$state, the window $rest the client area is not all $colour at scale $scale (see $tmp/$rest-$scale.png)"
      done
      if [ "$round" = 1 ]; then
        local left=$((x + 16)) top=$((y + bar + 16))
        picture_x=$left picture_y=$top
        if [ "$state" = maximised ]; then draw_line $((left + 60)) $((top + 300)) $((left + 560)) $((top + 40))
        else draw_line $((left + 100)) $((top + 20)) $((left + 300)) $((top + 340)); fi
        point $((x + client_w + 200)) $((y + bar + 200))
        grab_client "$place" "$tmp/client-$scale.png"
        same_picture "$tmp/client-$scale.png" "$tmp/client-now-$scale.png" &&
          fail "the line drawn $state did not reach the picture at scale $scale"
      fi
      echo "wayland-title-bar: $key: $state at ($place), the configured size; the client area kept, the rest the window's colour"

      xdotool key "$key"
      back() { alive "$key again"; [ "$(place_of Pennalo)" = "$normal" ]; }
      wait_until 20 back || fail "$key again: the window is at ($(place_of Pennalo)), not back at ($normal), at scale $scale"
      grep -o 'set_window_geometry([0-9, ]*)' "$log" | tail -n 1 | grep -q "(0, 0, $win_w, $win_h)" ||
        fail "back from $state, the window's geometry is not ${win_w}x${win_h} at scale $scale"
      place=$normal
      rest_pointer "$place"
      wait_until 10 same_client || fail "back from $state, the client area changed at scale $scale"
    done
  done
  read -r win_x win_y _ <<<"$normal"
  picture_x=$((win_x + 16)) picture_y=$((win_y + bar + 16))
  # The picture on the screen, pixel for pixel, is the drawing core's.
  local size=$((client_w == 646 ? 609 : 1170))x$((client_w == 646 ? 369 : 708))
  "$replay" --size "$size" <<<"$(cat "$tmp/script-$scale.txt"; echo "save $tmp/expected-$scale.bmp")" ||
    fail "pennalo-replay failed on the script"
  import -window root "$tmp/screen-$scale.png"
  convert "$tmp/expected-$scale.bmp" "rgb:$tmp/expected-$scale.rgb"
  convert "$tmp/screen-$scale.png" -crop "$size+$((picture_x * scale))+$((picture_y * scale))" +repage "rgb:$tmp/picture-$scale.rgb"
  cmp -s "$tmp/expected-$scale.rgb" "$tmp/picture-$scale.rgb" ||
    fail "after the maximised and full screen states the picture on the screen is not pennalo-replay's at scale $scale"
  grab "$normal" "$tmp/window-$scale.png"
  place=$normal
  echo "wayland-title-bar: maximised and full screen twice, back each time; the picture is pennalo-replay's"
}

for scale in 1 2; do
  # A fresh X server for each weston: one whose X11 window came before leaves
  # the next one's first pointer positions wrong.
  # The X screen is a little larger than weston's window: weston's X11 backend
  # takes the pointer's place when it enters its window and follows its
  # movements from there, so the pointer enters from outside before anything.
  start_xvfb "$((1100 * scale + 64))x$((800 * scale + 64))x24"
  xvfb_pid=${harness_pids[-1]}
  outside() { xdotool mousemove $((1100 * scale + 32)) $((800 * scale + 32)); sleep 0.3; }
  outside
  # The output is 1100 x 800 of weston's pixels at both scales, the X window
  # 1100 x 800 times the scale at the top left of the X screen: a point (x, y)
  # of the output is the screen's pixel (x * scale, y * scale).
  start_weston "weston-$scale" 1100 800 "$scale" --no-config
  echo "wayland-title-bar: weston $(weston --version | cut -d' ' -f2) on Xvfb (X11 backend) at scale $scale"
  mkdir -p "$tmp/work-$scale/img/cartella"
  log="$tmp/pennalo-$scale.log"
  (cd "$tmp/work-$scale" && WAYLAND_DEBUG=client exec "$pennalo") 2>"$log" >/dev/null &
  app_pid=$!
  stop_on_exit "$app_pid"
  await_place Pennalo
  read -r win_x win_y win_w win_h <<<"$place"
  client_w=$((scale == 1 ? 646 : 621)) client_h=$((scale == 1 ? 473 : 455))
  bar=$((win_h - client_h))
  [ "$win_w" = "$client_w" ] && [ "$bar" -gt 0 ] ||
    fail "the window is ${win_w}x${win_h}, not the ${client_w}x${client_h} client area under a bar"
  grep -q 'zxdg_toplevel_decoration' "$log" && fail "the window asked weston for a decoration of its own"
  geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" | tail -n 1 | sed 's/.*0, 0, \([0-9]*\), \([0-9]*\))/\1, \2/')
  [ "$geometry" = "$win_w, $win_h" ] || fail "window geometry $geometry, weston shows ${win_w}x${win_h}"
  for size in set_min_size set_max_size; do
    grep -q "xdg_toplevel[@#][0-9]*\.$size($geometry)" "$log" || fail "no $size($geometry) in the protocol"
  done
  echo "wayland-title-bar: ${client_w}x${client_h} client area under a bar of $bar, frameless, min = max size $geometry"

  # The fresh picture 1:1 where the window is, then a line drawn on it.
  # (weston fades a new window in, for a moment.)
  rest_pointer "$place"
  shown_fresh() {
    import -window root "$tmp/screen-$scale.png"
    found=$("$probe" "$tmp/screen-$scale.png" $((client_w == 646 ? 609 : 1170)) $((client_w == 646 ? 369 : 708)))
  }
  wait_until 20 shown_fresh || fail "the fresh picture is not on the screen 1:1 at scale $scale: $found"
  # The picture lies at (16, 16) of the client area in weston's pixels at both
  # scales, so at 16 or 32 of the screen's below the bar.
  picture_x=$((win_x + 16)) picture_y=$((win_y + bar + 16))
  [[ "$found" == *" at $((picture_x * scale)),$((picture_y * scale)) "* ]] ||
    fail "$found; expected at $((picture_x * scale)),$((picture_y * scale)), below the bar"
  # The pointer over the window until weston reports the place in the window
  # where it is.
  pointer_in_step() {
    point $((win_x + 300)) $((win_y + bar + 200)); sleep 0.3
    grep -o 'wl_pointer[@#][0-9]*\.\(motion([0-9]*\|enter([0-9]*, wl_surface[@#][0-9]*\), [0-9.]*, [0-9.]*)' "$log" |
      tail -n 1 | grep -q "300\.0*, $((bar + 200))\.0*)$" && return 0
    outside
    return 1
  }
  wait_until 20 pointer_in_step || fail "weston's pointer does not follow xdotool's at scale $scale"
  # A click on the client area's margin makes the window active; the focus
  # then goes to "Salva disegno..." (four Tabs), where a button shows it
  # without a blinking caret, and where it stays when the button is clicked.
  point $((win_x + 4)) $((win_y + bar + 200)); xdotool click 1
  sleep 0.3
  xdotool key --delay 80 Tab Tab Tab Tab
  sleep 0.3
  point $((picture_x + 40)) $((picture_y + 30)); sleep 0.2; xdotool click 1
  point $((picture_x + 200)) $((picture_y + 90)); sleep 0.2
  point $((picture_x + 420)) $((picture_y + 160)); sleep 0.2; xdotool click 1
  rest_pointer "$place"
  line_drawn() {
    import -window root "$tmp/screen-$scale.png"
    ! "$probe" "$tmp/screen-$scale.png" $((client_w == 646 ? 609 : 1170)) $((client_w == 646 ? 369 : 708)) >/dev/null
  }
  wait_until 10 line_drawn || fail "the line drawn with xdotool did not reach the picture at scale $scale"
  grab "$place" "$tmp/window-$scale.png"
  cp "$tmp/window-$scale.png" "$tmp/first-line-$scale.png"

  compositor_states

  # The window menu: weston shows none, but is asked for it.
  point $((win_x + 100)) $((win_y + bar / 2)); xdotool click 3
  icon_left=$((bar / 6 > 2 ? bar / 6 : 2))
  point $((win_x + icon_left + 3)) $((win_y + bar / 2)); xdotool click 1
  point $((win_x + 300)) $((win_y + bar + 200)); sleep 0.3
  xdotool key alt+space
  asked=$(grep -o 'xdg_toplevel[@#][0-9]*\.show_window_menu(wl_seat[@#][0-9]*, [0-9]*, [0-9-]*, [0-9-]*)' "$log" |
    sed 's/.*, \([0-9-]*\), \([0-9-]*\))/\1,\2/' | tr '\n' ' ')
  [ "$asked" = "100,$((bar / 2)) $icon_left,$bar $icon_left,$bar " ] ||
    fail "the window menu asked for at [$asked], not where the caption, the icon and Alt+Space ask, at scale $scale"
  window_unchanged "the window menu" "$place"
  echo "wayland-title-bar: show_window_menu for a right press on the caption, a press on the icon and Alt+Space"

  double_click $((win_x + 60)) $((win_y + bar / 2))
  window_unchanged "a double-click on the caption" "$place"

  before=$place
  drag_caption "$place"
  read -r old_x old_y _ <<<"$before"
  moved="$((old_x + dx)) $((old_y + dy)) $win_w $win_h"
  window_unchanged "a drag of the caption" "$moved"
  echo "wayland-title-bar: double-click: the window stays; drag by ($dx, $dy): moved from ($before) to ($place)"
  read -r win_x win_y _ <<<"$place"

  # The buttons, right to left, each as wide as one and a half bars.
  button=$((bar * 3 / 2))
  before=$place
  point $((win_x + win_w - button - button / 2)) $((win_y + bar / 2)); xdotool click 1
  await_place Pennalo gone
  alive "the minimise button"
  grep -q 'xdg_toplevel[@#][0-9]*\.set_minimized()' "$log" || fail "the minimise button sent no set_minimized"
  point 550 400; xdotool keydown super key Tab; sleep 0.3; xdotool keyup super
  window_unchanged "minimising and Super+Tab" "$before"
  echo "wayland-title-bar: minimise: set_minimized, hidden, back by Super+Tab where it was"

  toplevels() { timeout 10 weston-debug scene-graph 2>/dev/null | grep -c "top-level window" || true; }
  open_dialog() {
    point $((win_x + (client_w * 568 / 646))) $((win_y + bar + client_h * 428 / 473)); xdotool click 1
    saving() { alive "Salva disegno..."; [ "$(toplevels)" = 2 ]; }
    wait_until 30 saving || fail "the save dialog did not open at scale $scale"
    sleep 0.5
  }
  # A folder opened by its typed name: the completion list the typing opened
  # (an xdg_popup) is gone, and the first Escape cancels the dialog.
  open_dialog
  xdotool type --delay 60 cartella; sleep 0.5; xdotool key Return; sleep 1
  made=$(grep -c 'xdg_surface[@#][0-9]*\.get_popup(' "$log" || true)
  gone=$(grep -c 'xdg_popup[@#][0-9]*\.destroy()' "$log" || true)
  [ "$made" -gt 0 ] || fail "typing the folder's name opened no completion list at scale $scale"
  [ "$made" = "$gone" ] || fail "the folder opened by its name left the completion list open at scale $scale"
  xdotool key Escape
  cancelled() { alive "Escape in the save dialog"; [ "$(toplevels)" = 1 ]; }
  wait_until 10 cancelled || fail "the first Escape after the folder was opened did not cancel the dialog at scale $scale"
  echo "wayland-title-bar: the folder opened by its name closes the completion list; one Escape cancels the dialog"

  # The error box: a name in a folder that does not exist.
  open_dialog
  xdotool type --delay 20 "nessuna/prova"; xdotool key Return
  await_place "$box_title"
  box=$place
  read -r box_x box_y box_w box_h <<<"$box"
  rest_pointer "$box"
  grab "$box" "$tmp/box-$scale.png"
  double_click $((box_x + 40)) $((box_y + 8))
  alive "a double-click on the box's caption"
  await_place "$box_title"
  [ "$place" = "$box" ] || fail "a double-click on the box's caption changed it from ($box) to ($place)"
  drag_caption "$box"
  await_place "$box_title"
  read -r moved_x moved_y _ <<<"$place"
  [ "$moved_x $moved_y" = "$((box_x + dx)) $((box_y + dy))" ] || fail "the box's drag by ($dx, $dy) took it from ($box) to ($place)"
  rest_pointer "$place"
  grab "$place" "$tmp/box-moved-$scale.png"
  same_picture "$tmp/box-$scale.png" "$tmp/box-moved-$scale.png" || fail "the box changed when it was moved"
  # weston's maximise key on the box: the configured size taken, and back.
  moved_box=$place
  xdotool key super+shift+m
  box_taken() {
    alive "Super+Shift+M on the box"
    place=$(place_of "$box_title")
    read -r _ _ w h <<<"$place"
    [ -n "$place" ] && [ "$place" != "$moved_box" ] && [ "$(configured_size)" = "$w $h" ]
  }
  wait_until 20 box_taken || fail "Super+Shift+M on the box: weston shows ($place), configured $(configured_size), at scale $scale"
  # A repaint of it then (the close button under the pointer) is at that size too.
  read -r x y w h <<<"$place"
  point $((x + w - 12)) $((y + 8)); sleep 0.5
  point $((x + w / 2)) $((y + h - 8)); sleep 0.5
  alive "a repaint of the maximised box"
  xdotool key super+shift+m
  box_back() { alive "Super+Shift+M again on the box"; place=$(place_of "$box_title"); [ "$place" = "$moved_box" ]; }
  wait_until 20 box_back || fail "Super+Shift+M again: the box is at ($place), not back at ($moved_box), at scale $scale"
  rest_pointer "$place"
  grab "$place" "$tmp/box-back-$scale.png"
  same_picture "$tmp/box-$scale.png" "$tmp/box-back-$scale.png" || fail "the box changed when it was maximised and back"
  read -r box_x box_y _ <<<"$place"
  point $((box_x + box_w - 12)) $((box_y + 8)); xdotool click 1
  await_place "$box_title" gone
  window_unchanged "the box's close button" "$(place_of Pennalo)"
  echo "wayland-title-bar: the error box: a close button only; double-click stays, drag moves, maximised by weston and back, close closes, the drawing stays"

  if [ -n "$screenshot_out" ]; then
    mkdir -p "$(dirname "$screenshot_out")"
    named=${screenshot_out%.png}$([ "$scale" = 2 ] || echo "-$scale")
    convert "$tmp/first-line-$scale.png" -strip -define png:exclude-chunks=date,time "$named.png"
    convert "$tmp/box-$scale.png" -strip -define png:exclude-chunks=date,time "$named-box.png"
  fi

  point $((win_x + win_w - button / 2)) $((win_y + bar / 2)); xdotool click 1
  await_exit "$app_pid" 30 || fail "the close button did not end the program at scale $scale"
  [ "$exit_status" = 0 ] || fail "the close button ended the program with status $exit_status at scale $scale"
  if grep -q 'set_maximized\|unset_maximized\|set_fullscreen' "$log"; then fail "something asked weston for the maximised state"; fi
  echo "wayland-title-bar: close: status 0; no set_maximized in the protocol at scale $scale"

  # Alt+F4, which weston leaves to the program.
  (cd "$tmp/work-$scale" && WAYLAND_DEBUG=client exec "$pennalo") 2>"$tmp/pennalo-$scale-alt-f4.log" >/dev/null &
  app_pid=$!
  stop_on_exit "$app_pid"
  await_place Pennalo
  read -r win_x win_y _ <<<"$place"
  point $((win_x + 4)) $((win_y + bar + 200)); xdotool click 1
  sleep 0.5
  xdotool key alt+F4
  await_exit "$app_pid" 30 || fail "Alt+F4 did not end the program at scale $scale"
  [ "$exit_status" = 0 ] || fail "Alt+F4 ended the program with status $exit_status at scale $scale"
  echo "wayland-title-bar: Alt+F4: status 0 at scale $scale"

  for pid in "$weston_pid" "$xvfb_pid"; do
    stop_process "$pid"
    forget_process "$pid"
  done
done
echo "wayland-title-bar: pass"
