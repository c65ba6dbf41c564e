#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows stage of the test command:
#   tests/win32/run.sh LINUX_REPLAY
# 1. the README's command (bash scripts/windows.sh) in a build folder set up
#    with the tests and -Werror: the cross build in build-windows/, the zip
#    and the installer in dist/;
# 2. its whole ctest suite under wine on a private X server, one persistent
#    wine server for all of it (the toolkit-free suites, the save faults of
#    Windows, the programs' imports and protections, and win32_window, the
#    window end to end with real input in an X server and prefix of its own);
# 3. pennalo-replay.exe and the Linux build's LINUX_REPLAY given one script
#    that uses every command: the BMP files must be equal byte for byte;
# 4. tests/win32/check_icon.py: the icon file's pictures those of the Linux
#    build's icons;
# 5. tests/win32/installer_test.sh: the installer in a fresh prefix;
#    tests/win32/installer_upgrade_test.sh: over an earlier version and a
#    running Pennalo, its pages in Italian and English, in another.
# Each step prints its time; the stage fails when any step fails.
set -uo pipefail
cd "$(dirname "$0")/../.."
linux_replay=$(realpath "$1")
source tests/win32/wine-env.sh
trap wine_stop EXIT
root=$PWD
work=$root/build-windows/wine-tests
status=0
started=$SECONDS
step() {  # step NAME COMMAND...: runs it, says how long it took and how it went
  local begin=$SECONDS
  if "${@:2}"; then
    echo "windows: $1: passed ($((SECONDS - begin)) s)"
  else
    echo "windows: $1: FAILED ($((SECONDS - begin)) s)"
    status=1
  fi
}

# The README's command as it stands there, in a folder first configured with
# the tests, the benchmark programs and -Werror (which the command's build
# then keeps), so that the benchmarks under wine go on compiling warning-free.
source tests/readme/readme_block.sh
readme_command() {
  local command
  command=$(readme_block "Both files are made on Debian") || { echo "README.md holds no Windows command"; return 1; }
  cmake -S . -B build-windows -DBUILD_TESTING=ON -DPENNALO_BENCHMARKS=ON -DPENNALO_WERROR=ON \
    $([ -f build-windows/CMakeCache.txt ] || echo "-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake") >/dev/null &&
    bash -c "set -e; $command"
}
step "cross build and packages (the README's command)" readme_command
[ $status -eq 0 ] || exit 1
window=()
[ -n "$(find build-windows -maxdepth 2 -name pennalo.exe)" ] && window=(--window)

# The suites, then pennalo-replay.exe beside the Linux build's pennalo-replay,
# in one wine session.
suites() {
  wine_start "$work/ctest" || return 1
  # Now and then a loaded wine fails to start a process at all (a test ends in
  # no time with nothing written, or system() gives -1); a case that fails is
  # run once more, so that only a failure seen twice fails the stage.
  (cd build-windows && ctest --output-on-failure -j 2 --repeat until-pass:2)
  local result=$?
  step "pennalo-replay.exe's picture equals the Linux build's" same_picture
  wine_stop
  return $result
}

# Every figure, colour and width, a clear, and a save under a relative name
# with a figure left in progress.
same_picture() {
  local dir=$work/replay
  rm -rf "$dir" && mkdir -p "$dir/linux" "$dir/windows"
  cat >"$dir/script.txt" <<'SCRIPT'
shape 0
color 2
width 3
press 3 4
move 600 360
press 0 0
shape 1
color 3
width 1
press 300 180
move 20 350
move 580 10
press 1 1
clear
shape 2
color 4
width 2
press 50 60
move 400 300
press 9 9
shape 1
color 1
width 4
press 100 100
move 250 20
save out.bmp
SCRIPT
  (cd "$dir/linux" && "$linux_replay" <../script.txt && echo "save start.bmp" | "$linux_replay") || return 1
  (cd "$dir/windows" && wine "$root/build-windows/pennalo-replay.exe" <../script.txt) || return 1
  cp "$dir/script.txt" "$work/reference.txt"
  cp "$dir/linux/out.bmp" "$work/reference.bmp"
  ! cmp -s "$dir/linux/out.bmp" "$dir/linux/start.bmp" && cmp "$dir/linux/out.bmp" "$dir/windows/out.bmp"
}
step "ctest under wine" suites

# The icon file, made from the project's art, beside the Linux build's icons.
app_id=$(sed -n 's/^set(PENNALO_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
step "the icon file holds the Linux icons' pictures" python3 tests/win32/check_icon.py build-windows/win32/pennalo.ico \
  "$(dirname "$linux_replay")/data/icons" "$app_id"

version=$(cat VERSION)
step "installer" bash tests/win32/installer_test.sh "dist/pennalo-$version-setup.exe" "$work/reference.bmp" \
  "$work/installer" "${window[@]}"
step "installer over an earlier version and a running Pennalo, its pages in Italian and English" \
  bash tests/win32/installer_upgrade_test.sh "dist/pennalo-$version-setup.exe" "build-windows/stage/pennalo-$version" \
  build-windows/tests/win32/installer_probe.exe "$work/installer-upgrade" "${window[@]}"

# What the note on the Windows build gives: the programs' sizes and imports.
for program in build-windows/pennalo-replay.exe $(find build-windows -maxdepth 2 -name pennalo.exe); do
  echo "windows: $(basename "$program"): $(stat -c %s "$program") bytes, imports" \
    "$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
done
echo "windows: stage took $((SECONDS - started)) s"
exit $status
