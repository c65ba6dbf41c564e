#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package written by scripts/package.sh and what
# `cmake --install` installs:
#
#   check_package.sh DEB BUILD_DIR
#
# 1. The package: its file list, its dependencies (computed, with versions),
#    the desktop entry and the AppStream metadata through their validators, the
#    manual pages through man's warnings, and lintian (no error, no warning).
# 2. The package's layout, extracted into a temporary folder, run once on a
#    private Xvfb: the window "Pennalo" opens at its designed size with the
#    32x32 window icon, its X class is the application title "pennalo" (which
#    comes from the executable's name), and after a window manager's close
#    request the program ends with status 0.
# 3. `cmake --install BUILD_DIR --prefix TMP`: the same files, man pages not
#    compressed and no Debian documentation.
# 4. Only as root, on a machine where Pennalo is not installed (CI), and unless
#    PENNALO_SYSTEM_INSTALL=0: `apt-get install` of the package, `pennalo`
#    started from PATH as in 2, `apt-get purge`, and nothing of it left behind.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 DEB BUILD_DIR" >&2
  exit 2
fi
deb=$(realpath "$1")
build=$(realpath "$2")
close_helper=$build/tests/e2e/e2e_close_window
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

run_name=package-check
keep=""
installed=""
# A failed check must not leave the package installed on the system.
undo_on_exit() {
  if [ -n "$installed" ]; then
    apt-get purge -y -q -o DPkg::Lock::Timeout=120 pennalo >/dev/null 2>&1 || echo "package: could not purge pennalo" >&2
  fi
}
# shellcheck source=../e2e/harness.sh
source "$(dirname "$0")/../e2e/harness.sh"

# 1. The package's contents
dpkg-deb --info "$deb" >"$tmp/info.txt"
field() { sed -n "s/^ $1: //p" "$tmp/info.txt"; }
[ "$(field Package)" = pennalo ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)', the project's is '$version'"
depends=$(field Depends)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
echo "package: Depends: $depends"
# Debian 13 renamed some libraries for its 64-bit time_t (libqt6core6t64).
for needed in 'libc6 \(>= ' 'libstdc\+\+6 \(>= ' 'libqt6core6(t64)? \(>= ' 'libqt6gui6(t64)? \(>= ' \
  'libqt6widgets6(t64)? \(>= ' 'fonts-dejavu-core' 'qt6-wayland' 'qt6-translations-l10n'; do
  [[ "$depends" =~ (^|, )$needed ]] || fail "Depends lacks '$needed' (dpkg-shlibdeps computes the libraries)"
done

