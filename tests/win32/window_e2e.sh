#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# pennalo.exe end to end under wine, with real input (xdotool) on a private
# Xvfb with a window manager (openbox, which is what refuses to resize a
# fixed-size window), in a wine prefix of the run's own. wine shows a
# program's controls inside its one X window, so window_probe.exe reads them
# through Windows' own calls. At 96 pixels per inch:
#  - the window's place (192, 114), its client area 646 x 473, no maximise
#    box and no sizing frame, and a resize request that changes nothing;
#  - every control where the window's table puts it, the focus in the shape
#    list and each list on its first item; Tab and Shift+Tab round the cycle;
#  - the lists' typing (completion, a character that begins no item,
#    Backspace, the arrow keys), each checked in the list's selection;
#  - a rectangle, an ellipse and a line, each dragged out of the window with
#    the left button held (the capture) and back; a line drawn with the right
#    button, which takes no capture, past the picture's edge; a line whose
#    left button is released outside the window, after which movements
#    outside reach nothing; a double-click, two presses; the screen then showing
#    pennalo-replay's picture for the same steps pixel for pixel; a press on
#    the picture leaves the focus where it was;
#  - Enter and Escape in a list pressing nothing; Enter on "Cancella tutto"
#    clearing the picture, one more line, and a save through the real dialog by a
#    typed name, the file equal to pennalo-replay's, and one under a name
#    beyond the ANSI code page; a cancelled save; a save
#    into a folder that does not exist: the error box (caption, text, icon,
#    one OK button), the main window disabled while the dialog or the box is
#    open, and the program going on after it;
#  - the task bar: one entry of the program, titled with the application
#    title ("pennalo"), the main window ("Pennalo") without one of its own;
#    minimised, the main window leaves the screen and the entry is minimised;
#    the entry activated, the window comes back with its picture and focus;
#  - closing with Alt+F4: exit status 0; a copy named SCHIZZO.Prova.exe in a
#    folder named with a ".", started maximised (start /max): the window is
#    maximised, its error box and task bar entry are titled "Schizzo", closing
#    ends it with 0.
# Then at 144 and 192 pixels per inch (the prefix's LogPixels): the window's
# font follows the density, the client area and every control follow the
# measured height of "0", and a line drawn with real input shows pennalo-replay's
# picture of the control's size pixel for pixel, one picture pixel a device pixel.
#
#   window_e2e.sh PENNALO_EXE WINDOW_PROBE_EXE PENNALO_REPLAY [--screenshot PNG]
#
# PENNALO_REPLAY is the Linux program or pennalo-replay.exe (run under wine).
# --screenshot writes the window at 96 pixels per inch, figures drawn, to PNG
# (docs/windows-wine.png). PENNALO_WINE_KEEP=1 keeps the run's folder.
set -euo pipefail

run_name=win32-window keep=${PENNALO_WINE_KEEP:-}
source "$(dirname "$(realpath "$0")")/../e2e/harness.sh"
take_arguments pennalo:PENNALO_EXE probe_exe:WINDOW_PROBE_EXE replay:PENNALO_REPLAY -- "$@"
need_tools Xvfb openbox wine wineserver xdotool xwininfo xprop import convert cmp
app_pid=""
# The last look at the windows, then the logs.
failure_logs=(probe.txt "pennalo-*.log" wine.log wineboot.log)
failure_log_lines=30
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

start_xvfb 1280x1024x24
# The letters beyond ASCII that the test types get keys of their own before
# wine reads the keyboard: xdotool would otherwise map each one to a spare key
# just for the press, which a slow client reads after the map is back.
for keysym in eacute EuroSign Greek_OMEGA; do xmodmap -e "keycode any = $keysym"; done
private_session
start_openbox

# The prefix, made with the display there (tests/win32/wine-env.sh).
source "$(dirname "$(realpath "$0")")/wine-env.sh"
undo_on_exit() { wine_stop >/dev/null 2>&1; }
wine_prefix "$tmp" || fail "wineboot could not make the prefix"

