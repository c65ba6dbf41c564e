# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the benchmarks' report scripts share; they source it from the project's
# top folder:
#   require_built DIR EXE...   fails with the build command unless DIR holds every EXE
#   machine                    prints the machine and its load as a sentence
#   median                     the median of the numbers on standard input (nan for none)
#   ratio A B, fmt V           "1.23x" (or "-" when B is 0), V with 3 significant digits
#   start_xvfb DIR             a private Xvfb (1280x1024x24, 96 dpi, white root, no
#                              window manager); sets xvfb_pid and display (":N"),
#                              and stops it on exit
#   on_display CMD...          CMD on that server, with HOME and XDG_RUNTIME_DIR in DIR

require_built() {
  local dir=$1 exe
  shift
  for exe in "$@"; do
    if [ ! -x "$dir/$exe" ]; then
      echo "$(basename "$0"): $dir/$exe not found; build first: bash scripts/build.sh $dir -DPENNALO_BENCHMARKS=ON" >&2
      exit 2
    fi
  done
}

machine() {
  local cpu
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
  echo "Machine: ${cpu:-unknown CPU}, $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')."
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf((b > 0 && a == a + 0) ? "%.2fx" : "-", a / b) }'; }
fmt() { awk -v v="$1" 'BEGIN { if (v == "nan" || v == "" || v != v + 0) print "-"; else printf(v < 10 ? "%.2f" : v < 100 ? "%.1f" : "%.0f", v) }'; }

xvfb_pid=""
bench_tmp=""
stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$bench_tmp" ] && rm -rf "$bench_tmp"
  return 0
}

# The X server is the test harness's (tests/e2e/harness.sh), as the tests
# start it.
harness_functions_only=1 source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/harness.sh"
start_xvfb() {
  bench_tmp=$1
  trap stop_xvfb EXIT
  mkdir -p "$bench_tmp/home"
  mkdir -m 700 -p "$bench_tmp/runtime"
  launch_xvfb "$bench_tmp" 1280x1024x24 || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  display=$xvfb_display
}

on_display() {
  DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$bench_tmp/home" XDG_RUNTIME_DIR="$bench_tmp/runtime" "$@"
}
