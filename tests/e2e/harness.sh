# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the test scripts and the benchmarks (bash, set -euo pipefail).
# Before sourcing, set run_name (the prefix of the script's messages) and keep
# (non-empty: keep the run's folder even when it passes);
# harness_functions_only=1 gives only fail, need_tools, take_arguments,
# wait_until and launch_xvfb, without the run's folder and the traps, to a
# script that cleans up after itself.
#
# Gives: fail MESSAGE, which says what failed and ends the script (below);
# need_tools TOOL..., which fails naming the first missing one;
# take_arguments, which reads the programs a script is given (below);
# $tmp, a private folder for the run, removed on the way out unless the
# run failed or keep is set; stop_on_exit PID, so that the process is stopped on
# every way out (the last one given first), forget_process PID once it has
# ended; stop_process PID; wait_until SECONDS
# COMMAND...; await_exit PID SECONDS, which waits for a process to end and
# reads its status; launch_xvfb FOLDER SCREEN, which starts a private Xvfb
# (display chosen by -displayfd, 96 dpi, white root, -noreset) and leaves its
# stopping to the caller; start_xvfb SCREEN, the same in $tmp, stopped on the
# way out, DISPLAY exported;
# start_openbox, which starts openbox on that display and waits for it;
# start_weston, which starts weston on it (below);
# private_session, which gives the programs started afterwards a home of their
# own; await_pennalo_window and read_window_geometry, which find Pennalo's
# window on that display and read where it is.

# fail MESSAGE...: prints "FAIL: run_name: MESSAGE"; where the harness's Xvfb
# runs, takes a picture of the whole screen ($tmp/failure.png); prints the
# last failure_log_lines lines of each non-empty log in $tmp that the
# patterns of failure_logs match (through failure_log_filter, when the
# script defines one); and ends the script with status 1.
failure_logs=("*.log")
failure_log_lines=40
fail() {
  echo "FAIL: $run_name: $*" >&2
  if [ -n "${harness_display:-}" ] && import -window root "$tmp/failure.png" 2>/dev/null; then
    echo "$run_name: the screen at the failure: $tmp/failure.png" >&2
  fi
  local pattern log
  for pattern in "${failure_logs[@]}"; do
    [ -n "${tmp:-}" ] || break
    for log in "$tmp"/$pattern; do
      [ -s "$log" ] || continue
      echo "---- $(basename "$log")" >&2
      if declare -F failure_log_filter >/dev/null; then failure_log_filter <"$log"; else cat "$log"; fi |
        tail -n "$failure_log_lines" >&2
    done
  done
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh --tests installs it)"
  done
}

