#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a real Wayland compositor: Debian's weston with its headless
# backend (pixman renderer), started here with a private XDG_RUNTIME_DIR and
# socket, once at output scale 1 and once at scale 2.
#
# At each scale:
#  1. the real pennalo, with WAYLAND_DISPLAY set and neither DISPLAY nor
#     QT_QPA_PLATFORM, so that it must pick Qt's Wayland platform by itself,
#     and WAYLAND_DEBUG=client: its requests must hold the title "Pennalo", the
#     app id, a fixed size (minimum = maximum), the buffer scale, and a committed
#     buffer that holds the client area, at the window's size in device pixels,
#     below the program's own title bar (weston draws no decorations);
#  2. a screenshot of the output (weston-screenshooter) must show its fresh
#     picture pixel for pixel, each picture pixel one device pixel;
#  3. wayland_window_test drives the same window through Qt (weston's headless
#     backend has no seat, so there is no real input): the lists' pop-ups,
#     drawing with the capture, the save dialog, the error box, closing;
#     at scale 1 its modal windows' test runs again with WAYLAND_DEBUG=client:
#     the dialog and the box must be toplevels whose parent is the main window.
#
#   wayland_window.sh PENNALO WAYLAND_WINDOW_TEST PICTURE_PROBE [--screenshot PNG]
#
# --screenshot writes the window at scale 2 with a drawn figure to PNG (how
# docs/wayland-scale2.png is made). PENNALO_WAYLAND_KEEP=1 keeps the folder.
set -euo pipefail

# The desktop id the program gives itself (QGuiApplication::setDesktopFileName),
# which Qt sends as the Wayland app id; the build passes it in PENNALO_APP_ID.
desktop_id=${PENNALO_APP_ID:-io.github.pennalo.Pennalo}

run_name=wayland keep=${PENNALO_WAYLAND_KEEP:-}
source "$(dirname "$(realpath "$0")")/../../e2e/harness.sh"
take_arguments pennalo:PENNALO window_test:WAYLAND_WINDOW_TEST probe:PICTURE_PROBE -- "$@"
need_tools weston weston-screenshooter wayland-info python3
weston_pid="" app_pid=""

stop_weston() {
  stop_process "$weston_pid"
  forget_process "$weston_pid"
  weston_pid=""
}

failure_logs=("weston-*.log" "pennalo-*.log") failure_log_lines=25
failure_log_filter() { grep -v 'wl_shm[@#].*format\|wl_callback\|delete_id' || true; }

private_session
# Nothing here may reach an X server, and the program chooses its platform itself.
unset DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION XDG_SESSION_TYPE
export WAYLAND_DISPLAY=pennalo-wayland

start_headless_weston() {
  local scale=$1
  # The output: 1100x800 of Qt's pixels at both scales (2200x1600 device
  # pixels at scale 2), so that Qt fits its own windows to the same room;
  # --debug offers the screenshooter protocol.
  local width=1100 height=800
  weston --backend=headless-backend.so --use-pixman --width=$width --height=$height --scale=$scale \
    --socket=$WAYLAND_DISPLAY --no-config --idle-time=0 --debug --log="$tmp/weston-$scale.log" \
    >"$tmp/weston-$scale.out" 2>&1 &
  weston_pid=$!
  stop_on_exit $weston_pid
  weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start (see its log)"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && timeout 10 wayland-info >/dev/null 2>&1
  }
  wait_until 60 weston_ready || fail "weston did not start at scale $scale"
  echo "wayland: weston $(weston --version | cut -d' ' -f2) headless at scale $scale on $WAYLAND_DISPLAY"
}

# The last value of a request in the program's protocol log, e.g. set_min_size.
# Objects are interface@id up to libwayland 1.22 (Debian 12), interface#id after (Debian 13).
request() { grep -o "xdg_toplevel[@#][0-9]*\.$1([^)]*)" "$2" | tail -n 1 | sed 's/.*(\(.*\))/\1/'; }

