# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that pack Pennalo's sources. Every tarball holds one
# folder, entries sorted by name, owned by root, files 0644 or 0755, dated by
# the last commit (SOURCE_DATE_EPOCH when set), compressed without a name or
# time of its own: the same files give the same bytes.

# The time the sources are dated with.
source_epoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  else
    git log -1 --format=%ct 2>/dev/null || date +%s
  fi
}

# working_tree_tarball PREFIX: the .tar.gz, on standard output, of the files
# git knows of (tracked, or new and not ignored) as they are in the working
# tree, under the folder PREFIX; without git, every file but the build folders.
# As in a release's tarball (git archive, .gitattributes), debian/ is left
# out: the Debian source package carries it in a tarball of its own.
working_tree_tarball() {
  local prefix=$1
  {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
      git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done
    else
      find . \( -path './build*' -o -path ./dist -o -path './obj-*' -o -path ./.git \) -prune -o \
        \( -type f -o -type l \) -printf '%P\0'
    fi
  } | grep -zv '^debian/' | LC_ALL=C sort -z | tar --null -T - --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
        --mode='u+rw,go=u-w' --mtime="@$(source_epoch)" --transform="flags=r;s,^,$prefix/," -cf - |
    gzip -n -9
}

# copy_debian DIR: the Debian packaging (debian/, the files git knows of as
# they are in the working tree; without git, all of it) into DIR/debian,
# dated as the tarball is: dpkg-source and dpkg-deb keep the times of files
# older than SOURCE_DATE_EPOCH, which would differ from one checkout to another.
copy_debian() {
  local dir=$1
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard debian |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
      tar --null -T - -cf - | tar -C "$dir" -xf -
  else
    cp -a debian "$dir/"
  fi
  find "$dir/debian" -exec touch -h -d "@$(source_epoch)" {} +
}
