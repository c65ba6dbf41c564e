#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window's end-to-end cases (cases.txt beside this script) on one
# front end, with real input from xdotool on a private Xvfb:
#
#   run.sh x11 PENNALO PENNALO_REPLAY          the Qt program under openbox
#   run.sh wayland PENNALO PENNALO_REPLAY      the Qt program on weston's X11 back end
#   run.sh win32 PENNALO_EXE PENNALO_REPLAY WIN32_PROBE_EXE   pennalo.exe under wine and openbox
#
# PENNALO_REPLAY is the Linux program or pennalo-replay.exe (run under wine).
# A driver (driver_qt.sh, driver_win32.sh) starts and closes the program and
# takes one look at its windows in the form both share (win32_probe.cpp
# describes it); everything else, each step and each expectation, is here,
# once. Each case runs in a subshell of its own with the program started
# afresh; the run goes on after a failed case and fails at the end.
# PENNALO_SCENARIOS=NAME,NAME runs only those cases; PENNALO_SCENARIOS_KEEP=1
# keeps the run's folder.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
front_end=${1:-}
case "$front_end" in
  x11 | wayland) driver=qt ;;
  win32) driver=win32 ;;
  *)
    echo "usage: $0 x11|wayland|win32 PROGRAM PENNALO_REPLAY [WIN32_PROBE_EXE]" >&2
    exit 2
    ;;
esac
shift
run_name=scenarios-$front_end keep=${PENNALO_SCENARIOS_KEEP:-}
source "$here/../e2e/harness.sh"
source "$here/driver_$driver.sh"
driver_arguments "$@"
need_tools Xvfb openbox xdotool xwininfo xprop xmodmap import convert cmp
failure_logs=("*/pennalo.log" look.log) failure_log_lines=30

# The application title: the executable's name cut before its first ".",
# every character after the first in lower case.
title_of() {
  local name
  name=$(basename "$1")
  name=${name%%.*}
  local rest=${name:1}
  echo "${name:0:1}${rest,,}"
}
title=$(title_of "$pennalo")

# ---- The table: case names in order, each case's steps in a file of its own.
cases_file=${PENNALO_SCENARIOS_TABLE:-$here/cases.txt}
cases=()
declare -A not_on=() fault_on=() about=() paths_of=()
read_table() {
  local line name="" n=0
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    if [[ "$line" =~ ^case\ ([a-z0-9-]+):\ (.*)$ ]]; then
      name=${BASH_REMATCH[1]}
      cases+=("$name")
      about[$name]=${BASH_REMATCH[2]}
      : >"$tmp/steps-$name"
      n=$((n + 1))
    elif [ -z "$name" ]; then
      fail "cases.txt: a step before the first case: $line"
    elif [[ "$line" =~ ^not\ ([a-z0-9]+):\ (.*)$ ]]; then
      [ "${BASH_REMATCH[1]}" = "$front_end" ] && not_on[$name]=${BASH_REMATCH[2]}
    elif [[ "$line" =~ ^fault\ ([a-z0-9]+):\ (.*)$ ]]; then
      [ "${BASH_REMATCH[1]}" = "$front_end" ] && fault_on[$name]=${BASH_REMATCH[2]}
    elif [[ "$line" =~ ^paths\ ([a-z0-9]+):\ ([a-z ]+)$ ]]; then
      [ "${BASH_REMATCH[1]}" = "$front_end" ] && paths_of[$name]=${BASH_REMATCH[2]}
    else
      echo "$line" >>"$tmp/steps-$name"
    fi
  done <"$cases_file"
  [ "$n" -gt 0 ] || fail "cases.txt holds no case"
}

