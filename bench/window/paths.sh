#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the ways Pennalo's picture reaches an X11 window, side by side in
# the same interleaved rounds of movement_bench: one Pennalo entry per way
# forced through PENNALO_X11_PICTURE_PATH (pennalo:fill, pennalo:image,
# pennalo:shm, pennalo:repaint) and the automatic choice (pennalo).
#   bench/window/paths.sh [BUILD_DIR] [ROUNDS] [MOVEMENTS]
# BUILD_DIR defaults to build (-DPENNALO_BENCHMARKS=ON); ROUNDS 3, MOVEMENTS
# 500. Pin it to a few cores, e.g. taskset -c 8-11. PENNALO_BENCH_CSV=FILE
# keeps the CSV.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=${1:-build}
rounds=${2:-3}
movements=${3:-500}
require_built "$dir" pennalo movement_bench
dir=$(realpath "$dir")
tmp=$(mktemp -d)
mkdir -p "$tmp/work/img"
start_xvfb "$tmp"
programs=(pennalo "$dir/pennalo")
# Each wrapper execs the program, so that the bench times the program's own process.
for path in fill image shm repaint; do
  printf '#!/bin/sh\nPENNALO_X11_PICTURE_PATH=%s exec "%s" "$@"\n' "$path" "$dir/pennalo" >"$tmp/pennalo-$path"
  chmod +x "$tmp/pennalo-$path"
  programs+=("pennalo:$path" "$tmp/pennalo-$path")
done
on_display "$dir/movement_bench" "$xvfb_pid" "$rounds" "$movements" "$tmp/work" "${programs[@]}" \
  >"$tmp/movement.csv" 2>"$tmp/movement.log" || { cat "$tmp/movement.log" >&2; exit 1; }
[ -n "${PENNALO_BENCH_CSV:-}" ] && cp "$tmp/movement.csv" "$PENNALO_BENCH_CSV"
bash bench/window/movement_table.sh "$tmp/movement.csv"
