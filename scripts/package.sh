#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Release build in build/ and writes dist/pennalo_<version>_<arch>.deb
# from what `cmake --install` puts under /usr, with the dependencies on shared
# libraries computed by dpkg-shlibdeps. Prints the package's path.
#
# No maintainer scripts: the caches of the desktop (menu entries, the icon
# theme, the manual pages) are refreshed by dpkg triggers of the packages that
# own them.
set -euo pipefail
cd "$(dirname "$0")/.."

maintainer="Pennalo developers <pennalo@users.noreply.github.com>"
# Not found by dpkg-shlibdeps: the window's font, which the window's designed
# size is measured with, Qt's Wayland platform, which Qt loads at run time, and
# Qt's own translations, which it reads at start.
extra_depends=(fonts-dejavu-core qt6-wayland qt6-translations-l10n)

# The test command's build folder; a sanitizer build is never packaged.
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DPENNALO_SANITIZE=OFF >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
changelog_version=$(sed -n '1s/^pennalo (\([^)]*\)).*/\1/p' data/deb/changelog)
if [ "$changelog_version" != "$version" ]; then
  echo "package.sh: data/deb/changelog starts at $changelog_version, the project is at $version" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
homepage=$(sed -n 's:.*<url type="homepage">\(.*\)</url>.*:\1:p' build/data/*.metainfo.xml)

work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Laid out as dpkg-shlibdeps expects a package being built.
root=$work/src/debian/pennalo

DESTDIR=$root cmake --install build --prefix /usr >/dev/null
# As Debian's own packages are stripped: no symbols, no compiler notes.
strip --remove-section=.comment --remove-section=.note "$root"/usr/bin/*
gzip -9n "$root"/usr/share/man/man1/*.1
doc=$root/usr/share/doc/pennalo
install -d "$doc"
install -m 644 build/data/copyright "$doc/copyright"
gzip -9n -c data/deb/changelog >"$doc/changelog.gz"
find "$root" -type d -exec chmod 755 {} +

# dpkg-shlibdeps wants a source package's control file and the package's own DEBIAN folder.
mkdir -p "$root/DEBIAN"
printf 'Source: pennalo\n\nPackage: pennalo\nArchitecture: any\n' >"$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O -edebian/pennalo/usr/bin/pennalo -edebian/pennalo/usr/bin/pennalo-replay |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
depends=$shlibs
for d in "${extra_depends[@]}"; do depends+=", $d"; done

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<CONTROL
Package: pennalo
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $depends
Section: graphics
Priority: optional
Homepage: $homepage
Description: small drawing program with an Italian interface
 Pennalo draws lines ("Linea"), ellipses ("Cerchio") and rectangles
 ("Rettangolo") on a black picture of 609 x 369 pixels, in five pen colours
 and widths from 1 to 4 pixels, and saves the picture as a 32-bit BMP file.
 .
 The package also holds pennalo-replay, which runs the same drawing from a
 script, without a window.
CONTROL

# The same sources give the same package: every time stamp is the last commit's.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
find "$root" -exec touch -h -d "@$epoch" {} +

mkdir -p dist
rm -f dist/pennalo_*.deb
deb=dist/pennalo_${version}_${arch}.deb
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