# The user's language for wine's own windows (the save dialog's texts) where
# this machine has the Italian locale; else C.UTF-8, which still lets wine
# make file names beyond ASCII.
program_lang=C.UTF-8
locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8' && program_lang=it_IT.UTF-8

# Each density in a new wine session (wine_density).
set_density() { wine_density "$1" || fail "could not set LogPixels to $1"; }
set_density 96

# One look at the program's windows into $tmp/probe.txt.
probe() { wine "$probe_exe" 2>/dev/null | tr -d '\r' >"$tmp/probe.txt"; }
# Polls the probe until its output matches the extended regular expression $1.
expect_probe() {
  probe_matches() { probe || true; grep -Eq "$1" "$tmp/probe.txt"; }
  wait_until "${3:-15}" probe_matches "$1" || fail "${2:-the program windows never showed /$1/}"
}
field() { sed -n "$1" "$tmp/probe.txt"; }

app_alive() { kill -0 "$app_pid" 2>/dev/null; }
start_pennalo() {
  mkdir -p "$tmp/work/img"
  (cd "$tmp/work" && LANG=$program_lang exec wine "$pennalo") >"$tmp/pennalo-$1.log" 2>&1 &
  app_pid=$!
  stop_on_exit "$app_pid"
  await_pennalo_window "$app_pid" 90 pennalo.exe || fail "no window named Pennalo was mapped"
  expect_probe '^focus ComboBox' "the window at $1 dpi never took the focus into a list"
  read_window_geometry "$wid"
}
close_pennalo() {
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
  await_exit "$app_pid" 30 || fail "pennalo.exe did not end after Alt+F4"
  [ "$exit_status" = 0 ] || fail "pennalo.exe ended with status $exit_status"
}

# value * textHeight / 13, rounded to the nearest, halves up (positive values).
scaled() { echo $(((2 * $1 * $2 + 13) / 26)); }

# Checks the window and its controls against the window's table, scaled by
# the measured height of "0" ($1), and sets pic_w and pic_h.
check_layout() {
  local h=$1 dpi=$2
  read -r _ left top _ _ cw ch got_dpi maxbox thick minbox maximised minimised _ < <(field '/^window /p')
  [ "$maximised $minimised" = "0 0" ] || fail "the window is maximised ($maximised) or minimised ($minimised)"
  [ "$got_dpi" = "$dpi" ] || fail "the window reports $got_dpi dpi, expected $dpi"
  [ "$left $top" = "192 114" ] || fail "window at ($left, $top), expected its outer corner at (192, 114)"
  [ "$maxbox $thick $minbox" = "0 0 1" ] || fail "window style: maximise box $maxbox, sizing frame $thick, minimise box $minbox"
  [ "$cw x $ch" = "$(scaled 646 "$h") x $(scaled 473 "$h")" ] ||
    fail "client area ${cw}x$ch at $dpi dpi, expected $(scaled 646 "$h")x$(scaled 473 "$h") for a \"0\" of $h pixels"
  local designed=(
    "PennaloPicture 16 16 609 369"
    "Static 280 400 - -"
    "Static 168 400 - -"
    "Static 16 400 - -"
    "ComboBox 16 416 113 -"
    "ComboBox 168 416 65 -"
    "ComboBox 280 416 57 -"
    "Button 368 416 121 25"
    "Button 512 416 113 25"
  )
  mapfile -t controls < <(field '/^control /p')
  [ "${#controls[@]}" = "${#designed[@]}" ] || fail "${#controls[@]} controls, expected ${#designed[@]}"
  local i kind l t w hh got
  for i in "${!designed[@]}"; do
    read -r kind l t w hh <<<"${designed[i]}"
    read -r _ gkind gl gt gw gh _ <<<"${controls[i]}"
    local want_l want_t
    want_l=$(scaled "$l" "$h") want_t=$(scaled "$t" "$h")
    got="$gkind $gl $gt"
    [ "$got" = "$kind $want_l $want_t" ] || fail "control $i is \"$got\", expected \"$kind $want_l $want_t\" (${controls[i]})"
    if [ "$w" != - ]; then
      [ "$gw" = $(($(scaled $((l + w)) "$h") - want_l)) ] || fail "width of ${controls[i]}: expected $(($(scaled $((l + w)) "$h") - want_l))"
    fi
    if [ "$hh" != - ]; then
      [ "$gh" = $(($(scaled $((t + hh)) "$h") - want_t)) ] || fail "height of ${controls[i]}: expected $(($(scaled $((t + hh)) "$h") - want_t))"
    fi
    # A label is as high as its font's text; a list's edit field holds a line of it.
    [ "$kind" != Static ] || [ "$gh" = "$h" ] || fail "label ${controls[i]} is not $h pixels high"
    [ "$kind" != ComboBox ] || [ "$gh" -gt "$h" ] || fail "list ${controls[i]} is lower than its text"
  done
  read -r _ _ _ _ pic_w pic_h _ <<<"${controls[0]}"
}

