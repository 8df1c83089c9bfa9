#!/usr/bin/env bash
# Measures the window's start time and peak memory against a bare Qt 6 window, side by side on a
# virtual X display (Xvfb), and prints the medians and their ratios (goals: at most 1.15 times
# the time and 1.3 times the memory), and ./scripts/run.sh from its call to the window with
# everything installed and built (goal: 2 s). Installs Xvfb and python3-xlib if missing, builds
# with setup.sh, then measures. Usage: ./scripts/measure_startup.sh [RUNS], 15 runs each by
# default.
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-15}"
"$project_dir/scripts/setup.sh"

tools=(xvfb python3-xlib)
caller=measure_startup
source "$project_dir/scripts/packages.sh"
install_missing "${tools[@]}"

# A display number that no other X server holds.
display_number=99
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$((display_number + 1))
done
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display_number" ] && break
  sleep 0.1
done

# The window runs from its build folder, which holds the delivered settings file.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$display_number" \
  /usr/bin/python3 "$project_dir/scripts/measure_startup.py" "$runs" \
  "$project_dir/build/ui/Kvel_KLENTORBAX" "$project_dir/build/ui" \
  "$project_dir/build/bench/bare_qt_window" "$project_dir/scripts/run.sh"
