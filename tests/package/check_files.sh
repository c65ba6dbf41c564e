#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the files the package installs, under ROOT (a package unpacked into
# a folder, or / where it is installed):
#
#   check_files.sh ROOT ID RELEASE HOMEPAGE
#
# (RELEASE: the newest release of the release notes, NEWS.md)
# the icons' sizes; the desktop entry and the AppStream metadata (named ID)
# against each other and through their validators; the copyright file in
# Debian's machine-readable format; the manual pages through man's warnings.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 ROOT ID RELEASE HOMEPAGE" >&2
  exit 2
fi
root=${1%/}
id=$2
version=$3
homepage=$4
# fail, which shows the logs of $tmp; this script removes its folder itself.
run_name=package-files harness_functions_only=1
# shellcheck source=../e2e/harness.sh
source "$(dirname "$0")/../e2e/harness.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-files.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

for size in 16 24 32 48 64 128 256; do
  [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon has another size"
done
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
# The X class of the window is the executable's name.
grep -qx "StartupWMClass=pennalo" "$desktop" || fail "StartupWMClass is not pennalo"
# The program opens no file, so it must not be offered for any.
grep -q '^MimeType=' "$desktop" && fail "the desktop entry claims file types"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's <id> is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
[ "$(grep -o -m 1 '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
  fail "the metadata's newest release is not $version"
grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  fail "the metadata's home page is not the package's Homepage $homepage"

# The copyright file in Debian's machine-readable format (copyright-format 1.0),
# read strictly by python3-debian: every Files paragraph's licence has its
# text, the program is GPL-3.0-or-later and the metadata CC0, the upstream
# source is the package's Homepage and the contact the metadata's bug tracker.
bugs=$(sed -n 's:.*<url type="bugtracker">\(.*\)</url>.*:\1:p' "$metainfo")
/usr/bin/python3 - "$root/usr/share/doc/pennalo/copyright" "$homepage" "$bugs" >"$tmp/copyright.log" 2>&1 <<'PY' ||
import sys
from debian import copyright

path, homepage, bugs = sys.argv[1:]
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
if not bugs or f"<{bugs}>" not in (header.upstream_contact or [""])[0]:
    problems.append(f"Upstream-Contact is {header.upstream_contact}, the metadata's bug tracker {bugs}")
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
echo "files: copyright file: machine-readable (copyright-format 1.0), GPL-3.0-or-later, metadata CC0-1.0"

desktop-file-validate "$desktop" >"$tmp/desktop-file-validate.log" 2>&1 || fail "desktop-file-validate failed"
[ ! -s "$tmp/desktop-file-validate.log" ] || fail "desktop-file-validate reported something"
echo "files: desktop-file-validate: nothing to report"

# Pedantic: nothing but the id's upper-case letters (the id is the desktop
# entry's name, which keeps them). AppStream before 1.0 (Debian 12) does not
# know the <developer> block that 1.0 puts in place of <developer_name>.
appstreamcli validate --pedantic --no-net --explain "$metainfo" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli validate failed"
allowed="cid-contains-uppercase-letter"
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p' | head -n 1)
dpkg --compare-versions "$appstream_version" lt 1.0 && allowed+="|unknown-tag developer"
unexpected=$(grep -E '^[EWIP]: ' "$tmp/appstream.log" | grep -Ev ": ($allowed)( |\$)" || true)
[ -z "$unexpected" ] || fail "appstreamcli validate --pedantic reports: $unexpected"
echo "files: appstreamcli $appstream_version validate --pedantic:" \
  "$(grep -E '^[EWIP]: ' "$tmp/appstream.log" | sed 's/^[EWIP]: [^ ]* //' | tr '\n' ';')"

for page in pennalo pennalo-replay; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" \
    >"$tmp/$page.txt" 2>"$tmp/man-$page.log" || fail "man cannot show $page(1)"
  [ ! -s "$tmp/man-$page.log" ] || fail "man warns about $page(1)"
  for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' FILES EXAMPLE 'REPORTING BUGS' COPYRIGHT; do
    grep -q "^$section" "$tmp/$page.txt" || fail "$page(1) has no $section section"
  done
done
echo "files: manual pages shown without warnings"