# Screen position of a point of the picture (control 0 of the probe).
picture_at() {
  local l t
  read -r _ _ l t _ <<<"$(field '/^control PennaloPicture/p')"
  echo "$((win_x + l + $1)) $((win_y + t + $2))"
}

# Compares the picture on the screen with a BMP of pennalo-replay's, for up to
# 15 s while the window may still be painting.
screen_shows() {
  local bmp=$1 what=$2 x y
  read -r x y <<<"$(picture_at 0 0)"
  # 8 bits a channel on both sides: ImageMagick 7 writes the raw dump at the
  # picture's own depth (2 bits for a screenshot of few colours), 6 at 8.
  convert "$bmp" -depth 8 "rgb:$tmp/expected-$what.rgb"
  screen_equal() {
    import -window root -crop "${pic_w}x${pic_h}+${x}+${y}" +repage "$tmp/screen-$what.png" &&
      convert "$tmp/screen-$what.png" -depth 8 "rgb:$tmp/screen-$what.rgb" &&
      cmp -s "$tmp/expected-$what.rgb" "$tmp/screen-$what.rgb"
  }
  wait_until 15 screen_equal ||
    fail "the picture on the screen ($what) differs from pennalo-replay's (see $tmp/screen-$what.png)"
}

run_replay() {
  if [[ "$replay" == *.exe ]]; then
    wine "$replay" "$@" | tr -d '\r'
  else
    "$replay" "$@"
  fi
}

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.15
}

# Drags a figure: press at $1 $2, out of the window to $3 $4 with the left
# button held, back to $5 $6, release, and the second press there.
drag_figure() {
  xdotool mousemove $(picture_at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove $(picture_at "$3" "$4")
  sleep 0.3
  xdotool mousemove $(picture_at "$5" "$6")
  sleep 0.3
  xdotool mouseup 1
  sleep 0.2
  xdotool click 1
  sleep 0.4
  app_alive || fail "pennalo.exe ended while drawing"
}

# The X windows in the task bar (managed, not _NET_WM_STATE_SKIP_TASKBAR) of
# the program whose WM_CLASS is $1, one line each: the window and its name.
taskbar_entries() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*#//; s/,/ /g'); do
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -qiF "\"$1\"" || continue
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    echo "$w $(xprop -id "$w" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')"
  done
}
# Fails unless the task bar holds one entry of program $1, titled $2, and the
# main window none; sets entry to the entry's X window.
check_taskbar() {
  local entries
  entries=$(taskbar_entries "$1")
  [ "$(wc -l <<<"$entries")" = 1 ] && [ "${entries#* }" = "$2" ] ||
    fail "the task bar holds \"$(paste -sd, <<<"$entries")\", not one entry titled \"$2\""
  entry=${entries%% *}
  xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the main window has a task bar entry of its own"
  expect_probe "^application 1 [01] $2\$" "the task bar's window is not titled \"$2\""
}
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: *//p'; }

visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | sort; }

no_dialog() { probe || true; ! grep -q '^dialog ' "$tmp/probe.txt"; }

# Opens the save dialog with the button, waits for it and types $1 (or
# presses Escape for an empty $1).
save_through_dialog() {
  xdotool mousemove $(picture_at 0 0)
  local l t w h
  read -r _ _ l t w h _ <<<"$(field '/^control Button .* Salva disegno/p')"
  xdotool mousemove $((win_x + l + w / 2)) $((win_y + t + h / 2))
  sleep 0.2
  xdotool click 1
  expect_probe '^dialog ' "the save dialog did not open" 30
  grep -q '^window .* 0$' "$tmp/probe.txt" || fail "the main window takes input while the save dialog is open"
  sleep 0.5
  if [ -n "$1" ]; then
    xdotool type --delay 60 "$1"
    sleep 0.3
    key Return
  else
    key Escape
  fi
}

# No button shows the default button's frame but the one with the focus, as
# no button is the default: Tab to "Cancella tutto" frames it, and a click
# into the shape list takes the frame away again (and leaves the focus there).
check_no_default_frame() {
  local expected
  for expected in "ComboBox Bianco" "ComboBox 1" "Button Cancella tutto"; do
    key Tab
    expect_probe "^focus $expected\$" "Tab did not move the focus to $expected"
  done
  local l t w h
  read -r _ _ l t w h _ <<<"$(field '/^control ComboBox 16 416 /p')"
  xdotool mousemove $((win_x + l + 8)) $((win_y + t + h / 2)) click 1
  sleep 0.3
  expect_probe '^focus ComboBox Linea$' "a click into the shape list did not take the focus there"
  local framed
  framed=$(field '/^control Button /p' | awk '$8 == 1' | sed 's/^control Button [-0-9 ]* //')
  [ -z "$framed" ] || fail "after Tab to \"Cancella tutto\" and a click into a list, \"$framed\" keeps the default button's frame"
}

# The save dialog's first place, from the shared rule: on the monitor of the
# active window, centred across, a third of the height the dialog leaves
# above it and two thirds below, by its outer frame.
check_dialog_placement() {
  local wl wt wr wb dl dt dw dh
  read -r _ wl wt wr wb <<<"$(field '/^workarea /p')"
  read -r dl dt dw dh <<<"$(field '/^dialog /p' | head -n 1 | sed 's/^dialog [^|]*|[^|]*|//')"
  local want_l=$((wl + (wr - wl - dw) / 2)) want_t=$((wt + (wb - wt - dh) / 3))
  [ "$dl $dt" = "$want_l $want_t" ] ||
    fail "the save dialog (${dw}x$dh) opened at ($dl, $dt), not at ($want_l, $want_t) on the work area $wl $wt $wr $wb"
}

