#!/usr/bin/env bash
# `make web`: the game as a browser page in build-web/ (index.html, its .js,
# .wasm and the packed .data of art and levels). The art is drawn natively by
# glimmora-artgen, as for the desktop; the libraries come from web-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
native=${BUILD:-build}
out=${WEB_BUILD:-build-web}
# Emscripten's linker runs Node scripts on Debian's node-acorn, which a Node
# from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

./scripts/install-deps.sh
./scripts/web-install.sh
prefix=$(JOBS=$jobs ./scripts/web-deps.sh | tail -n 1)

cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs" --target glimmora_assets

emcmake cmake -S . -B "$out/.cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMORA_WEB=ON \
  -DGLIMMORA_WEB_ART="$PWD/$native/assets" -DGLIMMORA_WEB_PAGE="$PWD/$out" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2_image_DIR="$prefix/lib/cmake/SDL2_image" \
  -DSDL2_mixer_DIR="$prefix/lib/cmake/SDL2_mixer" -Dpugixml_DIR="$prefix/lib/cmake/pugixml" \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" >/dev/null
cmake --build "$out/.cmake" -j "$jobs"
cp hosts/web/bench.html "$out/bench.html"

echo "The page is in $out/. Serve it with:"
echo "  python3 -m http.server -d $out 8080"
echo "and open http://127.0.0.1:8080/"
