#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (the run command's packages and the test tools),
# builds, and runs every test: once in the normal build with GCC, once built
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer, once more
# on the other supported Debian release (12 or 13) in a tree of its own, and
# the Windows program cross-built and run under wine. Every build treats
# warnings as errors. A release is made on a temporary tag in a clone, twice.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/windows.sh --setup

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
# start_stage NAME COMMAND...: runs a stage beside the ones that follow, its
# output kept in a log of its own. On any way out the stages still running are
# stopped (each cleans up after itself), and then, as at the end, every
# stage's log is printed, the last started first.
stage_pids=() stage_logs=()
start_stage() {
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/pennalo-$1.XXXXXX.log")
  shift
  "$@" >"$log" 2>&1 &
  stage_pids=("$!" "${stage_pids[@]}")
  stage_logs=("$log" "${stage_logs[@]}")
}
print_stage_logs() {
  [ ${#stage_logs[@]} = 0 ] || { cat "${stage_logs[@]}"; rm -f "${stage_logs[@]}"; }
}
stop_stages() {
  [ ${#stage_pids[@]} = 0 ] || { kill -TERM "${stage_pids[@]}" 2>/dev/null; wait "${stage_pids[@]}" 2>/dev/null; }
  print_stage_logs
}
trap stop_stages EXIT

# The other release (Debian 13 on Debian 12, Debian 12 on Debian 13): the run
# command's set-up and build, the whole suite, the run command, the packages
# and the installed package's autopkgtest suite, in a tree of that release
# (see tests/other-release/run.sh). It shares nothing with the stages below
# but the processors.
start_stage other-release bash tests/other-release/run.sh

# The normal build is the Release one the README documents, benchmarks included.
bash scripts/build.sh build -DBUILD_TESTING=ON -DPENNALO_BENCHMARKS=ON -DPENNALO_WERROR=ON

# Windows: the cross build, its suites under wine, the zip and the installer
# (see tests/win32/run.sh). It runs beside the stages below, after the
# normal build, whose pennalo-replay draws its reference picture.
start_stage windows bash tests/win32/run.sh build/pennalo-replay
(cd build && ctest --output-on-failure -j 2 -LE long) || status=1
# The README's run command on a private X server, up to closing the window.
bash tests/e2e/run_command.sh build/tests/e2e/e2e_close_window || status=1

# The release (see tests/release/run.sh): scripts/release.sh on a temporary
# tag in a clone, the Debian package built with its suites without a display
# and checked (contents, validators, lintian, the unpacked program run; see
# tests/package/check_package.sh), the manifests and checksums checked, and
# the release made again in another clone without the suites, which must
# give the same files byte for byte. The package is never installed on this
# machine.
# It runs beside the sanitizer build and the fuzzers, whose suites leave the
# processors idle while they wait on their windows.
start_stage release bash tests/release/run.sh build

# The sanitizer build is clang's; a folder left by another compiler is made afresh.
grep -qs '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build-sanitize/CMakeCache.txt || rm -rf build-sanitize
CC=clang CXX=clang++ bash scripts/build.sh build-sanitize -DPENNALO_SANITIZE=ON -DBUILD_TESTING=ON -DPENNALO_WERROR=ON
(cd build-sanitize && ctest --output-on-failure -j 2 -LE long) || status=1

# The fuzzers, built with clang, libFuzzer, ASan and UBSan: a minute, side by
# side, from a copy of the kept corpus; any finding fails the command.
bash fuzz/run.sh 60 || status=1
# What the kept corpus reaches of drawing/ and io/: a coverage build of every
# fuzz target run once over it, the table per file, and a failure below the
# kept branch coverage (fuzz/coverage.sh).
bash fuzz/coverage.sh || status=1

for pid in "${stage_pids[@]}"; do
  wait "$pid" || status=1
done
trap - EXIT
print_stage_logs

exit $status
