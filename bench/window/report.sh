#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window benchmarks and prints their medians as Markdown tables.
#   bench/window/report.sh [BUILD_DIR] [RUNS] [ROUNDS] [MOVEMENTS]
# BUILD_DIR defaults to build, the Release build of
#   bash scripts/build.sh build -DPENNALO_BENCHMARKS=ON
# RUNS (default 15) is the number of start-up runs of each program (0 leaves
# the start-up out); ROUNDS (default 7) and MOVEMENTS (default 1000) are those
# of the movement end to end.
#
# Start-up: pennalo, floor_window (a bare Qt window with the same controls
# and font) and mtpaint (the black area of its new image read) run alternately
# on one private Xvfb with a white root and no window manager; startup_bench
# times each from exec until the server maps the window and until the picture
# area reads black on the screen, takes the CPU
# time the program had used by then (steady on a busy machine, where the
# wall-clock times are not), and reads VmRSS after one idle second.
# One movement end to end: on the same server, movement_bench starts Pennalo,
# floor_window and the peers xpaint and mtpaint (Debian's packages, which
# bench/window/peers.sh installs when missing) one at a time, moves the pointer
# with XTest with a figure in progress and waits for the window's damage (see
# movement_bench.cpp); cases and programs alternate within each of the
# interleaved rounds. PENNALO_BEFORE=PATH adds another build of pennalo to the
# same rounds (as "pennalo:before"), for a change's before and after.
# One movement offscreen: window_driver in the offscreen platform, median
# of 5 repetitions of the CPU time per movement (the process is single-threaded and
# never waits, so CPU time is its cost even on a busy machine).
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=${1:-build}
runs=${2:-15}
rounds=${3:-7}
movements=${4:-1000}
require_built "$dir" pennalo floor_window startup_bench movement_bench window_driver
dir=$(realpath "$dir")
bash bench/window/peers.sh

tmp=$(mktemp -d)
machine
echo

# ---- start-up
mkdir -p "$tmp/work/img"
start_xvfb "$tmp"
if [ "$runs" -gt 0 ]; then
  on_display "$dir/startup_bench" "$runs" "$tmp/work" floor "$dir/floor_window" :: pennalo "$dir/pennalo" \
    :: mtpaint@92,98,518,265 "$(command -v mtpaint)" \
    >"$tmp/startup.csv" 2>"$tmp/startup.log" || { cat "$tmp/startup.log" >&2; exit 1; }

  column_of() { awk -F, -v name="$1" -v c="$2" 'NR > 1 && $1 == name { print $c }' "$tmp/startup.csv" | median; }
  declare -A value
  for name in floor pennalo mtpaint; do
    value[$name,mapped]=$(column_of "$name" 3)
    value[$name,painted]=$(column_of "$name" 4)
    value[$name,cpu]=$(column_of "$name" 5)
    value[$name,rss]=$(awk -v k="$(column_of "$name" 6)" 'BEGIN { print k / 1024 }')
  done

  echo "Start-up on Xvfb (1280x1024x24, 96 dpi, no window manager), medians of $runs alternating runs each:"
  echo
  echo "| program | exec to window mapped (ms) | exec to picture painted (ms) | CPU time until painted (ms) | resident once idle (MiB) |"
  echo "|---|---|---|---|---|"
  echo "| floor: bare Qt 6 window, same controls and font | $(fmt "${value[floor,mapped]}") | $(fmt "${value[floor,painted]}") | $(fmt "${value[floor,cpu]}") | $(fmt "${value[floor,rss]}") |"
  echo "| pennalo | $(fmt "${value[pennalo,mapped]}") | $(fmt "${value[pennalo,painted]}") | $(fmt "${value[pennalo,cpu]}") | $(fmt "${value[pennalo,rss]}") |"
  echo "| mtpaint (GTK 2), its new black image | $(fmt "${value[mtpaint,mapped]}") | $(fmt "${value[mtpaint,painted]}") | $(fmt "${value[mtpaint,cpu]}") | $(fmt "${value[mtpaint,rss]}") |"
  echo "| pennalo / floor (target 1.15x) | $(ratio "${value[pennalo,mapped]}" "${value[floor,mapped]}") | $(ratio "${value[pennalo,painted]}" "${value[floor,painted]}") | $(ratio "${value[pennalo,cpu]}" "${value[floor,cpu]}") | $(ratio "${value[pennalo,rss]}" "${value[floor,rss]}") |"
  echo "| pennalo / mtpaint (target 1.00x for the times) | $(ratio "${value[pennalo,mapped]}" "${value[mtpaint,mapped]}") | $(ratio "${value[pennalo,painted]}" "${value[mtpaint,painted]}") | $(ratio "${value[pennalo,cpu]}" "${value[mtpaint,cpu]}") | $(ratio "${value[pennalo,rss]}" "${value[mtpaint,rss]}") |"
  echo
fi

# ---- one movement end to end
programs=(pennalo "$dir/pennalo" floor "$dir/floor_window" xpaint "$(command -v xpaint)" mtpaint "$(command -v mtpaint)")
[ -n "${PENNALO_BEFORE:-}" ] && programs+=(pennalo:before "$(realpath "$PENNALO_BEFORE")")
on_display "$dir/movement_bench" "$xvfb_pid" "$rounds" "$movements" "$tmp/work" "${programs[@]}" \
  >"$tmp/movement.csv" 2>"$tmp/movement.log" || { cat "$tmp/movement.log" >&2; exit 1; }
[ -n "${PENNALO_BENCH_CSV:-}" ] && cp "$tmp/movement.csv" "$PENNALO_BENCH_CSV"
bash bench/window/movement_table.sh "$tmp/movement.csv"
echo

# ---- one movement offscreen
XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen "$dir/window_driver" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$tmp/move.csv" --benchmark_out_format=csv >&2

# name,iterations,real_time,cpu_time,time_unit,...; names like
# "move/shape:2/density:1/real_time_median".
median_us() {
  awk -F, -v want="$1" '
    function us(v, unit) { return unit == "ms" ? v * 1000 : unit == "us" ? v : unit == "s" ? v * 1e6 : v / 1000 }
    $1 == "name" { header = 1; for (i = 1; i <= NF; i++) col[$i] = i; next }
    !header { next }
    { name = $1; gsub(/"/, "", name); if (name == want "/real_time_median") print us($col["cpu_time"], $col["time_unit"]) }
  ' "$tmp/move.csv"
}

echo "One movement through the window (offscreen; event handed to the window, rubber band redrawn, changed part painted), median CPU time per movement in µs:"
echo
echo "| density | picture | Linea | Cerchio | Rettangolo | whole picture repainted alone | Rettangolo vs 1x | pixels vs 1x |"
echo "|---|---|---|---|---|---|---|---|"
base=""
for d in 1 2 3; do
  line=$(median_us "move/shape:0/density:$d")
  ellipse=$(median_us "move/shape:1/density:$d")
  rect=$(median_us "move/shape:2/density:$d")
  paint=$(median_us "repaint/density:$d")
  [ -z "$base" ] && base=$rect
  echo "| ${d}x | $((609 * d)) x $((369 * d)) | $(fmt "$line") | $(fmt "$ellipse") | $(fmt "$rect") | $(fmt "$paint") | $(ratio "$rect" "$base") | $((d * d)).00x |"
done
