#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source tree says its copyright and licence (REUSE).
#   tests/reuse_lint.sh SOURCE_DIR
# In a git checkout reuse lints what git tracks; in a plain copy of the files
# (the Debian 13 stage's), it lints a copy without the build folders, which
# it could not tell from the sources.
set -euo pipefail
src=$1
command -v reuse >/dev/null || { echo "reuse is missing (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
if command -v git >/dev/null && git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  exec reuse --root "$src" lint
fi
copy=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-reuse.XXXXXX")
trap 'rm -rf "$copy"' EXIT
# The top folder's entries named one by one: a stage that makes its build
# folder meanwhile (the Windows one beside the suites) changes the top folder,
# which tar would report as changed as it read it.
shopt -s dotglob nullglob
entries=()
for entry in "$src"/*; do
  case ${entry##*/} in build* | dist) ;; *) entries+=("${entry##*/}") ;; esac
done
tar -C "$src" -cf - "${entries[@]}" | tar -C "$copy" -xf -
reuse --root "$copy" lint
