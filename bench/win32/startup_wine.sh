#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of pennalo.exe under wine beside wine's own notepad.exe: from the
# exec of "wine PROGRAM" until the program's top-level window is mapped on the
# X server (xdotool polling every few milliseconds), each program started
# ROUNDS times, alternately, after one warm-up run each, on one private Xvfb
# with no window manager, in one fresh wine prefix with one persistent wine
# server (so wine's own services are running before the first run, as on a
# desktop). Prints each run and a Markdown table of the medians.
#
#   bench/win32/startup_wine.sh PENNALO_EXE [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
pennalo=$(realpath "${1:?usage: $0 PENNALO_EXE [ROUNDS]}")
rounds=${2:-10}
for tool in Xvfb wine wineserver xdotool; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-wine-startup.XXXXXX")
# The X server and the prefix as the Windows tests make them.
source tests/win32/wine-env.sh
trap 'wine_stop; rm -rf "$dir"' EXIT
wine_start "$dir" || { echo "$0: wine could not be started" >&2; exit 1; }
mkdir -p "$dir/work/img"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One run: prints the milliseconds from exec to the mapped window.
one_run() {
  local pattern=$1 started pid mapped
  shift
  started=$(now_ms)
  (cd "$dir/work" && exec wine "$@") >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$0: $* ended before its window appeared" >&2; exit 1; }
    sleep 0.002
  done
  mapped=$(now_ms)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The next run starts when nothing of this one is left on the screen.
  while xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do sleep 0.01; done
  echo $((mapped - started))
}

one_run '^Pennalo$' "$pennalo" >/dev/null
one_run 'Notepad$' notepad >/dev/null
pennalo_times=() notepad_times=()
for ((i = 1; i <= rounds; i++)); do
  pennalo_times+=("$(one_run '^Pennalo$' "$pennalo")")
  notepad_times+=("$(one_run 'Notepad$' notepad)")
  echo "round $i: pennalo.exe ${pennalo_times[-1]} ms, notepad.exe ${notepad_times[-1]} ms" >&2
done
p=$(printf '%s\n' "${pennalo_times[@]}" | median)
n=$(printf '%s\n' "${notepad_times[@]}" | median)
range() { printf '%s\n' "$@" | sort -g | sed -n '1p;$p' | paste -sd-; }
echo
machine
echo "$(wine --version), $rounds runs each, alternately, after one warm-up each; medians (range):"
echo
echo "| program | exec to window mapped (ms) |"
echo "|---|---|"
echo "| pennalo.exe ($(stat -c %s "$pennalo") bytes) | $(fmt "$p") ($(range "${pennalo_times[@]}")) |"
echo "| wine's notepad.exe | $(fmt "$n") ($(range "${notepad_times[@]}")) |"
echo "| pennalo.exe / notepad.exe | $(ratio "$p" "$n") |"
