#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where a movement's time goes between the pointer and the screen, step by step:
# the X server, movement_bench and the program run under one `perf trace`
# (root), which stamps every socket read and write, poll and wake-up of every
# thread on one clock; trace_steps.py follows each movement through them.
#   bench/window/trace.sh [BUILD_DIR] [MOVEMENTS] [CASES] [PROGRAM...]
# PROGRAM is pennalo, floor or, with PENNALO_BEFORE=PATH (another build),
# pennalo:before; TRACE_KEEP=1 keeps the traces.
# CASES defaults to small-rect,large-rect; PROGRAM to pennalo and floor.
# The trace makes every system call slower, so the steps' sum exceeds the
# untraced latency; their shares are what the breakdown reads.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=$(realpath "${1:-build}")
movements=${2:-200}
cases=${3:-small-rect,large-rect}
shift 3 2>/dev/null || shift $#
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(pennalo floor)
require_built "$dir" pennalo floor_window movement_bench
declare -A path=([pennalo]="$dir/pennalo" [floor]="$dir/floor_window")
[ -n "${PENNALO_BEFORE:-}" ] && path[pennalo:before]=$(realpath "$PENNALO_BEFORE")
tmp=$(mktemp -d)
trap '[ -n "${TRACE_KEEP:-}" ] && echo "kept $tmp" >&2 || rm -rf "$tmp"' EXIT
machine
echo
for c in ${cases//,/ }; do
  for name in "${names[@]}"; do
    run=$tmp/$c-$name
    mkdir -p "$run/work/img" "$run/home"
    mkdir -m 700 -p "$run/runtime"
    # One trace a program and case: the server, the bench and the program it starts.
    perf trace --comm --sort-events -o "$run/trace" -e 'read,recvmsg,recvfrom,write,writev,sendmsg,sendto,poll,ppoll' -- \
      bash -c '
        harness_functions_only=1 source tests/e2e/harness.sh
        launch_xvfb "$1" 1280x1024x24 || exit 1
        DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" \
          MOVEMENT_BENCH_CASES="$2" "$3/movement_bench" "$xvfb_pid" 1 "$4" "$1/work" "$5" "$6" >"$1/csv" 2>"$1/log"
        status=$?
        kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null
        exit $status
      ' trace "$run" "$c" "$dir" "$movements" "$name" "${path[$name]}" 2>"$run/perf.log" ||
      { cat "$run/log" "$run/perf.log" >&2; exit 1; }
    echo "### $c, $name"
    echo
    python3 bench/window/trace_steps.py "$run/trace" "$(basename "${path[$name]}")"
    echo
  done
done
