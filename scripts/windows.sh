#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, built and packed on Debian: installs what is missing,
# cross-builds into build-windows/ (further arguments go to cmake), and writes
#   dist/pennalo-<version>-windows-x86_64.zip   the programs, the licence, the notices of the
#                                               runtime linked in, a short text, the empty img folder
#   dist/pennalo-<version>-setup.exe            the per-user installer (NSIS)
# SOURCE_DATE_EPOCH (by default the last commit's time) dates the zip's entries.
# windows.sh --setup only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Their own list, not setup.sh's: none of them is needed for the Linux program
# or its Debian package. The cross compiler of the posix thread model (the
# win32 model lacks std::thread, which GoogleTest needs), GoogleTest's sources,
# wine and an X server to run the tests, NSIS for the installer, zip, Python
# and rsvg-convert for the icon file, xdotool to drive the window, wine's own fonts (among them
# the window's MS Sans Serif), a window manager and the X tools for the
# window's test; the locales' sources, from which the installer's test makes
# the Italian and English systems it shows its pages in.
windows_packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  googletest
  wine wine64 fonts-wine
  xvfb xauth xdotool openbox x11-utils x11-xserver-utils imagemagick
  nsis locales
  zip
  python3 librsvg2-bin
)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for name in "${windows_packages[@]}"; do installed "$name" || missing+=("$name"); done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --setup ] && exit 0

build=build-windows
# A new folder gets Ninja and the cross toolchain; one configured before keeps them.
new=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
[ -f "$build/CMakeCache.txt" ] && new=()
cmake -S . -B "$build" "${new[@]}" "$@" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# The version as VERSION writes it ("1.1~dev" between releases) names the
# files; Windows' version resources take four numbers.
version=$(cat VERSION)
file_version=$(echo "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt").0.0.0" | cut -d. -f1-4)
homepage=$(sed -n 's/^set(PENNALO_REPOSITORY \(.*\))$/https:\/\/github.com\/\1/p' CMakeLists.txt)
window=$(find "$build" -maxdepth 2 -name pennalo.exe | head -n 1)
icon=$(find "$build" -maxdepth 2 -name pennalo.ico | head -n 1)

# The files as the user gets them, text files with Windows line ends.
stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage/pennalo-$version" dist
files=(pennalo-replay.exe LICENSE.txt LEGGIMI.txt THIRD-PARTY-NOTICES.txt)
cp "$build/pennalo-replay.exe" "$stage/pennalo-$version/"
if [ -n "$window" ]; then
  cp "$window" "$stage/pennalo-$version/"
  files=(pennalo.exe "${files[@]}")
else
  echo "windows.sh: no pennalo.exe in $build: the packages hold pennalo-replay.exe alone" >&2
fi
sed 's/$/\r/' LICENSE >"$stage/pennalo-$version/LICENSE.txt"
sed 's/$/\r/' data/windows/LEGGIMI.txt >"$stage/pennalo-$version/LEGGIMI.txt"
sed 's/$/\r/' data/windows/THIRD-PARTY-NOTICES.txt >"$stage/pennalo-$version/THIRD-PARTY-NOTICES.txt"

# The zip: one folder, entries sorted, dated SOURCE_DATE_EPOCH, no Unix owners.
# Its empty img folder, beside the program, is where the program saves; the
# installer has none (its Start menu entry saves into Pictures\img).
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}
zip=dist/pennalo-$version-windows-x86_64.zip
rm -f "$zip"
mkdir "$stage/pennalo-$version/img"
find "$stage/pennalo-$version" -exec touch -h -d "@$epoch" {} +
(cd "$stage" && printf '%s\n' "pennalo-$version/" "pennalo-$version/img/" "${files[@]/#/pennalo-$version/}" | LC_ALL=C sort |
  TZ=UTC zip -X -q -@ "../../$zip")

# The installer.
setup=dist/pennalo-$version-setup.exe
defines=(-DVERSION="$version" -DFILE_VERSION="$file_version" -DSTAGE="$PWD/$stage/pennalo-$version" -DOUTFILE="$PWD/$setup" -DHOMEPAGE="$homepage")
[ -n "$window" ] && defines+=(-DWINDOW=1)
[ -n "$icon" ] && defines+=(-DICON="$PWD/$icon")
makensis -V2 -INPUTCHARSET UTF8 "${defines[@]}" data/windows/pennalo.nsi
# The files' sizes change with every build: printed here, not written down.
echo "windows.sh: $zip: $(stat -c %s "$zip") bytes, $setup: $(stat -c %s "$setup") bytes" >&2
echo "$zip"
echo "$setup"