check_program() {
  local scale=$1 client_w=$2 client_h=$3 picture_w=$4 picture_h=$5
  local log="$tmp/pennalo-$scale.log"
  mkdir -p "$tmp/work-$scale"
  (cd "$tmp/work-$scale" && WAYLAND_DEBUG=client exec "$pennalo") 2>"$log" >/dev/null &
  app_pid=$!
  stop_on_exit $app_pid
  committed() {
    kill -0 "$app_pid" 2>/dev/null || fail "pennalo ended at start on Wayland (scale $scale)"
    grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$log" && grep -q "damage_buffer(0, 0, $client_w, [0-9]*)" "$log"
  }
  wait_until 90 committed || fail "no buffer as wide as the ${client_w}-pixel client area was committed at scale $scale"
  grep -q 'wl_compositor[@#]' "$log" || fail "pennalo did not run on Qt's Wayland platform"

  local logical="$((client_w / scale)), $((client_h / scale))"
  [ "$(request set_title "$log")" = '"Pennalo"' ] || fail "title $(request set_title "$log"), expected \"Pennalo\""
  [ "$(request set_app_id "$log")" = "\"$desktop_id\"" ] ||
    fail "app id $(request set_app_id "$log"), expected \"$desktop_id\""
  local buffer_scale
  buffer_scale=$(grep -o 'set_buffer_scale([0-9]*)' "$log" | tail -n 1 | tr -dc 0-9)
  [ "${buffer_scale:-1}" = "$scale" ] || fail "buffer scale ${buffer_scale:-1}, expected $scale"
  # The window geometry holds the program's own title bar above the client
  # area (weston draws no decorations, so Qt would draw its own, with a
  # maximise button); the buffer covers it at the output's scale.
  local geometry buffer
  geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" | tail -n 1 | tr -dc '0-9 ,' | cut -d, -f3,4 | tr -d ' ')
  buffer=$(grep -o 'create_buffer(new id wl_buffer[@#][0-9]*, 0, [0-9]*, [0-9]*' "$log" | tail -n 1 | cut -d, -f3,4 | tr -d ' ')
  [ -n "$geometry" ] && [ -n "$buffer" ] || fail "no window geometry or buffer in the protocol log"
  [ "$buffer" = "$(( ${geometry%,*} * scale )),$(( ${geometry#*,} * scale ))" ] ||
    fail "buffer $buffer for window geometry $geometry at scale $scale"
  local bar=$(( ${geometry#*,} - client_h / scale ))
  [ "${geometry%,*}" = "$(( client_w / scale ))" ] && [ "$bar" -gt 0 ] ||
    fail "window geometry $geometry is not the ${logical/, /x} client area under a title bar"
  grep -q 'zxdg_toplevel_decoration' "$log" && fail "the window asked for a decoration of the compositor's"
  # A fixed size: minimum = maximum = the window geometry, bar included (as
  # xdg-shell means it).
  local min max
  min=$(request set_min_size "$log") max=$(request set_max_size "$log")
  [ "$min" = "$max" ] && [ "${min/ /}" = "$geometry" ] ||
    fail "minimum size $min, maximum $max, expected both the window geometry $geometry"
  echo "wayland: title \"Pennalo\", app id \"$desktop_id\", min = max size $min, buffer scale $scale," \
    "window geometry ${geometry/,/x}: the ${logical/, /x} client area under the program's title bar of $bar," \
    "buffer ${buffer/,/x}, client area ${client_w}x${client_h} device pixels"

  # The output as the compositor shows it: the fresh picture, 1:1.
  mkdir -p "$tmp/shot-$scale"
  sleep 1
  (cd "$tmp/shot-$scale" && timeout 60 weston-screenshooter) || fail "weston-screenshooter failed"
  local shot
  shot=$(ls "$tmp/shot-$scale"/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || fail "weston-screenshooter wrote no file"
  "$probe" "$shot" "$picture_w" "$picture_h" || fail "the picture is not shown pixel for pixel at scale $scale"

  # The compositor cannot be asked to close the window without a seat: end it.
  kill -TERM "$app_pid"
  wait_until 30 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "pennalo did not end on SIGTERM"
  wait "$app_pid" 2>/dev/null || true
  forget_process "$app_pid"
  app_pid=""
}

# A compositor that starts the program may hand it its connection in
# WAYLAND_SOCKET (a socket already connected, no WAYLAND_DISPLAY): the program
# must leave it to Qt and run on it.
check_handed_connection() {
  local log="$tmp/pennalo-socket.log"
  mkdir -p "$tmp/work-socket"
  (cd "$tmp/work-socket" && WAYLAND_DEBUG=client exec python3 -c '
import os, socket, sys
connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
connection.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.pop("WAYLAND_DISPLAY")))
os.set_inheritable(connection.fileno(), True)
os.environ["WAYLAND_SOCKET"] = str(connection.fileno())
os.execv(sys.argv[1], sys.argv[1:])' "$pennalo") 2>"$log" >/dev/null &
  app_pid=$!
  stop_on_exit $app_pid
  titled() {
    kill -0 "$app_pid" 2>/dev/null || fail "pennalo ended when handed its connection in WAYLAND_SOCKET"
    grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Pennalo")' "$log"
  }
  wait_until 60 titled || fail "no window on the connection handed in WAYLAND_SOCKET"
  kill -TERM "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  forget_process "$app_pid"
  app_pid=""
  echo "wayland: handed a connection in WAYLAND_SOCKET, the program opens its window on it"
}

for scale in 1 2; do
  start_headless_weston $scale
  if [ $scale = 1 ]; then
    check_program 1 646 473 609 369
    check_handed_connection
  else
    check_program 2 1242 910 1170 708
  fi
  shot_env=()
  if [ $scale = 2 ] && [ -n "$screenshot_out" ]; then
    shot_env=(PENNALO_WAYLAND_SHOT="$tmp/window-2.png")
  fi
  (cd "$tmp" && env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose PENNALO_WAYLAND_SCALE=$scale PENNALO_WAYLAND_FAILURE_DIR="$tmp" \
    PENNALO_WAYLAND_SIZES="$tmp/toolkit-$scale.txt" "${shot_env[@]}" \
    timeout 240 "$window_test" --gtest_brief=1 >"$tmp/test-$scale.log" 2>&1) ||
    { cat "$tmp/test-$scale.log" >&2; fail "wayland_window_test failed at scale $scale"; }
  grep -E '^\[  (PASSED|SKIPPED) ' "$tmp/test-$scale.log" | sed "s/^/wayland: scale $scale: /"
  if [ $scale = 1 ]; then
    # In the protocol: the save dialog and the error box name the main window
    # (the first toplevel) as their parent.
    (cd "$tmp" && env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose PENNALO_WAYLAND_SCALE=1 WAYLAND_DEBUG=client \
      timeout 120 "$window_test" --gtest_filter='*ModalWindows*' >"$tmp/modal.log" 2>&1) ||
      { grep -v '^\[[0-9. ]*\]' "$tmp/modal.log" >&2; fail "the modal windows' test failed"; }
    # (libwayland writes an object as xdg_toplevel@13 on Debian 12, xdg_toplevel#13 on Debian 13.)
    main=$(grep -oE 'get_toplevel\(new id xdg_toplevel[@#][0-9]*' "$tmp/modal.log" | head -n 1 | grep -o '[0-9]*$')
    parented=$(grep -cE "xdg_toplevel[@#][0-9]*\.set_parent\(xdg_toplevel[@#]${main:-none}\)" "$tmp/modal.log" || true)
    [ "$parented" -ge 2 ] || fail "$parented of the save dialog and the error box named the main window as parent"
    echo "wayland: the save dialog and the error box are toplevels with the main window as parent"
  fi
  if [ ${#shot_env[@]} -gt 0 ]; then
    mkdir -p "$(dirname "$screenshot_out")"
    convert "$tmp/window-2.png" -strip -define png:exclude-chunks=date,time "$screenshot_out"
    for part in dialog box; do
      convert "$tmp/window-2-$part.png" -strip -define png:exclude-chunks=date,time "${screenshot_out%.png}-$part.png"
    done
    echo "wayland: screenshots written to $screenshot_out and beside it"
  fi
  stop_weston
done

# Qt's own windows, which Qt itself draws at the output's scale: twice as many
# device pixels at scale 2 as at scale 1 (the program gives them a density of
# its own only where Qt does not scale, on X11). Text hinted at two sizes is
# not exactly twice as wide: 5 per cent.
toolkit_size() { sed -n "s/^$1 //p" "$tmp/toolkit-$2.txt" | head -n 1; }
twice() {
  local one=$1 two=$2
  [ $((two * 100)) -ge $((one * 2 * 95)) ] && [ $((two * 100)) -le $((one * 2 * 105)) ]
}
for part in dialog box; do
  one=$(toolkit_size $part 1) two=$(toolkit_size $part 2)
  [ -n "$one" ] && [ -n "$two" ] || fail "no size of the $part was recorded"
  twice "${one%x*}" "${two%x*}" && twice "${one#*x}" "${two#*x}" ||
    fail "the $part is $two device pixels at scale 2, not twice its $one at scale 1"
  echo "wayland: the $part is $one device pixels at scale 1 and $two at scale 2"
done
echo "wayland: pass"
