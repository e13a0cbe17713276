#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libcairo2-dev libjpeg-dev libmp3lame-dev fonts-dejavu-core
  xvfb xdotool x11-apps imagemagick
  openjdk-17-jdk-headless  # javac and the Java VM, for the tests of the Java activity bridge
  clang libclang-rt-dev    # clang and its libFuzzer, for `make fuzz`
  valgrind                 # a level played under the memory checker, in `make test`
  parallel                 # GNU Parallel: the test of a report cut into shards run side by side
  clang-tidy clang-format python3  # `make lint`: the checks, the house style and the script that runs them
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
