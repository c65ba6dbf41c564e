# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that run the README's commands as they stand there.
# readme_block TEXT prints the lines of the first fenced block after the first
# line of README.md holding TEXT; it fails when there is none.
readme_block() {
  local readme
  readme=$(dirname "${BASH_SOURCE[0]}")/../../README.md
  awk -v text="$1" '
    !found && index($0, text) { found = 1; next }
    found && /^```/ { if (inside) { done = 1; exit } inside = 1; next }
    inside { print }
    END { exit !done }' "$readme"
}
