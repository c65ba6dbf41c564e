#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (the run command's packages and the test tools),
# builds, and runs every test: once in the normal build with GCC, once built
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer, once more
# on the other supported Debian release (12 or 13) in a tree of its own, and
# the Windows program cross-built and run under wine. Every build treats
# warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/windows.sh --setup

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
# The other release (Debian 13 on Debian 12, Debian 12 on Debian 13): the run
# command's set-up and build, the whole suite, the run command, the packages
# and the installed package's autopkgtest suite, in a tree of that release
# (see tests/other-release/run.sh). It runs beside the stages below, which it
# shares nothing with but the processors, and its report follows theirs.
other_log=$(mktemp "${TMPDIR:-/tmp}/pennalo-other-release.XXXXXX.log")
bash tests/other-release/run.sh >"$other_log" 2>&1 &
other=$!
# A stage below that stops the command stops this one too (it cleans up its tree).
trap 'kill -TERM $other 2>/dev/null; wait $other 2>/dev/null; cat "$other_log"; rm -f "$other_log"' EXIT

# The normal build is the Release one the README documents, benchmarks included.
bash scripts/build.sh build -DBUILD_TESTING=ON -DPENNALO_BENCHMARKS=ON -DPENNALO_WERROR=ON

# Windows: the cross build, its suites under wine, the zip and the installer
# (see tests/windows/run.sh). It runs beside the stages below, after the
# normal build, whose pennalo-replay draws its reference picture.
windows_log=$(mktemp "${TMPDIR:-/tmp}/pennalo-windows.XXXXXX.log")
bash tests/windows/run.sh build/pennalo-replay >"$windows_log" 2>&1 &
windows=$!
trap 'kill -TERM $other $windows 2>/dev/null; wait $other $windows 2>/dev/null; cat "$windows_log" "$other_log"; rm -f "$windows_log" "$other_log"' EXIT
(cd build && ctest --output-on-failure -j 2 -LE long) || status=1
# The README's run command on a private X server, up to closing the window.
bash tests/e2e/run_command.sh build/tests/e2e/e2e_close_window || status=1

# The source and binary packages (dpkg-buildpackage, its suites without a
# display included): their contents, validators and lintian, the unpacked
# program run (see tests/package/check_package.sh), and a second build without
# the suites that must give the same files byte for byte. The package is never
# installed on this machine.
# It runs beside the sanitizer build and the fuzzers, whose suites leave the
# processors idle while they wait on their windows; its report follows theirs.
package_log=$(mktemp "${TMPDIR:-/tmp}/pennalo-package.XXXXXX.log")
(deb=$(bash scripts/package.sh) && bash tests/package/check_package.sh "$deb" build &&
  DEB_BUILD_OPTIONS=nocheck bash tests/package/rebuild.sh "$deb") >"$package_log" 2>&1 &
package=$!
trap 'kill -TERM $other $windows $package 2>/dev/null; wait $other $windows $package 2>/dev/null; cat "$package_log" "$windows_log" "$other_log"; rm -f "$package_log" "$windows_log" "$other_log"' EXIT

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

wait $package || status=1
wait $windows || status=1
wait $other || status=1
trap - EXIT
cat "$package_log" "$windows_log" "$other_log"
rm -f "$package_log" "$windows_log" "$other_log"

exit $status