desktop=$(dpkg-deb -c "$deb" | sed -n 's:.* \./usr/share/applications/\(.*\)\.desktop$:\1:p')
id=$desktop
[[ "$id" =~ ^[a-z]+(\.[A-Za-z0-9_]+){2,}$ ]] || fail "no desktop entry named by a reverse-DNS id (found '$desktop')"
expected_files() {
  printf '%s\n' usr/bin/pennalo usr/bin/pennalo-replay \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man1/pennalo.1.gz usr/share/man/man1/pennalo-replay.1.gz \
    usr/share/doc/pennalo/copyright usr/share/doc/pennalo/changelog.gz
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
for size in 16 24 32 48 64 128 256; do
  [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon has another size"
done
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's Icon is not $id"
# The program opens no file, so it must not be offered for any.
grep -q '^MimeType=' "$root/usr/share/applications/$id.desktop" && fail "the desktop entry claims file types"
grep -q "<id>$id</id>" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metadata's <id> is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version"

# The copyright file in Debian's machine-readable format (copyright-format 1.0),
# read strictly by python3-debian (which reuse brings): every Files paragraph's
# licence has its text, the program is GPL-3.0-or-later and the metadata CC0,
# and the upstream source is the package's Homepage.
copyright_file=$root/usr/share/doc/pennalo/copyright
grep -n '@[A-Z_]*@' "$copyright_file" >&2 && fail "the copyright file holds a name CMake did not fill in"
/usr/bin/python3 - "$copyright_file" "$(field Homepage)" "$id" >"$tmp/copyright.log" 2>&1 <<'PY' ||
import sys
from debian import copyright

path, homepage, app_id = sys.argv[1:]
with open(path, encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)
header = c.header
problems = []
if header.format != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    problems.append(f"Format is {header.format}")
if header.upstream_name != "Pennalo":
    problems.append(f"Upstream-Name is {header.upstream_name}")
if header.source != homepage:
    problems.append(f"Source is {header.source}, the package's Homepage {homepage}")
texts = {p.license.synopsis for p in c.all_license_paragraphs() if p.license.text}
for p in c.all_files_paragraphs():
    if not p.copyright:
        problems.append(f"Files {' '.join(p.files)} has no Copyright")
    if not p.license.text and p.license.synopsis not in texts:
        problems.append(f"no text for the licence {p.license.synopsis}")
expected = {"tools/main.cpp": "GPL-3.0-or-later", "scripts/setup.sh": "GPL-3.0-or-later",
            "data/pennalo.metainfo.xml.in": "CC0-1.0"}
for file, licence in expected.items():
    found = c.find_files_paragraph(file)
    if found is None or found.license.synopsis != licence:
        problems.append(f"{file} is not under {licence}")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
PY
  fail "the copyright file is not in Debian's machine-readable format, or says something else"
echo "package: copyright file: machine-readable (copyright-format 1.0), GPL-3.0-or-later, metadata CC0-1.0"

desktop-file-validate "$root/usr/share/applications/$id.desktop" >"$tmp/desktop-file-validate.log" 2>&1 ||
  fail "desktop-file-validate failed"
[ ! -s "$tmp/desktop-file-validate.log" ] || fail "desktop-file-validate reported something"
echo "package: desktop-file-validate: nothing to report"

# Pedantic: nothing but the id's upper-case letters (the id is the desktop
# entry's name, which keeps them). AppStream before 1.0 (Debian 12) does not
# know the <developer> block that 1.0 puts in place of <developer_name>.
appstreamcli validate --pedantic --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli validate failed"
allowed="cid-contains-uppercase-letter"
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p' | head -n 1)
dpkg --compare-versions "$appstream_version" lt 1.0 && allowed+="|unknown-tag developer"
unexpected=$(grep -E '^[EWIP]: ' "$tmp/appstream.log" | grep -Ev ": ($allowed)( |\$)" || true)
[ -z "$unexpected" ] || fail "appstreamcli validate --pedantic reports: $unexpected"
echo "package: appstreamcli $appstream_version validate --pedantic: $(grep -E '^[EWIP]: ' "$tmp/appstream.log" | sed 's/^[EWIP]: [^ ]* //' | tr '\n' ';')"

for page in pennalo pennalo-replay; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" \
    >"$tmp/$page.txt" 2>"$tmp/man-$page.log" || fail "man cannot show $page(1)"
  [ ! -s "$tmp/man-$page.log" ] || fail "man warns about $page(1)"
  for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' FILES EXAMPLE 'REPORTING BUGS' COPYRIGHT; do
    grep -q "^$section" "$tmp/$page.txt" || fail "$page(1) has no $section section"
  done
done
echo "package: manual pages shown without warnings"

lintian --fail-on error,warning --display-info --pedantic "$deb" >"$tmp/lintian.log" 2>&1 ||
  fail "lintian reports an error or a warning"
echo "package: lintian: no error, no warning; information and pedantic tags:"
grep '^[IP]:' "$tmp/lintian.log" | sed 's/^/  /' || echo "  none"

# 2. The extracted layout on a private X server
start_xvfb 1280x1024x24
private_session
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -p "$tmp/work"

# Runs the program as the given command, checks its window and closes it.
run_window() {
  local what=$1
  shift
  (cd "$tmp/work" && exec "$@") >"$tmp/pennalo.log" 2>&1 &
  local app_pid=$!
  stop_on_exit "$app_pid"
  local wid=""
  await_pennalo_window "$app_pid" 60 "$what" || fail "$what: no window named Pennalo"
  local size class
  size=$(xwininfo -id "$wid" | sed -n 's/^ *Width: *\([0-9]*\)/\1/p; s/^ *Height: *\([0-9]*\)/x\1/p' | tr -d '\n')
  [ "$size" = 646x473 ] || fail "$what: client area $size, expected 646x473"
  class=$(xprop -id "$wid" -notype WM_CLASS)
  [ "$class" = 'WM_CLASS = "pennalo", "pennalo"' ] ||
    fail "$what: $class; expected the title \"pennalo\" as the class, matching StartupWMClass"
  # The icon may follow the window's mapping by a moment on a busy machine.
  has_icon() { xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
  wait_until 10 has_icon || fail "$what: the window has no 32x32 icon"
  "$close_helper" "$wid" || fail "$what: could not ask the window to close"
  app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_until 30 app_gone || fail "$what did not end after its window was closed"
  local status=0
  wait "$app_pid" || status=$?
  forget_process "$app_pid"
  [ "$status" = 0 ] || fail "$what ended with status $status"
  echo "package: $what: window Pennalo 646x473, class \"pennalo\" (the title), closed, status 0"
}
grep -qx "StartupWMClass=pennalo" "$root/usr/share/applications/$id.desktop" || fail "StartupWMClass is not pennalo"
run_window "the extracted usr/bin/pennalo" "$root/usr/bin/pennalo"

# 3. cmake --install
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
(cd "$tmp/prefix" && find . -type f | sed 's:^\./::' | sort) >"$tmp/installed.txt"
grep -v '^usr/share/doc/' "$tmp/expected.txt" | sed 's:^usr/::; s:\.gz$::' | sort >"$tmp/expected-install.txt"
diff -u "$tmp/expected-install.txt" "$tmp/installed.txt" >&2 || fail "cmake --install installs other files (- expected, + found)"
echo "package: cmake --install: $(wc -l <"$tmp/installed.txt") files as expected"

# 4. Installed on this system, started from PATH, removed
if [ "$(id -u)" -ne 0 ] || [ "${PENNALO_SYSTEM_INSTALL:-1}" = 0 ]; then
  echo "package: system install skipped (not root, or PENNALO_SYSTEM_INSTALL=0)"
  exit 0
fi
if dpkg-query -W -f='${Status}' pennalo 2>/dev/null | grep -q ' installed$' || [ -e /usr/bin/pennalo ]; then
  echo "package: system install skipped: Pennalo is already installed here"
  exit 0
fi
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" >"$tmp/apt.log" 2>&1 ||
  fail "apt-get install of the package failed"
dpkg -L pennalo | sort >"$tmp/owned.txt"
[ "$(command -v pennalo)" = /usr/bin/pennalo ] || fail "pennalo is not found on PATH"
run_window "pennalo from PATH" env -u LD_LIBRARY_PATH pennalo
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
echo "package: apt-get install, pennalo from PATH, apt-get purge: nothing left behind"
