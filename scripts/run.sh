#!/usr/bin/env bash
# `make run`: the game in a window when a display is available, else the lab's demo.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/glimmora"
fi
echo "No display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "In its place the lab's demo runs: a bot plays level 1-1 headless and writes screenshots."
exec "$build/glimmora-lab" demo