# ---- One look at the program's windows ($tmp/look.txt), through the driver.
look() { driver_look >"$tmp/look.txt" 2>>"$tmp/look.log"; }
# look_line TYPE NAME: the first line of that type whose second field is NAME
# (no NAME: the first of the type), its fields in the array `got`.
look_line() {
  local line
  line=$(awk -F'\t' -v type="$1" -v name="${2:-}" '$1 == type && (name == "" || $2 == name) { print; exit }' "$tmp/look.txt")
  [ -n "$line" ] || return 1
  IFS=$'\t' read -r -a got <<<"$line"
}
# expect SECONDS MESSAGE COMMAND...: looks until the command holds, or fails.
looked_holds() { look || return 1; "$@"; }
expect() {
  local seconds=$1 message=$2
  shift 2
  wait_until "$seconds" looked_holds "$@" || fail "$message"
}

# value * zero / 13, rounded to the nearest, halves away from zero.
scaled() {
  local v=$(($1 * zero * 2)) sign=1
  [ "$v" -ge 0 ] || { sign=-1 v=$((-v)); }
  echo $((sign * ((v + 13) / 26)))
}

# ---- The program of the case and where its picture is.
app_pid="" zero=13 picture_left=0 picture_top=0 picture_w=0 picture_h=0
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
# The window's client area and the picture from a look.
read_places() {
  look_line window || return 1
  client_left=${got[6]} client_top=${got[7]} client_w=${got[8]} client_h=${got[9]}
  look_line control Image1 || return 1
  picture_left=${got[2]} picture_top=${got[3]} picture_w=${got[4]} picture_h=${got[5]}
}
# Where the look says "0" measures, that is the scale; else the one height
# whose scaling gives the client area seen (the window's table says 646 x 473).
read_zero() {
  if look_line zero; then
    zero=${got[1]}
    return
  fi
  local h
  for h in $(seq 8 80); do
    zero=$h
    [ "$(scaled 646) $(scaled 473)" = "$client_w $client_h" ] && return
  done
  fail "no height of \"0\" gives the client area ${client_w}x$client_h"
}
has_window() { look_line window && look_line control Image1; }
step_start() {
  local dpi=${1:-96}
  driver_start "$dpi"
  expect 60 "the program's window never showed its controls at $dpi dpi" has_window
  read_places
  read_zero
  # Keys go nowhere before the window is active with the focus in its first
  # list; the controls case is the one that fails when it never is.
  wait_until 10 looked_holds has_focus cmbForma || true
  echo "$run_name: started at $dpi dpi: client area ${client_w}x$client_h, \"0\" $zero pixels, picture ${picture_w}x$picture_h"
}

# start-as PATH [DPI]: a copy of the program at PATH in the run's folder
# (the front end's extension added), started.
step_start-as() {
  local copy=$tmp/$1$(driver_extension)
  mkdir -p "$(dirname "$copy")"
  cp "$pennalo" "$copy"
  pennalo=$copy title=$(title_of "$copy")
  step_start "${2:-96}"
}

