#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# check_pe.sh OBJDUMP PROGRAM.exe...: each program is a 64-bit Windows program
# with ASLR (high-entropy, movable base) and DEP, with a version resource and
# a manifest, that imports from no DLL but Windows' own, so that it runs from
# a folder without any other file.
set -uo pipefail
objdump=$1
shift
system='^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|ole32|oleaut32|uxtheme|advapi32|shlwapi|msvcrt|ntdll|dwmapi|shcore|imm32|version|ws2_32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'
failures=0
for program in "$@"; do
  headers=$("$objdump" -p "$program") || { echo "FAIL $program: unreadable"; failures=$((failures + 1)); continue; }
  name=$(basename "$program")
  grep -q '^Magic.*(PE32+)' <<<"$headers" || { echo "FAIL $name: not a 64-bit program"; failures=$((failures + 1)); }
  for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$headers" || { echo "FAIL $name: no $flag"; failures=$((failures + 1)); }
  done
  # A movable base needs the relocations kept.
  "$objdump" -h "$program" | grep -q ' \.reloc ' || { echo "FAIL $name: no relocations"; failures=$((failures + 1)); }
  # A version resource (RT_VERSION, 16) for its properties and Settings, and
  # a manifest (RT_MANIFEST, 24) for what Windows gives it.
  types=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers" | sed -n 's/^0[0-9a-f]\{2\}   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p')
  for type in 10:version 18:manifest; do
    grep -qx "${type%%:*}" <<<"$types" || { echo "FAIL $name: no ${type#*:} resource"; failures=$((failures + 1)); }
  done
  while read -r dll; do
    if grep -qiE "$system" <<<"$dll"; then
      echo "ok   $name imports $dll"
    else
      echo "FAIL $name imports $dll, which Windows does not have"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
done
exit $((failures > 0))
