#!/usr/bin/env bash
# `make run`: the game in a window when a display is available, else the lab's demo.
set -euo pipefail
build=${1:-build}
if [ -x "$build/glimmora" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/glimmora"
fi
echo "No display or no desktop build here: running the headless lab demo instead."
exec "$build/glimmora-lab" demo
