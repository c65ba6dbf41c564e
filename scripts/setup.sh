#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs from Debian's packages (Debian 12 and 13) what this machine lacks:
#
#   setup.sh           what building and running the program needs (the run command)
#   setup.sh --tests   that, and what the tests, benchmarks, fuzzers and the package
#                      add (the test command)
#
# Safe to run again: it installs only what is missing. No name carries a version
# number; where Debian 12 and 13 name a package differently, write "a|b" and the
# first name that this machine's Debian knows is taken.
set -euo pipefail

# Building and running: the compiler, CMake, Ninja, Qt 6 with its Wayland
# platform and its own translations (dialogs and boxes in the user's language),
# and the window's font, by which its designed size is measured.
run_packages=(
  build-essential
  cmake
  ninja-build
  qt6-base-dev libgl-dev
  qt6-wayland
  qt6-translations-l10n
  fonts-dejavu-core fontconfig libfontconfig-dev
)

# The tests, benchmarks, fuzzers and the package add these.
test_packages=(
  pkg-config
  libgtest-dev libgmock-dev
  libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils imagemagick
  libx11-dev libxtst-dev libxdamage-dev libxfixes-dev
  weston wayland-utils
  fonts-liberation
  dpkg-dev lintian appstream desktop-file-utils man-db
  debootstrap debian-archive-keyring
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  reuse
  python3-debian
  openbox
)

case "${1:-}" in
  "") packages=("${run_packages[@]}") ;;
  --tests) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
known() { [ -n "$(apt-cache show --no-all-versions "$1" 2>/dev/null)" ]; }

# An entry "a|b" is satisfied by any of its names that is installed.
missing=()
for entry in "${packages[@]}"; do
  satisfied=0
  for name in ${entry//|/ }; do installed "$name" && satisfied=1; done
  [ $satisfied = 1 ] || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && exit 0

$sudo apt-get update -q
chosen=()
for entry in "${missing[@]}"; do
  pick=""
  for name in ${entry//|/ }; do
    known "$name" && { pick=$name; break; }
  done
  [ -n "$pick" ] || { echo "setup.sh: this Debian has no package named ${entry//|/ or }" >&2; exit 1; }
  chosen+=("$pick")
done
echo "Installing: ${chosen[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${chosen[@]}"