# ---- The window and its controls.
# density DPI: the system's density is DPI, where the front end tells it.
step_density() {
  ! look_line dpi || [ "${got[1]}" = "$1" ] || fail "the system's density is ${got[1]} dpi, not $1"
}
step_place() {
  look_line window
  [ "${got[2]} ${got[3]}" = "$1 $2" ] || fail "the window's outer corner is at (${got[2]}, ${got[3]}), not ($1, $2)"
}
step_client() {
  look_line window
  [ "${got[8]}x${got[9]}" = "$(scaled "$1")x$(scaled "$2")" ] ||
    fail "the client area is ${got[8]}x${got[9]}, not $(scaled "$1")x$(scaled "$2") for a \"0\" of $zero pixels"
}
# resize W H: the window manager asked to give the window W x H.
step_resize() {
  look_line window
  [ "${got[1]}" != - ] || fail "the front end gives no X window to resize"
  xdotool windowsize "${got[1]}" "$1" "$2" 2>/dev/null || true
  sleep 0.5
  look
}
# The window manager offers to minimise the window, not to maximise or resize it.
step_no-maximise() {
  look_line window
  local actions
  actions=$(xprop -id "${got[1]}" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
  [[ "$actions" == *_NET_WM_ACTION_MINIMIZE* ]] || fail "the window cannot be minimised ($actions)"
  [[ "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "the window can be maximised ($actions)"
  [[ "$actions" != *_NET_WM_ACTION_RESIZE* ]] || fail "the window can be resized ($actions)"
}
step_control() {
  local name=$1 left=$2 top=$3 width=$4 height=$5
  look_line control "$name" || fail "no control $name (the look: $(cut -f1,2 "$tmp/look.txt" | paste -sd' '))"
  local x=$((got[2] - client_left)) y=$((got[3] - client_top)) want_x want_y
  want_x=$(scaled "$left") want_y=$(scaled "$top")
  [ "$x $y" = "$want_x $want_y" ] || fail "$name is at ($x, $y) in the client area, not ($want_x, $want_y)"
  [ "$width" = - ] || [ "${got[4]}" = $(($(scaled $((left + width))) - want_x)) ] ||
    fail "$name is ${got[4]} pixels wide, not $(($(scaled $((left + width))) - want_x))"
  [ "$height" = - ] || [ "${got[5]}" = $(($(scaled $((top + height))) - want_y)) ] ||
    fail "$name is ${got[5]} pixels high, not $(($(scaled $((top + height))) - want_y))"
}
list_shows() {
  look_line control "$1" && [ "${got[8]:-}" = "$2" ] || return 1
  # The selected position, where the front end tells it.
  ! look_line list "$1" || [ "${got[2]}" = "$3" ]
}
step_list() {
  wait_until 10 looked_holds list_shows "$@" ||
    fail "the list $1 does not show \"$2\" at position $3 ($(grep -P "^(control|list)\t$1\t" "$tmp/look.txt" | cut -f1,3- | paste -sd' '))"
}
has_focus() { look_line control "$1" && [ "${got[6]}" = 1 ]; }
step_focus() {
  wait_until 10 looked_holds has_focus "$1" ||
    fail "the focus is not in $1 (it is in: $(awk -F'\t' '$1 == "control" && $7 == 1 { print $2 }' "$tmp/look.txt"))"
}
step_no-default() {
  look
  local framed
  framed=$(awk -F'\t' '$1 == "control" && $8 == 1 { print $2 }' "$tmp/look.txt")
  [ -z "$framed" ] || fail "$framed is framed as the default button"
}

# ---- Input: keys to the focused window, the pointer in picture pixels.
step_key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.15
}
at_picture() { echo "$((picture_left + $1)) $((picture_top + $2))"; }
pointer() {
  xdotool mousemove $(at_picture "$1" "$2")
  sleep 0.2
}
step_move() { pointer "$1" "$2"; }
step_click() {
  pointer "$1" "$2"
  xdotool click "${3:-1}"
  sleep 0.25
}
step_down() {
  pointer "$1" "$2"
  xdotool mousedown "${3:-1}"
  sleep 0.2
}
step_up() {
  pointer "$1" "$2"
  xdotool mouseup "${3:-1}"
  sleep 0.2
}
step_double() {
  pointer "$1" "$2"
  xdotool click --repeat 2 --delay 80 1
  sleep 0.25
}
# A figure dragged: pressed at 1, the left button held out to 2 and back to 3,
# released there, and the second press.
step_drag() {
  step_down "$1" "$2"
  pointer "$3" "$4"
  step_up "$5" "$6"
  step_click "$5" "$6"
  app_alive || fail "the program ended while drawing"
}
control_centre() {
  look_line control "$1" || fail "no control $1"
  echo "$((got[2] + got[4] / 2)) $((got[3] + got[5] / 2))"
}
step_click-control() {
  xdotool mousemove $(control_centre "$1")
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
# open-list NAME: a click on the list's arrow, at its right end, opens its items.
step_open-list() {
  look_line control "$1" || fail "no control $1"
  xdotool mousemove $((got[2] + got[4] - 8)) $((got[3] + got[5] / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.8
}
# A click on the window's background, beside the picture, at a corner of the
# client area that no dialog or box covers.
covered() {
  awk -F'\t' -v x="$1" -v y="$2" '($1 == "box" || $1 == "dialog") && x >= $3 && x < $3 + $5 && y >= $4 && y < $4 + $6 { found = 1 }
    END { exit !found }' "$tmp/look.txt"
}
step_click-main() {
  look
  local x y
  for x in $((client_left + 4)) $((client_left + client_w - 5)); do
    for y in $((client_top + 4)) $((client_top + client_h - 5)); do
      covered "$x" "$y" && continue
      xdotool mousemove "$x" "$y"
      sleep 0.2
      xdotool click 1
      sleep 0.8
      return
    done
  done
  fail "every corner of the main window is covered"
}

# ---- The expected picture: pennalo-replay given the case's replay lines.
step_replay() { echo "$*" >>"$case_dir/replay.txt"; }
replay_picture() {
  { cat "$case_dir/replay.txt"; echo "save $1"; } | run_replay --size "${picture_w}x$picture_h" >/dev/null ||
    fail "pennalo-replay failed on the case's lines"
}
screen_count=0
step_screen() {
  screen_count=$((screen_count + 1))
  local shot=$case_dir/screen-$screen_count
  replay_picture "$shot-expected.bmp"
  # 8 bits a channel on both sides: ImageMagick 7 writes the raw dump at the
  # picture's own depth (2 bits for a screenshot of few colours), 6 at 8.
  convert "$shot-expected.bmp" -depth 8 "rgb:$shot-expected.rgb"
  driver_before_shot
  screen_equal() {
    import -window root -crop "${picture_w}x${picture_h}+${picture_left}+${picture_top}" +repage "$shot.png" &&
      convert "$shot.png" -depth 8 "rgb:$shot.rgb" && cmp -s "$shot-expected.rgb" "$shot.rgb"
  }
  wait_until 15 screen_equal || fail "the picture on the screen differs from pennalo-replay's (see $shot.png)"
}

# ---- The save dialog and the error box.
has_dialog() { look_line dialog; }
no_dialog() { ! look_line dialog; }
has_box() { look_line box; }
no_box_now() { ! look_line box; }
step_open-dialog() {
  xdotool mousemove $(control_centre btnSalva)
  sleep 0.2
  xdotool click 1
  expect 30 "the save dialog did not open" has_dialog
  [ "${got[7]}" = 1 ] || [ "${got[7]}" = - ] || fail "the save dialog is not modal: the main window takes input"
  sleep 0.5
}
# answer NAME|Escape: the name typed into the dialog's name box and Enter, or Escape.
step_answer() {
  if [ "$1" = Escape ]; then
    step_key Escape
  else
    xdotool type --delay 60 "$(driver_name "$1")"
    sleep 0.3
    step_key Return
  fi
  expect 30 "the save dialog did not close" no_dialog
}
step_save() {
  step_open-dialog
  step_answer "$1"
}
step_cancel() { step_save Escape; }
# placed TYPE PART: the dialog or the box (TYPE) lies on the main window's
# monitor, centred across, with 1/PART of the spare height above it, once it
# has settled: the front end places it again when the window manager has
# framed it, which a busy machine may show a while after the window appears.
placed_frame() {
  look_line monitor || return 1
  local mx=${got[1]} my=${got[2]} mw=${got[3]} mh=${got[4]}
  look_line "$1" || return 1
  frame_x=${got[2]} frame_y=${got[3]} frame_w=${got[4]} frame_h=${got[5]}
  want_x=$((mx + (mw - frame_w) / 2)) want_y=$((my + (mh - frame_h) / $2)) area="${mw}x$mh at ($mx, $my)"
  # A pixel either way for the rounding of a half.
  [ $((frame_x - want_x)) -ge -1 ] && [ $((frame_x - want_x)) -le 1 ] &&
    [ $((frame_y - want_y)) -ge -1 ] && [ $((frame_y - want_y)) -le 1 ]
}
placed() {
  local settled=1 frame_x frame_y frame_w frame_h want_x want_y area
  wait_until 10 looked_holds placed_frame "$1" "$2" || true
  look_line monitor || fail "the look gives no monitor"
  look_line "$1" || fail "no $1 is open"
  placed_frame "$1" "$2" || settled=0
  echo "$run_name: the $1's frame is ${frame_w}x$frame_h at ($frame_x, $frame_y) on the work area $area: it belongs at ($want_x, $want_y)"
  [ "$settled" = 1 ] ||
    fail "the $1 is at ($frame_x, $frame_y), not centred across with 1/$2 of the spare height above it ($want_x, $want_y)"
}
step_dialog-placed() { placed dialog 3; }
step_box-placed() { placed box 2; }
# box TEXT: the error box is open, modal, captioned with the application
# title, with TEXT (a pattern), one OK button and the stop icon where the
# front end tells them.
step_box() {
  expect 30 "no error box opened" has_box
  sleep 0.3
  look
  look_line box
  local box_text=${got[9]:-} buttons=${got[10]:-} icon=${got[11]:-}
  [ "${got[8]}" = "$title" ] || fail "the error box's caption is \"${got[8]}\", not the application title \"$title\""
  # shellcheck disable=SC2053 # the text is a pattern
  [[ "$box_text" == $1 ]] || fail "the error box says \"$box_text\", not \"$1\""
  [ "$buttons" = - ] || [ "$buttons" = OK ] || fail "the error box's buttons are \"$buttons\", not one OK"
  [ "$icon" = - ] || [ "$icon" = icon ] || fail "the error box shows no icon"
  [ "${got[7]}" = 1 ] || [ "${got[7]}" = - ] || fail "the error box is not modal: the main window takes input"
  app_alive || fail "the program ended with the box"
  echo "$run_name: the box: \"${got[8]}\", \"$box_text\", ${buttons/-/(buttons not told)}"
}
# The box belongs to the program: owned by the main window (Windows), or
# transient for the program's window group (X11, Qt's application-modal box).
step_box-owned() {
  look_line box
  [ "${got[6]}" = main ] || [ "${got[6]}" = group ] ||
    fail "the error box's owner is \"${got[6]}\", neither the main window nor the program's window group"
}
# entries N: the program has N task bar entries (its managed windows neither
# skipping the task bar nor transient for another).
step_entries() {
  local w entries=()
  for w in $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*#//; s/,/ /g'); do
    driver_owns_window "$w" || continue
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
    entries+=("$w $(xprop -id "$w" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')")
  done
  [ "${#entries[@]}" = "$1" ] || fail "the program has ${#entries[@]} task bar entries ($(printf '%s, ' "${entries[@]}")), not $1"
}
# The box lies above the main window in the window manager's stacking order.
step_box-above() {
  look
  look_line window
  local main=${got[1]}
  look_line box || fail "the box is gone"
  local box=${got[1]} order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g' | tr ' ' '\n' | grep . |
    while read -r w; do printf '%d\n' "$w"; done)
  local main_at box_at
  main_at=$(grep -nx "$((main))" <<<"$order" | cut -d: -f1) box_at=$(grep -nx "$((box))" <<<"$order" | cut -d: -f1)
  [ -n "$main_at" ] && [ -n "$box_at" ] || fail "the window manager does not stack the main window ($main) and the box ($box)"
  [ "$box_at" -gt "$main_at" ] || fail "after a click on the main window the box lies below it"
}
step_ok() {
  step_key Return
  expect 15 "Enter did not close the error box" no_box_now
  app_alive || fail "the program ended after the box"
}
step_no-box() {
  sleep 1
  look
  ! look_line box || fail "an error box opened: ${got[*]}"
}

# ---- Files and closing.
saved_files=()
step_file() {
  local path=$tmp/work/$1
  replay_picture "$case_dir/expected-file.bmp"
  local size
  size=$(stat -c %s "$case_dir/expected-file.bmp")
  complete() { [ -f "$path" ] && [ "$(stat -c %s "$path")" = "$size" ]; }
  wait_until 30 complete || fail "$1 was not written ($(dirname "$1") holds: $(ls -A "$(dirname "$path")" | paste -sd' '))"
  cmp -s "$path" "$case_dir/expected-file.bmp" || fail "$1 differs from pennalo-replay's file"
  saved_files+=("$(basename "$1")")
}
# files DIR: DIR holds exactly the files this case saved.
step_files() {
  local held want
  held=$(ls -A "$tmp/work/$1" | sort)
  want=$(printf '%s\n' "${saved_files[@]}" | grep . | sort || true)
  [ "$held" = "$want" ] || fail "$1 holds \"$(paste -sd' ' <<<"$held")\", expected \"$(paste -sd' ' <<<"$want")\""
}
step_close() {
  driver_close
  await_exit "$app_pid" 30 || fail "the program did not end when its window was closed"
  [ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
  app_pid=""
}

# ---- The cases.
run_case() {
  local name=$1 verb args
  case_dir=$tmp/${2:-$name}
  rm -rf "$case_dir" "$tmp/work"
  mkdir -p "$case_dir" "$tmp/work/img"
  : >"$case_dir/replay.txt"
  while read -r verb args; do
    declare -F "step_$verb" >/dev/null || fail "cases.txt: $name: no step \"$verb\""
    eval "set -- $args"
    "step_$verb" "$@"
  done <"$tmp/steps-$name"
}
# Every step of the table is known before anything runs.
check_steps() {
  local name verb
  for name in "${cases[@]}"; do
    while read -r verb _; do
      declare -F "step_$verb" >/dev/null || fail "cases.txt: $name: no step \"$verb\""
    done <"$tmp/steps-$name"
  done
}

read_table
check_steps
driver_setup
failed=() faults=() fixed=() skipped=()
only=",${PENNALO_SCENARIOS:-},"
for name in "${cases[@]}"; do
  [ "$only" = ",," ] || [[ "$only" == *",$name,"* ]] || continue
  if [ -n "${not_on[$name]:-}" ]; then
    echo "$run_name: $name: not on $front_end: ${not_on[$name]}"
    skipped+=("$name")
    continue
  fi
  # A case with picture paths runs once with each forced (the program reads
  # PENNALO_X11_PICTURE_PATH), named NAME/PATH; others run once as they are.
  for path in ${paths_of[$name]:--}; do
    shown=$name
    [ "$path" = - ] || shown=$name/$path
    begin=$SECONDS
    # The subshell keeps errexit (a subshell tested by || would lose it).
    set +e
    (
      set -e
      trap 'status=$?; driver_stop; exit $status' EXIT
      [ "$path" = - ] || export PENNALO_X11_PICTURE_PATH=$path
      run_case "$name" "${shown//\//-}"
    )
    status=$?
    set -e
    took=$((SECONDS - begin))
    if [ -n "${fault_on[$name]:-}" ]; then
      if [ "$status" = 0 ]; then
        echo "$run_name: $shown: FIXED ($took s): the fault noted in cases.txt is gone; remove its \"fault $front_end\" line"
        fixed+=("$shown")
      else
        echo "$run_name: $shown: fails as noted, a known fault ($took s): ${fault_on[$name]}"
        faults+=("$shown")
      fi
    elif [ "$status" = 0 ]; then
      echo "$run_name: $shown: passed ($took s): ${about[$name]}"
    else
      echo "$run_name: $shown: FAILED ($took s)"
      failed+=("$shown")
    fi
  done
done
echo "$run_name: ${#failed[@]} failed${failed:+ (${failed[*]})}, ${#faults[@]} known faults${faults:+ (${faults[*]})}," \
  "${#fixed[@]} fixed${fixed:+ (${fixed[*]})}, ${#skipped[@]} not shown on $front_end${skipped:+ (${skipped[*]})}"
[ "${#failed[@]}" = 0 ] || exit 1
echo "$run_name: pass"
