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
# Start-up: pennalo and floor_window (a bare Qt window with the same controls
# and font) run alternately on one private Xvfb with a white root and no
# window manager; startup_bench times each from exec until the server maps the
# window and until the picture area reads black on the screen, takes the CPU
# time the program had used by then (steady on a busy machine, where the
# wall-clock times are not), and reads VmRSS after one idle second.
# One movement end to end: on the same server, movement_bench starts pennalo
# and floor_window one at a time, moves the pointer with XTest with a figure in
# progress and waits for the window's damage (see movement_bench.cpp); cases
# and programs alternate within each of the interleaved rounds.
# One movement offscreen: bench_window_move in the offscreen platform, median
# of 5 repetitions of the CPU time per movement (the process is single-threaded and
# never waits, so CPU time is its cost even on a busy machine).
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build}
runs=${2:-15}
rounds=${3:-7}
movements=${4:-1000}
for exe in pennalo floor_window startup_bench movement_bench bench_window_move; do
  if [ ! -x "$dir/$exe" ]; then
    echo "report.sh: $dir/$exe not found; build first: bash scripts/build.sh $dir -DPENNALO_BENCHMARKS=ON" >&2
    exit 2
  fi
done
dir=$(realpath "$dir")

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf(b > 0 ? "%.2fx" : "-", a / b) }'; }
fmt() { awk -v v="$1" 'BEGIN { printf(v < 10 ? "%.2f" : v < 100 ? "%.1f" : "%.0f", v) }'; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
echo "Machine: ${cpu:-unknown CPU}, $(nproc) CPUs, load average at start $(cut -d' ' -f1-3 /proc/loadavg)."
echo

# ---- start-up
mkdir -p "$tmp/work/img" "$tmp/home"
mkdir -m 700 "$tmp/runtime"
: >"$tmp/display"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -wr -noreset 9>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do grep -q '^[0-9]' "$tmp/display" && break; sleep 0.1; done
grep -q '^[0-9]' "$tmp/display" || { echo "report.sh: Xvfb did not start" >&2; exit 1; }

on_display() {
  DISPLAY=":$(head -n 1 "$tmp/display")" QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" "$@"
}
if [ "$runs" -gt 0 ]; then
  on_display "$dir/startup_bench" "$runs" "$tmp/work" floor "$dir/floor_window" :: pennalo "$dir/pennalo" \
    >"$tmp/startup.csv" 2>"$tmp/startup.log" || { cat "$tmp/startup.log" >&2; exit 1; }

  column_of() { awk -F, -v name="$1" -v c="$2" 'NR > 1 && $1 == name { print $c }' "$tmp/startup.csv" | median; }
  declare -A value
  for name in floor pennalo; do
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
  echo "| pennalo / floor (target 1.15x) | $(ratio "${value[pennalo,mapped]}" "${value[floor,mapped]}") | $(ratio "${value[pennalo,painted]}" "${value[floor,painted]}") | $(ratio "${value[pennalo,cpu]}" "${value[floor,cpu]}") | $(ratio "${value[pennalo,rss]}" "${value[floor,rss]}") |"
  echo
fi

# ---- one movement end to end
on_display "$dir/movement_bench" "$xvfb_pid" "$rounds" "$movements" "$tmp/work" \
  pennalo "$dir/pennalo" floor "$dir/floor_window" >"$tmp/movement.csv" 2>"$tmp/movement.log" \
  || { cat "$tmp/movement.log" >&2; exit 1; }
[ -n "${PENNALO_BENCH_CSV:-}" ] && cp "$tmp/movement.csv" "$PENNALO_BENCH_CSV"

# median over the rounds of one CSV column: program, case, column
of() { awk -F, -v p="$1" -v c="$2" -v k="$3" 'NR > 1 && $1 == p && $2 == c { print $k }' "$tmp/movement.csv" | median; }
cases="baseline small-line small-rect large-line large-rect"
echo "One movement end to end on Xvfb (XTest motion in, XDamage of the window out), medians of $rounds interleaved rounds of $movements movements, µs per movement (load average now $(cut -d' ' -f1-3 /proc/loadavg)):"
echo
echo "| case | program | CPU: program | CPU: X server | CPU: both | latency median | latency p95 | pixels damaged |"
echo "|---|---|---:|---:|---:|---:|---:|---:|"
declare -A both latency
for c in $cases; do
  for p in floor pennalo; do
    program=$(of "$p" "$c" 5)
    server=$(of "$p" "$c" 6)
    both[$p,$c]=$(awk -v a="$program" -v b="$server" 'BEGIN { print a + b }')
    latency[$p,$c]=$(of "$p" "$c" 7)
    lat="-"; p95="-"
    [ "$c" != baseline ] && lat=$(fmt "${latency[$p,$c]}") && p95=$(fmt "$(of "$p" "$c" 8)")
    echo "| $c | $p | $(fmt "$program") | $(fmt "$server") | $(fmt "${both[$p,$c]}") | $lat | $p95 | $(of "$p" "$c" 9) |"
  done
done
echo
# pennalo / floor within each round, median over the rounds: case, CSV column of
# the numerator (CPU: the program's and the server's columns summed)
paired() {
  awk -F, -v c="$1" -v k="$2" 'NR > 1 && $2 == c {
      v = (k == "cpu") ? $5 + $6 : $7
      if ($1 == "pennalo") p[$3] = v; else f[$3] = v
    } END { for (r in p) if (f[r] > 0) printf("%.4f\n", p[r] / f[r]) }' "$tmp/movement.csv" | median
}
echo "| case | CPU (program + X server) pennalo / floor | latency pennalo / floor | the same, median of each round's ratio | target 1.2x |"
echo "|---|---:|---:|---:|---|"
for c in $cases; do
  cpu_ratio=$(ratio "${both[pennalo,$c]}" "${both[floor,$c]}")
  lat_ratio="-"
  [ "$c" != baseline ] && lat_ratio=$(ratio "${latency[pennalo,$c]}" "${latency[floor,$c]}")
  round_ratios=$(awk -v c="$(paired "$c" cpu)" 'BEGIN { printf("%.2fx", c) }')
  [ "$c" != baseline ] && round_ratios="$round_ratios, $(awk -v l="$(paired "$c" latency)" 'BEGIN { printf("%.2fx", l) }')"
  met=$(awk -v c="${cpu_ratio%x}" -v l="${lat_ratio%x}" 'BEGIN { print (c <= 1.2 && (l == "-" || l <= 1.2)) ? "met" : "**missed**" }')
  echo "| $c | $cpu_ratio | $lat_ratio | $round_ratios | $met |"
done
echo

# ---- one movement offscreen
XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen "$dir/bench_window_move" \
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
