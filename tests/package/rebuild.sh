#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages once more from the same sources, in another folder and
# at another time, and compares them with those beside DEB byte for byte:
#
#   rebuild.sh DEB
#
# the binary package, its debugging symbols and the source package (.dsc and
# .tar.xz). The build takes DEB_BUILD_OPTIONS as given: the test command
# builds the first time with the suites and now with nocheck, which must
# change nothing in the packages either. The .buildinfo and .changes files
# record each build's own environment and are not compared.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ $# -ne 1 ]; then
  echo "usage: $0 DEB" >&2
  exit 2
fi
first=$(dirname "$(realpath "$1")")
again=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-rebuild.XXXXXX")
trap 'rm -rf "$again"' EXIT
PENNALO_PACKAGE_DIR=$again bash scripts/package.sh >/dev/null 2>"$again/build.log" ||
  { tail -n 40 "$again/build.log" >&2; echo "FAIL: the second package build failed" >&2; exit 1; }

deb=$(basename "$1")
version=$(dpkg-deb -f "$1" Version)
arch=$(dpkg-deb -f "$1" Architecture)
for name in "$deb" "pennalo-dbgsym_${version}_$arch.deb" "pennalo_$version.dsc" "pennalo_$version.tar.xz"; do
  for f in "$first/$name" "$again/$name"; do
    [ -s "$f" ] || { echo "FAIL: no $f" >&2; exit 1; }
  done
  cmp -s "$first/$name" "$again/$name" && continue
  echo "FAIL: $name differs between two builds of the same sources" >&2
  if [[ "$name" == *.deb ]]; then
    mkdir -p "$again/a" "$again/b"
    dpkg-deb -x "$first/$name" "$again/a"
    dpkg-deb -x "$again/$name" "$again/b"
    diff -r "$again/a" "$again/b" >&2 || true
    diff <(dpkg-deb -c "$first/$name") <(dpkg-deb -c "$again/$name") >&2 || true
  fi
  exit 1
done
echo "package: built twice, the same byte for byte: $deb, pennalo-dbgsym_${version}_$arch.deb," \
  "pennalo_$version.dsc, pennalo_$version.tar.xz"
