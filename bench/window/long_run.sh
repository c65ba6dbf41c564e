#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the long run through the window and prints its figures as a Markdown table.
#   bench/window/long_run.sh [BUILD_DIR] [MOVEMENTS]
# (ctest -L long runs the same long run as a test, without the table.)
# BUILD_DIR defaults to build, the Release build of
#   bash scripts/build.sh build -DPENNALO_BENCHMARKS=ON
# MOVEMENTS defaults to 1000000.
#
# Cost per movement is the mean of each tenth of the run, in CPU time of the
# process (single-threaded and never waiting, so CPU time is its cost even on a
# busy machine) and in wall-clock time. Memory is VmRSS after the first
# thousand movements and after the last one; the run fails beyond 1 MiB of growth.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=${1:-build}
movements=${2:-1000000}
require_built "$dir" window_driver

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
QT_QPA_PLATFORM=offscreen "$dir/window_driver" long-run "$movements" >"$out" 2>/dev/null || status=$?
if [ "$status" -gt 1 ] || ! grep -q '^rss_kib_after_run' "$out"; then
  echo "long_run.sh: the long run failed (status $status)" >&2
  exit 1
fi

machine
echo
awk -v status="$status" '
  $1 == "movements" { movements = $2 }
  $1 == "picture" { picture = $2 }
  $1 == "rss_kib_after_first_thousand" { rss0 = $2 }
  $1 == "rss_kib_after_run" { rss1 = $2 }
  $1 == "tenth" { cpu[$2] = $3 / 1000; wall[$2] = $4 / 1000 }
  function us(v) { return sprintf(v < 10 ? "%.2f" : "%.1f", v) }
  END {
    printf("Long run: %d movements through the window (picture %s), figures in progress, all shapes, widths and colours.\n\n", movements, picture)
    print "| Per movement | First tenth | Last tenth | Last / first |"
    print "|---|---:|---:|---:|"
    printf("| CPU time (µs) | %s | %s | %.2f |\n", us(cpu[1]), us(cpu[10]), cpu[10] / cpu[1])
    printf("| Wall-clock time (µs) | %s | %s | %.2f |\n", us(wall[1]), us(wall[10]), wall[10] / wall[1])
    print ""
    line = ""
    for (k = 1; k <= 10; ++k) line = line (k > 1 ? ", " : "") us(cpu[k])
    printf("CPU time per movement, tenth by tenth (µs): %s.\n\n", line)
    print "| Resident memory (VmRSS) | KiB |"
    print "|---|---:|"
    printf("| After the first 1,000 movements | %d |\n", rss0)
    printf("| After all %d movements | %d |\n", movements, rss1)
    printf("| Growth (limit 1024) | %d %s |\n", rss1 - rss0, status == 0 ? "" : "**over the limit**")
  }' "$out"
exit "$status"