# take_arguments VAR:NAME... -- "$@": the script's arguments are the programs
# NAME..., each set in VAR as an absolute path, then optionally --screenshot
# PNG, set in screenshot_out (absolute; empty without). Anything else prints
# the usage and ends the script with status 2.
take_arguments() {
  local names=() usage="usage: $0"
  while [ "$1" != -- ]; do
    names+=("${1%%:*}")
    usage+=" ${1#*:}"
    shift
  done
  shift
  usage+=" [--screenshot PNG]"
  screenshot_out=""
  local rest=("${@:${#names[@]}+1}")
  if [ $# -lt ${#names[@]} ] || { [ ${#rest[@]} != 0 ] && { [ ${#rest[@]} != 2 ] || [ "${rest[0]}" != --screenshot ]; }; }; then
    echo "$usage" >&2
    [ -z "${tmp:-}" ] || rm -rf "$tmp"
    trap - EXIT
    exit 2
  fi
  local name
  for name in "${names[@]}"; do
    printf -v "$name" '%s' "$(realpath "$1")"
    shift
  done
  [ $# = 0 ] || screenshot_out=$(realpath -m "$2")
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# launch_xvfb FOLDER SCREEN: a private Xvfb, its log and display number in
# FOLDER; sets xvfb_pid and xvfb_display (":N"). Returns non-zero when it has
# not started within 30 s (xvfb_pid is set even then).
launch_xvfb() {
  local folder=$1
  : >"$folder/display"
  Xvfb -displayfd 9 -screen 0 "$2" -dpi 96 -nolisten tcp -wr -noreset 9>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  harness_has_display() { grep -q '^[0-9]' "$1/display"; }
  wait_until 30 harness_has_display "$folder" || return 1
  xvfb_display=":$(head -n 1 "$folder/display")"
}

[ -z "${harness_functions_only:-}" ] || return 0

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-$run_name.XXXXXX")
harness_pids=()

# Asks a process to end, and kills it if it has not after two seconds.
stop_process() {
  local pid=$1
  kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in {1..20}; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_on_exit() { harness_pids+=("$1"); }

# A process that ended and was waited for is no longer stopped on the way out.
forget_process() {
  local i
  for i in "${!harness_pids[@]}"; do
    [ "${harness_pids[i]}" = "$1" ] && unset 'harness_pids[i]'
  done
  harness_pids=("${harness_pids[@]}")
}

harness_cleanup() {
  local status=$?
  trap - EXIT INT TERM
  local i
  for ((i = ${#harness_pids[@]} - 1; i >= 0; i--)); do
    stop_process "${harness_pids[i]}"
  done
  # A script with more to undo than its processes defines undo_on_exit.
  if declare -F undo_on_exit >/dev/null; then undo_on_exit; fi
  if [ "$status" -ne 0 ] || [ -n "${keep:-}" ]; then
    echo "$run_name: files of this run are in $tmp" >&2
  else
    rm -rf "$tmp"
  fi
  exit "$status"
}
trap harness_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# await_exit PID SECONDS: waits at most SECONDS for the script's child PID to
# end, then sets exit_status to its status and forgets it. Returns non-zero
# when the time runs out (the process then still runs).
harness_process_ended() { ! kill -0 "$1" 2>/dev/null; }
await_exit() {
  wait_until "$2" harness_process_ended "$1" || return 1
  exit_status=0
  wait "$1" || exit_status=$?
  forget_process "$1"
}

start_xvfb() {
  local started=1
  launch_xvfb "$tmp" "$1" || started=0
  stop_on_exit "$xvfb_pid"
  [ "$started" = 1 ] || fail "Xvfb did not start"
  export DISPLAY=$xvfb_display
  harness_display=$DISPLAY
}

# openbox on the harness's display, stopped on the way out; returns once it
# manages the screen (fails the script after 30 s).
start_openbox() {
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  stop_on_exit $!
  harness_window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 30 harness_window_manager_up || fail "openbox did not start"
}

# start_weston LOG WIDTH HEIGHT SCALE [OPTION...]: weston on its X11 back end
# (pixman) on the harness's display, one output of WIDTH x HEIGHT of its pixels
# at SCALE, its socket $WAYLAND_DISPLAY (in $XDG_RUNTIME_DIR), its log
# $tmp/LOG.log and what it prints $tmp/LOG.out; the options go to weston too.
# Sets weston_pid, stopped on the way out; returns once the socket is there and
# weston-debug answers, and fails the script when weston ends first or has not
# after 60 s.
start_weston() {
  local log=$1 width=$2 height=$3 scale=$4
  shift 4
  weston --backend=x11-backend.so --use-pixman --width="$width" --height="$height" --scale="$scale" \
    --socket="$WAYLAND_DISPLAY" "$@" --idle-time=0 --debug --log="$tmp/$log.log" >"$tmp/$log.out" 2>&1 &
  weston_pid=$!
  stop_on_exit "$weston_pid"
  harness_weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start (see its log)"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && timeout 10 weston-debug -l >/dev/null 2>&1
  }
  wait_until 60 harness_weston_ready || fail "weston did not start at scale $scale"
}

# The programs started from here get a HOME, a configuration folder and a
# runtime folder of their own inside $tmp ($tmp/home, $tmp/home/.config,
# $tmp/runtime), no scale factor from the tester's environment, and the
# sanitizers' suppressions for the libraries below the program: libxkbcommon-x11
# copies names out of X replies with strndup(), which needs no final zero, and
# strict string checks would report an overflow inside that library; the leak
# suppressions are the test command's own, used here when it gave none.
private_session() {
  mkdir -p "$tmp/home/.config"
  mkdir -m 700 "$tmp/runtime"
  export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
  local tests
  tests=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$tests/e2e/asan-x11.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$tests/lsan.supp:print_suppressions=0}
}

# Waits at most $2 seconds until a window named Pennalo is visible, while the
# process $1 runs (named $3 in the failure if it ends first); sets wid. Returns
# non-zero when the time runs out.
await_pennalo_window() {
  local pid=$1 seconds=$2 what=$3
  wid=""
  pennalo_window_shown() {
    kill -0 "$pid" 2>/dev/null || fail "$what ended before its window appeared"
    # xdotool matches names without regard to case: the window whose name
    # is exactly "Pennalo", not a task bar window titled "pennalo".
    local candidate
    for candidate in $(xdotool search --onlyvisible --name '^Pennalo$' 2>/dev/null); do
      [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = Pennalo ] && wid=$candidate && break
    done
    [ -n "$wid" ]
  }
  wait_until "$seconds" pennalo_window_shown
}

# Reads window $1's place on the screen and its size into win_x, win_y, win_w
# and win_h.
read_window_geometry() {
  local info
  info=$(xwininfo -id "$1")
  win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# A private D-Bus session bus for the programs started afterwards, on which the
# AT-SPI bus starts when asked, as a desktop starts it, and Qt's AT-SPI bridge
# on in them: read_controls can then find Pennalo's controls by their names.
start_accessibility_bus() {
  need_tools dbus-daemon
  : >"$tmp/dbus-address"
  dbus-daemon --session --nofork --print-address=9 9>"$tmp/dbus-address" >"$tmp/dbus.log" 2>&1 &
  stop_on_exit $!
  harness_has_bus() { grep -q '^unix:' "$tmp/dbus-address"; }
  wait_until 30 harness_has_bus || fail "the D-Bus session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/dbus-address")
  export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Reads, through AT-SPI, where each named control of the running Pennalo is
# on the screen (tests/e2e/atspi_window.py) into control_left, control_top,
# control_width and control_height, by the control's accessible name
# ("Forma", "Colore", "Spessore", "Cancella tutto", "Salva disegno...",
# "Disegno"). Fails unless every one of those names is found.
declare -A control_left=() control_top=() control_width=() control_height=()
read_controls() {
  local python=/usr/bin/python3 name left top width height
  [ -x "$python" ] || python=python3
  "$python" "$(dirname "${BASH_SOURCE[0]}")/atspi_window.py" --extents pennalo >"$tmp/controls.txt" 2>"$tmp/atspi.log" ||
    fail "could not read the window's controls through AT-SPI"
  while IFS=$'\t' read -r name left top width height; do
    control_left[$name]=$left control_top[$name]=$top control_width[$name]=$width control_height[$name]=$height
  done <"$tmp/controls.txt"
  for name in Forma Colore Spessore "Cancella tutto" "Salva disegno..." Disegno; do
    [ -n "${control_left[$name]:-}" ] || fail "AT-SPI shows no control named \"$name\" (it shows: $(cut -f1 "$tmp/controls.txt" | paste -sd, -))"
  done
}

# control_at NAME X Y: the screen point X, Y pixels right of and below the
# control's top-left corner; a negative X or Y counts back from its right or
# bottom edge (-1 is its last column or row). control_centre NAME: its centre.
control_at() {
  local x=$2 y=$3
  [ "$x" -ge 0 ] || x=$((control_width[$1] + x))
  [ "$y" -ge 0 ] || y=$((control_height[$1] + y))
  echo "$((control_left[$1] + x)) $((control_top[$1] + y))"
}
control_centre() { control_at "$1" $((control_width[$1] / 2)) $((control_height[$1] / 2)); }
