#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One movement end to end of the Windows program under wine, beside the paint
# path's floor (floor_win32.exe): bench/window's movement_bench drives
# pennalo.exe and floor_win32.exe as it drives the Linux programs (XTest
# motions in, XDamage of the program's X window out, the same cases and
# anchors, interleaved rounds, the first program turning), on one private
# Xvfb with no window manager and one fresh wine prefix with one persistent
# wine server. The CPU per movement is the program's, wine's server's and the
# X server's together (all their threads); the latency runs from the motion to
# the last damage report. Prints the medians and the per-round ratios as
# bench/window/movement_table.sh does, with the floor's CPU and latency as
# the targets.
#
#   bench/win32/movement_wine.sh [WINDOWS_BUILD] [ROUNDS] [MOVEMENTS] [LINUX_BUILD]
#
# WINDOWS_BUILD (default build-windows) holds pennalo.exe and floor_win32.exe:
#   bash scripts/windows.sh -DPENNALO_BENCHMARKS=ON
# LINUX_BUILD (default build) holds movement_bench:
#   bash scripts/build.sh build -DPENNALO_BENCHMARKS=ON
# ROUNDS defaults to 3, MOVEMENTS to 500. PENNALO_BEFORE=PATH adds another
# pennalo.exe to the same rounds (as "pennalo:before"); PENNALO_FLOOR_KEY_STATE=1
# adds floor_win32_keystate.exe (as "floor:keystate"), the floor that also
# reads the Alt key at each movement; PENNALO_BENCH_CSV=FILE keeps the CSV.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
windows=${1:-build-windows}
rounds=${2:-3}
movements=${3:-500}
linux=${4:-build}
require_built "$linux" movement_bench
for exe in pennalo.exe floor_win32.exe; do
  if [ ! -f "$windows/$exe" ]; then
    echo "$0: $windows/$exe not found; build first: bash scripts/windows.sh -DPENNALO_BENCHMARKS=ON" >&2
    exit 2
  fi
done
for tool in Xvfb wine wineserver; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
windows=$(realpath "$windows")
linux=$(realpath "$linux")

dir=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-wine-movement.XXXXXX")
# The X server and the prefix as the Windows tests make them.
source tests/win32/wine-env.sh
trap 'wine_stop; rm -rf "$dir"' EXIT
wine_start "$dir/wine" || { echo "$0: wine could not be started" >&2; exit 1; }
mkdir -p "$dir/work/img"

# The persistent wine server of this prefix (other prefixes may have theirs).
wine_server=""
for proc in /proc/[0-9]*; do
  case "$(cat "$proc/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
  if tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
    wine_server=${proc#/proc/}
    break
  fi
done
[ -n "$wine_server" ] || { echo "$0: wine's server for $WINEPREFIX not found" >&2; exit 1; }

programs=(pennalo "$windows/pennalo.exe" floor "$windows/floor_win32.exe")
[ -n "${PENNALO_BEFORE:-}" ] && programs+=(pennalo:before "$(realpath "$PENNALO_BEFORE")")
[ -n "${PENNALO_FLOOR_KEY_STATE:-}" ] && programs+=(floor:keystate "$windows/floor_win32_keystate.exe")
"$linux/movement_bench" "$wine_xvfb,$wine_server" "$rounds" "$movements" "$dir/work" "${programs[@]}" \
  >"$dir/movement.csv" 2>"$dir/movement.log" </dev/null || { cat "$dir/movement.log" >&2; exit 1; }
[ -n "${PENNALO_BENCH_CSV:-}" ] && cp "$dir/movement.csv" "$PENNALO_BENCH_CSV"
machine
echo "$(wine --version 2>/dev/null | head -n 1), pennalo.exe and floor_win32.exe, CPU of the program, wineserver and Xvfb."
echo
bash bench/window/movement_table.sh "$dir/movement.csv" floor
