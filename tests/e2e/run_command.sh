#!/usr/bin/env bash
# The README's run command, as a user starts it, on a private Xvfb: after the
# test command's build, `bash scripts/run.sh` installs nothing, finds the
# build up to date and opens the window "Pennalo"; closing the window as a
# window manager's close button does ends it with status 0.
#
#   run_command.sh CLOSE_HELPER
set -euo pipefail
cd "$(dirname "$0")/../.."
close_helper=$(realpath "$1")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-run.XXXXXX")
xvfb_pid="" run_pid=""
cleanup() {
  local status=$?
  if [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null; then
    sleep 0.5
    kill -9 "$run_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ]; then
    echo "---- scripts/run.sh said:" >&2
    tail -n 30 "$tmp/run.log" >&2 || true
  fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: run command: $*" >&2; exit 1; }
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
has_display() { grep -q '^[0-9]' "$tmp/display"; }
wait_until 30 has_display || fail "Xvfb did not start"
display=":$(head -n 1 "$tmp/display")"

mkdir -p "$tmp/home" && mkdir -m 700 "$tmp/runtime"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
  bash scripts/run.sh >"$tmp/run.log" 2>&1 &
run_pid=$!

wid=""
find_window() {
  kill -0 "$run_pid" 2>/dev/null || fail "scripts/run.sh ended before the window appeared"
  wid=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Pennalo$' 2>/dev/null | head -n 1)
  [ -n "$wid" ]
}
wait_until 120 find_window || fail "no window named Pennalo appeared"
DISPLAY="$display" "$close_helper" "$wid" || fail "could not ask the window to close"
ended() { ! kill -0 "$run_pid" 2>/dev/null; }
wait_until 30 ended || fail "the program did not end after its window was closed"
status=0
wait "$run_pid" || status=$?
run_pid=""
[ "$status" = 0 ] || fail "scripts/run.sh ended with status $status"
echo "run command: the window opened and closing it ended the program with status 0"
