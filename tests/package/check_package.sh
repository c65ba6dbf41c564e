#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian packages written by scripts/package.sh (the binary package
# DEB and, beside it, the debugging symbols, the source package and the
# .changes file naming them all) and what `cmake --install` installs:
#
#   check_package.sh DEB BUILD_DIR
#
# 1. The binary package: its file list, its relations (the libraries computed,
#    with versions), both programs hardened as Debian's flags ask, their
#    debugging symbols in the -dbgsym package, and lintian -I --pedantic on the
#    source and binary packages: nothing but the tags allowed below.
# 2. Its files, unpacked into a temporary folder (tests/package/check_files.sh).
# 3. The unpacked usr/bin/pennalo run once on a private Xvfb
#    (tests/package/window.sh).
# 4. `cmake --install BUILD_DIR --prefix TMP`: the same files, man pages not
#    compressed and no Debian documentation.
# 5. Only with PENNALO_SYSTEM_INSTALL=1, as root, where Pennalo is not
#    installed (the other-release stage's own tree sets it; the test command
#    never installs the package on its own machine): `apt-get install` of the
#    package, its autopkgtest suite (debian/tests) run against the installed
#    programs, `apt-get purge`, and nothing of it left behind.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 DEB BUILD_DIR" >&2
  exit 2
fi
deb=$(realpath "$1")
build=$(realpath "$2")
source_dir=$(realpath "$(dirname "$0")/../..")
close_helper=$build/tests/e2e/e2e_close_window
# The package's version is the project's (VERSION) with the Debian revision of
# debian/changelog, as the package's own changelog says it.
upstream=$(cat "$source_dir/VERSION")
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
dist=$(dirname "$deb")
changes=$dist/pennalo_${version}_$arch.changes
dbgsym=$dist/pennalo-dbgsym_${version}_$arch.deb

run_name=package-check
keep=""
installed=""
# A failed check must not leave the package installed.
undo_on_exit() {
  if [ -n "$installed" ]; then
    apt-get purge -y -q -o DPkg::Lock::Timeout=120 pennalo >/dev/null 2>&1 || echo "package: could not purge pennalo" >&2
  fi
}
# shellcheck source=../e2e/harness.sh
source "$(dirname "$0")/../e2e/harness.sh"

# 1. The binary package
for f in "$changes" "$dbgsym" "$dist/pennalo_$version.dsc" "$dist/pennalo_$upstream.orig.tar.gz" \
  "$dist/pennalo_$version.debian.tar.xz"; do
  [ -s "$f" ] || fail "$(basename "$f") is not beside $(basename "$deb")"
done
dpkg-deb --info "$deb" >"$tmp/info.txt"
field() { sed -n "s/^ $1: //p" "$tmp/info.txt"; }
[ "$(field Package)" = pennalo ] || fail "package name is '$(field Package)'"
[ "${version%-*}" = "$upstream" ] ||
  fail "package version '$version' (debian/changelog), the project's is '$upstream' (VERSION)"
depends=$(field Depends)
recommends=$(field Recommends)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
echo "package: Depends: $depends"
echo "package: Recommends: $recommends"
# Debian 13 renamed some libraries for its 64-bit time_t (libqt6core6t64).
for needed in 'libc6 \(>= ' 'libstdc\+\+6 \(>= ' 'libqt6core6(t64)? \(>= ' 'libqt6gui6(t64)? \(>= ' \
  'libqt6widgets6(t64)? \(>= ' 'fonts-dejavu-core' 'qt6-qpa-plugins'; do
  [[ "$depends" =~ (^|, )$needed ]] || fail "Depends lacks '$needed' (dpkg-shlibdeps computes the libraries)"
done
[ "$recommends" = "qt6-wayland, qt6-translations-l10n" ] ||
  fail "Recommends is '$recommends', not Qt's Wayland platform and Qt's translations"

