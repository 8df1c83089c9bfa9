#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then starts the program from its folder, which holds the
# delivered settings file Kvel_ini.txt.
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$project_dir/scripts/setup.sh"

program_dir="$project_dir/build/ui"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The window cannot open: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start this command from a desktop session." >&2
  exit 1
fi
cd "$program_dir"
exec ./Kvel_KLENTORBAX
