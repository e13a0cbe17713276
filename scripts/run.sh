#!/usr/bin/env bash
# `make run`: the game in a window when a display is available, else the lab's demo.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/glimmora"
fi
echo "No display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
# Becomes `exec "$build/glimmora-lab" demo` once the lab has its demo.
echo "In its place the lab's demo would run ($build/glimmora-lab demo: a bot playing level 1-1 headless and"
echo "writing screenshots), but the demo is not available yet."
echo "Screenshots can be taken already, e.g.: $build/glimmora-lab shot --scene level --chapter 1 --level 1 --out level.png"
