#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs bench_drawing and prints its medians as a Markdown table.
#   bench/drawing/report.sh [BUILD_DIR] [more benchmark options...]
# BUILD_DIR defaults to build, the Release build of
#   bash scripts/build.sh build -DPENNALO_BENCHMARKS=ON
# Times are wall-clock medians of 5 repetitions, interleaved at random so that
# drift of the machine spreads over all rows alike; the ratio to the floor is
# also taken by turns within one run (the paired rows), which drift cannot reach.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=${1:-build}
shift || true
require_built "$dir" bench_drawing
exe="$dir/bench_drawing"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out" --benchmark_out_format=csv "$@" >&2

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)

awk -F, -v cpu="${cpu:-this machine}" -v cpus="$(nproc)" '
function us(v, unit) { return unit == "ms" ? v * 1000 : unit == "us" ? v : unit == "s" ? v * 1e6 : v / 1000 }
function fmt(v) { return v < 1 ? sprintf("%.3f", v) : v < 100 ? sprintf("%.2f", v) : sprintf("%.0f", v) }
function ratio(a, b) { return b > 0 ? sprintf("%.1fx", a / b) : "-" }
# The CSV starts with the run context; the table begins at the header line.
$1 == "name" { for (i = 1; i <= NF; i++) col[$i] = i; header = 1; next }
!header { next }
{
  name = $1; gsub(/"/, "", name)
  if (name !~ /_median$/) next
  sub(/\/real_time_median$/, "", name)
  n = split(name, part, "/")
  t = us($col["real_time"], $col["time_unit"])
  if (name == "copy/picture") { copy = t; next }
  if (n != 4) next
  kind = part[1]; key = part[2] SUBSEP part[3] SUBSEP part[4]
  # Figures of a pixel or two: the fixed cost of a shape and width.
  if (part[4] == "dot") { dot[kind, part[2], part[3]] = t; next }
  time[kind, key] = t
  if (kind == "paired") side[key] = $col["\"ratio\""] + 0
  pixels[kind, key] = $col["\"pixels\""] + 0
  reps = $col["iterations"]
  if (!(key in seen)) { seen[key] = 1; order[++rows] = key; rank[rows] = rankOf(part[4], part[2], part[3]) }
}
# Rows in a fixed order (the run interleaves them): extent, shape, width.
function rankOf(extent, shape, width) {
  return index("small large huge  cornerflat  ", extent) * 1000 + index("line   ellipserectangle", shape) * 10 + substr(width, 2)
}
END {
  for (i = 2; i <= rows; i++)
    for (j = i; j > 1 && rank[j] < rank[j - 1]; j--) {
      t = rank[j]; rank[j] = rank[j - 1]; rank[j - 1] = t
      t = order[j]; order[j] = order[j - 1]; order[j - 1] = t
    }
  printf "Medians of %d runs, microseconds per movement (two figures), on %s, %d CPUs.\n\n", reps, cpu, cpus
  print "| shape | width | extent | pixels (ours / QPainter) | Pennalo us | QPainter us | floor us | QPainter/Pennalo | Pennalo/floor | side by side | side by side less fixed cost | targets |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|"
  misses = 0
  for (r = 1; r <= rows; r++) {
    key = order[r]; split(key, k, SUBSEP)
    p = time["pennalo", key]; f = time["floor", key]
    # The floor target is judged on the ratio taken by turns, which changes
    # of the machine speed do not reach; the medians of the columns are
    # shown beside it.
    s = (key in side) ? side[key] : p / f
    hasQ = (("qpainter", key) in time); q = time["qpainter", key]
    # The side-by-side ratio with the fixed cost of the shape and width (its dot
    # row) taken out of Pennalo time.
    fx = dot["pennalo", k[1], k[2]]
    less = p > fx ? s * (p - fx) / p : 0
    if (hasQ) {
      verdict = ""
      if (q < 10 * p) verdict = verdict " QPainter<10x"
      if (s > 2) verdict = verdict " floor>2x"
      px = sprintf("%d / %d", pixels["pennalo", key], pixels["qpainter", key])
      qs = fmt(q); qr = ratio(q, p)
    } else {
      # Corners near the ends of the 32-bit range: microseconds (a walk along
      # the figure would take seconds), and near the floor where pixels change.
      verdict = p > 100 ? " over 100 us" : ""
      if (pixels["floor", key] > 0 && s > 2) verdict = verdict " floor>2x"
      px = sprintf("%d", pixels["pennalo", key]); qs = "-"; qr = "-"
    }
    if (verdict != "") misses++
    ss = (key in side) && pixels["floor", key] > 0 ? sprintf("%.1fx", s) : "-"
    ls = ss != "-" && less > 0 ? sprintf("%.1fx", less) : "-"
    printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", k[1], substr(k[2], 2), k[3], px,
           fmt(p), qs, fmt(f), qr, ratio(p, f), ss, ls, verdict == "" ? "met" : "**miss:" verdict "**"
  }
  print ""
  printf "Whole-picture copy (memcpy of the raster): %s us. Rows missing a target: %d.\n", fmt(copy), misses
  print "Side by side: the median ratio of Pennalo to the floor taken by turns on one picture, about 20 us each."
  print "Less fixed cost: the same ratio with the fixed cost of the shape and width (below) taken out of Pennalo'"'"'s time."
  print "Targets: QPainter/Pennalo at least 10x and Pennalo/floor (side by side) at most 2x; rows huge, corner and flat"
  print "(corners near the ends of the 32-bit range) under 100 us, and within 2x of the floor where pixels change."
  print ""
  print "Fixed cost: one movement between two figures of a pixel or two (from (100,50) to (101,51) and (102,52)),"
  print "microseconds, and the floor making the same pixel changes:"
  print ""
  print "| shape | w1 | w2 | w3 | w4 | floor w1 | floor w4 |"
  print "|---|---|---|---|---|---|---|"
  split("line ellipse rectangle", shapes, " ")
  for (i = 1; i <= 3; i++) {
    sh = shapes[i]
    if (!(("pennalo", sh, "w1") in dot)) continue
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", sh, fmt(dot["pennalo", sh, "w1"]), fmt(dot["pennalo", sh, "w2"]),
           fmt(dot["pennalo", sh, "w3"]), fmt(dot["pennalo", sh, "w4"]), fmt(dot["floor", sh, "w1"]), fmt(dot["floor", sh, "w4"])
  }
}' "$out"
