#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by tests/other-release/run.sh as root inside a fresh minimal tree of
# Debian $PENNALO_RELEASE holding a copy of the project in /root/pennalo: what
# a new user's two commands do there, step by step, each step's output in
# /root/logs.
#
#  0. what the two commands would install here (scripts/install-size.sh), and
#     the README's build without the scripts with only the packages it names
#     (tests/readme/plain_build.sh), both before anything else is installed;
#  1. the run command's set-up (scripts/setup.sh) and build (scripts/build.sh),
#     and the program found built;
#  2. the test command's set-up (the Windows build's packages included), and
#     the normal build of the test command (tests and benchmarks) with GCC,
#     which must give no warning;
#  3. its whole ctest suite, the end-to-end runs on Xvfb and weston included;
#     then, beside steps 4 and 5, the Windows stage (tests/win32/run.sh) with
#     this release's mingw-w64, wine and NSIS, whose report follows step 5's;
#  4. the run command itself on a private Xvfb, up to closing the window;
#  5. the source and binary packages built with dpkg-buildpackage (without
#     their suites, which step 3 ran) and checked (lintian included); then
#     the package installed, its autopkgtest suite run against it, and purged
#     (the tree is thrown away afterwards, so nothing of it stays).
# Steps 3 to 5 and the Windows stage run even when an earlier one of them fails; the status is
# non-zero if any failed.
#
#   inside.sh prepare   steps 0, 1 and the test command's set-up: all that needs the network
#   inside.sh check     the rest, which run.sh starts without a network of its own, so
#                       that its X and Wayland servers never meet the host's
set -uo pipefail
cd /root/pennalo
mkdir -p /root/logs
export DEBIAN_FRONTEND=noninteractive
say() { echo "debian${PENNALO_RELEASE:-}: $*"; }
phase=${1:-}
case "$phase" in prepare | check) ;; *) echo "usage: $0 prepare|check" >&2; exit 2 ;; esac

status=0
# step NAME COMMAND...: runs COMMAND with its output in /root/logs/NAME.log;
# prints its time, and the log's end when it fails.
step() {
  local name=$1 result=0 TIMEFORMAT='%0R s (CPU %0U s user, %0S s system)'
  shift
  { time "$@" >"/root/logs/$name.log" 2>&1 || result=$?; } 2>"/root/logs/$name.time"
  if [ $result = 0 ]; then
    say "$name: done in $(cat "/root/logs/$name.time")"
  else
    say "$name: FAILED after $(cat "/root/logs/$name.time"); the end of its output:"
    tail -n 80 "/root/logs/$name.log" | sed 's/^/  | /'
    status=1
    return 1
  fi
}
if [ "$phase" = prepare ]; then
# 0. On the minimal tree as it came: the figures of docs/installing.md, and
# the README's build with only the packages the README names.
step install-size bash scripts/install-size.sh || exit 1
sed 's/^/  | /' /root/logs/install-size.log
step plain-build bash tests/readme/plain_build.sh || exit 1
tail -n 1 /root/logs/plain-build.log | sed 's/^/  | /'

# 1. The run command's set-up and build
step run-setup bash scripts/setup.sh || exit 1
step run-build bash scripts/build.sh build || exit 1
[ -x build/pennalo ] && [ -x build/pennalo-replay ] || { say "FAIL: the run command's build made no program"; exit 1; }
say "built with GCC $(gcc -dumpfullversion) and Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)"

# 2. The test command's set-up, which installs the Windows build's packages too
step test-setup bash scripts/setup.sh --tests || exit 1
step windows-setup bash scripts/windows.sh --setup || exit 1
exit 0
fi

# 2. The test command's normal build
# The program's files were compiled by the run command's build, with the user's
# flags; rather than compile them again with -Werror, neither build may warn.
step test-build bash scripts/build.sh build -DBUILD_TESTING=ON -DPENNALO_BENCHMARKS=ON || exit 1
if grep -h -A3 'warning:' /root/logs/run-build.log /root/logs/test-build.log; then
  say "FAIL: GCC $(gcc -dumpfullversion) warns (above)"
  exit 1
fi

# 3. to 5.
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
step ctest bash -c 'cd build && ctest --output-on-failure -j 2 -LE long'
sed -n '/tests passed/,$p' /root/logs/ctest.log | sed 's/^/  | /'
# The Windows stage, with the normal build's pennalo-replay and icons for its
# references, once the suites are done: on two processors its load beside
# them made weston's title bar run (wayland_title_bar) fail. Beside the run
# command and the package, which it outlasts, it ends about when it would
# have beside the suites.
(step windows bash tests/win32/run.sh build/pennalo-replay) >/root/logs/windows.step 2>&1 &
windows=$!
step run-command bash tests/e2e/run_command.sh build/tests/e2e/e2e_close_window
step package bash -c 'deb=$(DEB_BUILD_OPTIONS=nocheck bash scripts/package.sh) &&
  PENNALO_SYSTEM_INSTALL=1 bash tests/package/check_package.sh "$deb" build'
sed -n '/^package: lintian/p; /^package: autopkgtest/p' /root/logs/package.log | sed 's/^/  | /'
wait "$windows" || status=1
cat /root/logs/windows.step
grep '^windows: ' /root/logs/windows.log | sed 's/^/  | /'
exit $status