desktop=$(dpkg-deb -c "$deb" | sed -n 's:.* \./usr/share/applications/\(.*\)\.desktop$:\1:p')
id=$desktop
[[ "$id" =~ ^[a-z]+(\.[A-Za-z0-9_]+){2,}$ ]] || fail "no desktop entry named by a reverse-DNS id (found '$desktop')"
expected_files() {
  printf '%s\n' usr/bin/pennalo usr/bin/pennalo-replay \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man1/pennalo.1.gz usr/share/man/man1/pennalo-replay.1.gz \
    usr/share/doc/pennalo/copyright usr/share/doc/pennalo/changelog.gz usr/share/doc/pennalo/changelog.Debian.gz
  for size in 16 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
}
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's:^\./::' | sort >"$tmp/files.txt"
expected_files | sort >"$tmp/expected.txt"
diff -u "$tmp/expected.txt" "$tmp/files.txt" >&2 || fail "the package's files differ from the list above (- expected, + found)"
echo "package: id $id, $(wc -l <"$tmp/files.txt") files as expected"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$dbgsym" "$tmp/dbgsym"
# Debian's hardening flags (hardening=+all), as readelf shows them: a
# position-independent executable, bound at start (BIND_NOW) with a read-only
# relocation table, the stack protector and the fortified C library calls;
# and each program's symbols in the -dbgsym package under its build id.
for program in pennalo pennalo-replay; do
  binary=$root/usr/bin/$program
  readelf -h "$binary" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
  readelf -d "$binary" | grep -Eq '\(BIND_NOW\)|\(FLAGS(_1)?\).* NOW' || fail "$program is not bound at start (bindnow)"
  readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program has no read-only relocations (relro)"
  readelf --dyn-syms -W "$binary" >"$tmp/symbols.txt"
  grep -q ' __stack_chk_fail' "$tmp/symbols.txt" || fail "$program has no stack protector"
  grep -Eq ' __[a-z_]+_chk(@| )' "$tmp/symbols.txt" || fail "$program calls no fortified function"
  readelf -S "$binary" | grep -q '\.debug_' && fail "$program is not stripped"
  build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
  [ -s "$tmp/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] ||
    fail "the -dbgsym package has no symbols for $program (build id $build_id)"
done
echo "package: both programs PIE, bindnow, relro, stack protector, fortified calls; symbols in $(basename "$dbgsym")"

# Lintian on the source package, the binary packages and the upload, every
# level shown. Allowed, and only where it arises:
# - newer-standards-version (Debian 12): debian/control states the current
#   Standards-Version (4.7.2), which Debian 12's lintian, made before it,
#   does not know yet; Debian 13's knows it and says nothing.
lintian --display-info --pedantic "$changes" >"$tmp/lintian.log" 2>&1 || fail "lintian failed"
allowed="pennalo source: newer-standards-version "
unexpected=$(grep -E '^[EWIPO]: ' "$tmp/lintian.log" | grep -Ev "^W: $allowed" || true)
[ -z "$unexpected" ] || fail "lintian -I --pedantic reports: $unexpected"
echo "package: lintian -I --pedantic on $(basename "$changes"): $(grep -cE '^[EWIPO]: ' "$tmp/lintian.log" || true) tags" \
  "$(grep -E '^[EWIPO]: ' "$tmp/lintian.log" | tr '\n' ';')"

# 2. Its files
# The metadata names the releases of NEWS.md, newest first; a release's own
# version is the newest.
newest=$(sed -n 's/^## \([0-9][0-9.]*\) ([0-9-]*)$/\1/p' "$source_dir/NEWS.md" | head -n 1)
[[ "$upstream" == *~dev ]] || [ "$newest" = "$upstream" ] ||
  fail "version $upstream is not the newest release of NEWS.md ($newest)"
bash "$source_dir/tests/package/check_files.sh" "$root" "$id" "$newest" "$(field Homepage)" | sed 's/^files:/package:/'

# 3. The unpacked layout on a private X server
bash "$source_dir/tests/package/window.sh" "$root/usr/bin/pennalo" "$close_helper" | sed 's/^window:/package:/'

# 4. cmake --install
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
(cd "$tmp/prefix" && find . -type f | sed 's:^\./::' | sort) >"$tmp/installed.txt"
grep -v '^usr/share/doc/' "$tmp/expected.txt" | sed 's:^usr/::; s:\.gz$::' | sort >"$tmp/expected-install.txt"
diff -u "$tmp/expected-install.txt" "$tmp/installed.txt" >&2 || fail "cmake --install installs other files (- expected, + found)"
echo "package: cmake --install: $(wc -l <"$tmp/installed.txt") files as expected"

# 5. Installed, tested as installed, removed
if [ "${PENNALO_SYSTEM_INSTALL:-0}" != 1 ]; then
  echo "package: not installed on this machine (PENNALO_SYSTEM_INSTALL=1 asks for it; the other-release stage does it in its tree)"
  exit 0
fi
[ "$(id -u)" = 0 ] || fail "installing the package needs root"
if dpkg-query -W -f='${Status}' pennalo 2>/dev/null | grep -q ' installed$' || [ -e /usr/bin/pennalo ]; then
  fail "Pennalo is installed here already; the check installs and removes it itself"
fi
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" \
  >"$tmp/apt.log" 2>&1 || fail "apt-get install of the package failed"
dpkg -L pennalo | sort >"$tmp/owned.txt"
[ "$(command -v pennalo)" = /usr/bin/pennalo ] || fail "pennalo is not found on PATH"
# The suite's test dependencies are installed by the test command's set-up, so
# that it runs without a network.
# Any status but 0 (a test failed, was skipped, or none ran) fails the check.
autopkgtest --no-built-binaries --summary-file "$tmp/autopkgtest-summary.txt" --output-dir "$tmp/autopkgtest" \
  "$source_dir" -- null >"$tmp/autopkgtest.log" 2>&1 || fail "autopkgtest of the installed package failed"
sed 's/^/package: autopkgtest: /' "$tmp/autopkgtest-summary.txt"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=120 pennalo >"$tmp/apt.log" 2>&1 ||
  fail "apt-get purge pennalo failed"
installed=""
dpkg-query -W -f='${Status}' pennalo 2>/dev/null | grep -q ' installed$' && fail "pennalo is still installed"
left=""
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ] || { [ -d "$path" ] && [[ "$path" == *pennalo* ]]; }; then
    left+=" $path"
  fi
done <"$tmp/owned.txt"
left+=$(find /usr/bin /usr/share /etc /var/lib/dpkg/info \( -name "*pennalo*" -o -name "$id*" \) 2>/dev/null |
  sed 's/^/ /' | tr -d '\n')
[ -z "$left" ] || fail "left behind after the purge:$left"
echo "package: apt-get install, autopkgtest, apt-get purge: nothing left behind"
