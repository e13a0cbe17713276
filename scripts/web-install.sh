#!/usr/bin/env bash
# Installs what the web build and its browser test need from Debian, only when
# something is missing, and the deb-src entries `apt-get source` needs.
set -euo pipefail

packages=(emscripten dpkg-dev tcl chromium chromium-driver python3-selenium python3-pil brotli)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
has_sources=0
if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then has_sources=1; fi
[ ${#missing[@]} -eq 0 ] && [ $has_sources -eq 1 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: missing packages (${missing[*]}) or source entries, and neither root nor sudo is available" >&2
  exit 1
fi
if [ $has_sources -eq 0 ]; then
  # The same archive as the binary packages, for their sources.
  src=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$src" ]; then
    echo "error: no $src to copy a deb-src entry from" >&2
    exit 1
  fi
  echo "adding deb-src entries to /etc/apt/sources.list.d/glimmora-deb-src.sources"
  sed -e 's/^Types: deb$/Types: deb-src/' "$src" | "${run[@]}" tee /etc/apt/sources.list.d/glimmora-deb-src.sources >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] || "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