# The error box belongs to the main window: the program keeps one task bar
# entry, and a click on the disabled main window leaves the box above it.
check_box_owned() {
  local entries
  entries=$(taskbar_entries pennalo.exe)
  [ "$(wc -l <<<"$entries")" = 1 ] || fail "with the error box open the task bar holds \"$(paste -sd, <<<"$entries")\""
  xdotool mousemove $(picture_at 300 200) click 1
  sleep 0.5
  local stacking box_window="" main_at=-1 box_at=-1 i=0 w
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g')
  for w in $stacking; do
    if [ "$((w))" = "$((wid))" ]; then
      main_at=$i
    elif [ "$((w))" != "$((entry))" ] && xprop -id "$w" WM_CLASS 2>/dev/null | grep -qiF '"pennalo.exe"'; then
      box_window=$w box_at=$i
    fi
    i=$((i + 1))
  done
  [ -n "$box_window" ] || fail "the error box has no window of its own on the screen"
  [ "$box_at" -gt "$main_at" ] || fail "a click on the main window raised it over the error box"
  local owner=${box##*|}
  [ "$owner" = main ] || fail "the error box is owned by \"$owner\", not by the main window"
  xdotool windowactivate "$box_window" >/dev/null 2>&1 || true
  sleep 0.3
}

echo "win32-window: the window at 96 dpi"
start_pennalo 96
probe
zero=$(field 's/^zero //p')
[ "$zero" = 13 ] || fail "\"0\" in the window's font measures $zero pixels at 96 dpi, not 13 (are wine's fonts in the prefix?)"
check_layout 13 96
echo "win32-window: window at (192, 114), client ${win_w}x$win_h, every control where the table puts it"
[ "$win_w x $win_h" = "646 x 473" ] || fail "the X window is ${win_w}x$win_h, not the client area 646x473"
grep -Eq '^focus ComboBox Linea$' "$tmp/probe.txt" || fail "the focus is not in the shape list at start"
[ "$(field '/^control ComboBox/p' | awk '{print $8, $9}' | paste -sd,)" = "0 Linea,0 Bianco,0 1" ] ||
  fail "the lists do not start on their first items: $(field '/^control ComboBox/p' | paste -sd,)"
check_taskbar pennalo.exe pennalo
echo "win32-window: the task bar's one entry is titled pennalo, the main window Pennalo has none"

# The window manager's resize request changes nothing.
xdotool windowsize "$wid" 900 700 2>/dev/null || true
sleep 0.5
read_window_geometry "$wid"
probe
[ "$win_w x $win_h" = "646 x 473" ] && grep -q '^window 192 114 [0-9]* [0-9]* 646 473 ' "$tmp/probe.txt" ||
  fail "a resize request changed the window to ${win_w}x$win_h ($(field '/^window /p'))"
echo "win32-window: a resize request leaves the window as it was"

# Tab and Shift+Tab round the cycle.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
for expected in "ComboBox Bianco" "ComboBox 1" "Button Cancella tutto" "Button Salva disegno..." "ComboBox Linea"; do
  key Tab
  expect_probe "^focus $expected\$" "Tab did not move the focus to $expected"
done
key shift+Tab
expect_probe '^focus Button Salva disegno...$' "Shift+Tab from the shape list did not go to Salva disegno..."
key Tab
expect_probe '^focus ComboBox Linea$' "Tab from Salva disegno... did not go back to the shape list"
echo "win32-window: Tab and Shift+Tab go round the lists and the buttons"
check_no_default_frame
echo "win32-window: after Tab to \"Cancella tutto\" and a click into a list no button shows the default frame"

# The lists' typing: each step's selection and text.
list_shows() { expect_probe "^control ComboBox $1 416 .* $2 $3\$" "the list at $1 does not show item $2, \"$3\""; }
key Down
list_shows 16 1 Cerchio
key Down
list_shows 16 2 Rettangolo
key Tab
# A completed text keeps the letters as typed: "b" gives "bianco".
key b
list_shows 168 0 bianco
key l
list_shows 168 4 blu
key BackSpace
list_shows 168 -1 bl
key shift+Tab
key Tab
key r
list_shows 168 1 rosso
key Tab
key 3
list_shows 280 2 3
key 7
list_shows 280 -1 37
key BackSpace
list_shows 280 -1 3
key Down
list_shows 280 0 1
key Down
list_shows 280 1 2
echo "win32-window: typing completes, a character that begins no item and Backspace leave none selected, arrows step"

# Three figures, each dragged out of the window and back under the capture.
drag_figure 120 80 700 -40 480 290
probe
grep -q '^focus ComboBox 2$' "$tmp/probe.txt" || fail "a press on the picture moved the focus: $(field '/^focus/p')"
key shift+Tab
key shift+Tab
key Up
list_shows 16 1 Cerchio
drag_figure 300 60 -100 500 200 300
key Up
list_shows 16 0 Linea
drag_figure 50 350 800 100 590 20
# The right button takes no capture: over the window's background, beside
# the picture, neither a movement nor a press reaches it, so the line goes
# on from where it was when the pointer comes back.
xdotool mousemove $(picture_at 400 340) click 3
sleep 0.3
xdotool mousemove $(picture_at 450 300)
sleep 0.3
xdotool mousemove $(picture_at 450 380) click 3
sleep 0.3
xdotool mousemove $(picture_at 500 350)
sleep 0.3
xdotool click 3
sleep 0.3
# The left button's capture ends where the button is released, outside the
# window: after it, a press on the background beside the picture reaches
# nothing either.
xdotool mousemove $(picture_at 100 200) mousedown 1
sleep 0.3
xdotool mousemove $(picture_at -80 200)
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool mousemove $(picture_at 300 380) click 1
sleep 0.3
xdotool mousemove $(picture_at 150 250)
sleep 0.3
xdotool click 1
sleep 0.4
# A double-click is two presses: it begins a figure and ends it, drawing
# nothing, and the next click begins a new one.
xdotool mousemove $(picture_at 300 100) click --repeat 2 --delay 80 1
sleep 0.3
xdotool mousemove $(picture_at 200 150) click 1
sleep 0.3
xdotool mousemove $(picture_at 250 140) click 1
sleep 0.4
# The script names the lists' positions, as the window's lists give them.
cat >"$tmp/script.txt" <<EOF
shape 2
color 1
width 1
press 120 80
move 700 -40
move 480 290
press 480 290
shape 1
press 300 60
move -100 500
move 200 300
press 200 300
shape 0
press 50 350
move 800 100
move 590 20
press 590 20
press 400 340
move 450 300
move 500 350
press 500 350
press 100 200
move -80 200
move 150 250
press 150 250
press 300 100
press 300 100
press 200 150
move 250 140
press 250 140
save $tmp/figures.bmp
clear
press 10 10
move 300 200
press 300 200
save $tmp/expected.bmp
EOF
run_replay <"$tmp/script.txt" >/dev/null || fail "pennalo-replay failed on the script"
screen_shows "$tmp/figures.bmp" figures
echo "win32-window: a rectangle, an ellipse and a line dragged out of the window, a line with the right button (no capture) and one released outside show as pennalo-replay draws them"

if [ -n "$screenshot_out" ]; then
  read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  mkdir -p "$(dirname "$screenshot_out")"
  import -window root -crop "$((win_w + frame_left + frame_right))x$((win_h + frame_top + frame_bottom))+$((win_x - frame_left))+$((win_y - frame_top))" \
    +repage "$tmp/window.png"
  convert "$tmp/window.png" -strip -define png:exclude-chunks=date,time "$screenshot_out"
  echo "win32-window: screenshot written to $screenshot_out"
fi

# Minimised from the main window, by its minimise box's command and by the
# window manager, the window leaves the screen with the entry; the entry
# activated, it comes back as it was.
main_unmapped() { [ "$(map_state "$wid")" = IsUnMapped ]; }
main_viewable() { [ "$(map_state "$wid")" = IsViewable ]; }
for how in "wine $probe_exe minimise" "xdotool windowminimize $wid"; do
  $how >/dev/null 2>&1 || fail "could not minimise the window ($how)"
  wait_until 15 main_unmapped || fail "minimised ($how), the main window is still on the screen"
  expect_probe '^application 1 1 ' "minimising the main window ($how) did not minimise the task bar's entry"
  grep -q '^window .* 0 0 1$' "$tmp/probe.txt" || fail "the main window is iconic itself: $(field '/^window /p')"
  xdotool windowactivate "$entry" >/dev/null 2>&1 || true
  wait_until 15 main_viewable || fail "the task bar's entry activated, the main window did not come back"
  expect_probe '^application 1 0 ' "restored, the task bar's entry stays minimised"
  expect_probe '^focus ComboBox Linea$' "restored, the focus is not back in the shape list"
  read_window_geometry "$wid"
  screen_shows "$tmp/figures.bmp" restored
done
echo "win32-window: minimised by its box's command and by the window manager, restored through the task bar's entry, the window comes back with its picture"

# The keyboard goes where the window manager puts it: wine (10) takes the
# focus only when the window manager offers it, which it did when the entry
# was activated, before the window came back. So the window is activated as
# a click on it would.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true

# Enter and Escape in a list press nothing; Enter on "Cancella tutto" does.
key Return
key Escape
sleep 0.3
screen_shows "$tmp/figures.bmp" "after-enter"
for expected in "ComboBox rosso" "ComboBox 2" "Button Cancella tutto"; do
  key Tab
  expect_probe "^focus $expected\$" "Tab did not move the focus to $expected"
done
key Return
sleep 0.4

# One more line, and the save by a typed name.
drag_figure 10 10 300 200 300 200
save_through_dialog prova
check_dialog_placement
echo "win32-window: the save dialog opens where the shared rule puts it"
grep -Eq '^dialog [^|]*\|.*Bitmap image \(\*\.bmp\)' "$tmp/probe.txt" ||
  fail "the save dialog does not offer \"Bitmap image (*.bmp)\": $(field '/^dialog/p')"
saved="$tmp/work/img/prova.bmp"
expected_size=$(stat -c %s "$tmp/expected.bmp")
saved_complete() { [ -f "$saved" ] && [ "$(stat -c %s "$saved")" = "$expected_size" ]; }
wait_until 30 saved_complete || fail "img/prova.bmp was not written (img holds: $(ls -A "$tmp/work/img"))"
expect_probe '^focus ' "the window did not take the focus back after the dialog"
grep -q '^dialog ' "$tmp/probe.txt" && fail "the save dialog is still open"
cmp -s "$saved" "$tmp/expected.bmp" || fail "img/prova.bmp differs from pennalo-replay's file"
echo "win32-window: Enter in a list presses nothing; Enter on \"Cancella tutto\", a line and a save through the dialog: img/prova.bmp equals pennalo-replay's"

# A name beyond the ANSI code page comes back from the dialog and names the file.
save_through_dialog 'Perché-€-Ω'
unicode_saved="$tmp/work/img/Perché-€-Ω.bmp"
unicode_complete() { [ -f "$unicode_saved" ] && [ "$(stat -c %s "$unicode_saved")" = "$expected_size" ]; }
wait_until 30 unicode_complete || fail "img/Perché-€-Ω.bmp was not written (img holds: $(ls -A "$tmp/work/img"))"
wait_until 15 no_dialog || fail "the save dialog did not close after the second save"
cmp -s "$unicode_saved" "$tmp/expected.bmp" || fail "img/Perché-€-Ω.bmp differs from pennalo-replay's file"
echo "win32-window: a name beyond the code page, Perché-€-Ω, names the saved file"

# A cancelled save, then one into a folder that does not exist.
save_through_dialog ""
wait_until 15 no_dialog || fail "Escape did not close the save dialog"
[ "$(ls -A "$tmp/work/img" | wc -l)" = 2 ] || fail "the cancelled save left files: $(ls -A "$tmp/work/img")"
save_through_dialog 'nodir\x'
expect_probe '^box ' "no error box after a save into a folder that does not exist" 30
grep -q '^window .* 0$' "$tmp/probe.txt" || fail "the main window takes input while the error box is open"
grep -q '^application 0 ' "$tmp/probe.txt" || fail "the task bar's window takes input while the error box is open"
box=$(field 's/^box //p')
IFS='|' read -r box_caption box_text box_buttons box_icon _ <<<"$box"
check_box_owned
echo "win32-window: the error box is the main window's: one task bar entry, and it stays above the main window clicked"
[ "$box_caption" = pennalo ] || fail "the box's caption is \"$box_caption\", not the application title \"pennalo\""
[[ "$box_text" == "Cannot create file "*'\img\nodir\x.bmp.' ]] || fail "the box says \"$box_text\""
[ "$box_buttons" = OK ] && [ "$box_icon" = icon ] || fail "the box has the buttons \"$box_buttons\" and $box_icon"
key Return
no_box() { probe || true; ! grep -q '^box ' "$tmp/probe.txt"; }
wait_until 15 no_box || fail "Return did not close the error box"
[ ! -e "$tmp/work/img/nodir" ] || fail "the failed save made a folder"
grep -q '^window .* 1$' "$tmp/probe.txt" && grep -q '^application 1 ' "$tmp/probe.txt" ||
  fail "the program's windows stay disabled after the error box"
expect_probe '^focus Button Salva disegno...$' "the focus did not come back to Salva disegno... after the box"
drag_figure 20 300 20 300 100 300
app_alive || fail "pennalo.exe ended after the error box"
echo "win32-window: Escape saves nothing; the error box: \"$box_caption\", \"$box_text\", OK, and the program goes on"
close_pennalo
echo "win32-window: Alt+F4 ends the program with status 0"

# The start-up show state, and the title from another name: a copy named
# SCHIZZO.Prova.exe in a folder whose name holds a "." is started maximised;
# the window is maximised, and the error box is titled "Schizzo".
mkdir -p "$tmp/cartella.uno"
cp "$pennalo" "$tmp/cartella.uno/SCHIZZO.Prova.exe"
(cd "$tmp/work" && LANG=$program_lang exec wine start /wait /max "$(winepath -w "$tmp/cartella.uno/SCHIZZO.Prova.exe")") \
  >"$tmp/pennalo-max.log" 2>&1 &
app_pid=$!
stop_on_exit "$app_pid"
expect_probe '^window .* 1 0 1$' "started maximised (start /max), the window is not maximised" 60
await_pennalo_window "$app_pid" 30 SCHIZZO.Prova.exe || fail "the maximised window is not visible"
read_window_geometry "$wid"
check_taskbar schizzo.prova.exe Schizzo
save_through_dialog 'nodir\y'
expect_probe '^box ' "no error box from the renamed program" 30
[ "$(field 's/^box \([^|]*\)|.*/\1/p')" = Schizzo ] || fail "the renamed program's box is titled \"$(field 's/^box \([^|]*\)|.*/\1/p')\""
key Return
wait_until 15 no_box || fail "Return did not close the renamed program's box"
wine "$probe_exe" close >/dev/null 2>&1 || fail "could not ask the maximised window to close"
await_exit "$app_pid" 30 || fail "pennalo.exe did not end after WM_CLOSE"
[ "$exit_status" = 0 ] || fail "pennalo.exe started maximised ended with status $exit_status"
echo "win32-window: SCHIZZO.Prova.exe started maximised: the window is maximised, its box and task bar entry are titled Schizzo"

# Other densities: the font, the layout and the picture follow.
for dpi in 144 192; do
  set_density "$dpi"
  start_pennalo "$dpi"
  probe
  zero=$(field 's/^zero //p')
  [ "$zero" -gt 13 ] || fail "\"0\" measures $zero pixels at $dpi dpi"
  check_layout "$zero" "$dpi"
  [ "$win_w x $win_h" = "$(scaled 646 "$zero") x $(scaled 473 "$zero")" ] ||
    fail "the X window is ${win_w}x$win_h at $dpi dpi"
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  drag_figure 3 5 $((pic_w + 40)) $((pic_h / 2)) $((pic_w - 7)) $((pic_h - 4))
  printf 'press 3 5\nmove %d %d\nmove %d %d\npress %d %d\nsave %s\n' $((pic_w + 40)) $((pic_h / 2)) \
    $((pic_w - 7)) $((pic_h - 4)) $((pic_w - 7)) $((pic_h - 4)) "$tmp/line-$dpi.bmp" |
    run_replay --size "${pic_w}x$pic_h" >/dev/null || fail "pennalo-replay failed at ${pic_w}x$pic_h"
  screen_shows "$tmp/line-$dpi.bmp" "line-$dpi"
  close_pennalo
  echo "win32-window: at $dpi dpi \"0\" measures $zero, client ${win_w}x$win_h, picture ${pic_w}x$pic_h at device pixels"
done
echo "win32-window: pass"
