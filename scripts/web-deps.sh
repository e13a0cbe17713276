#!/usr/bin/env bash
# Builds the libraries the engine links (SDL2, SDL2_image, SDL2_mixer, SQLite,
# pugixml) for the browser, from Debian's source packages, once: the result is
# kept in ~/.cache/glimmora-web/<key>, the key following this recipe and the
# compiler, so later builds of any clone reuse it. Prints the prefix on its
# last line. Needs the emscripten package and deb-src entries (web-install.sh).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
key=$( (cat "$0"; emcc --version | sed -n 1p) | sha256sum | cut -c1-16)
cache=${GLIMMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmora-web}
prefix=$cache/$key
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
log "building SDL2, SDL2_image, SDL2_mixer, SQLite and pugixml for the browser into $prefix"
mkdir -p "$cache"
work=$(mktemp -d "$cache/work.XXXXXX")
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"

cd "$work"
apt-get source -qq --download-only libsdl2 libsdl2-image libsdl2-mixer sqlite3 pugixml >&2
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done
folder() { find . -maxdepth 1 -type d -name "$1-[0-9]*" -print -quit; }
ls *.dsc | sed 's/\.dsc$//' >"$prefix/sources"

# The three SDL libraries and pugixml with their own CMake builds, static.
cmake_build() {
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/web-build" -j "$jobs" >&2
  cmake --install "$src/web-build" >&2
}
cmake_build "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# PNG and JPEG through the stb decoder the source carries; nothing else is needed.
cmake_build "$(folder libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
# MP3 through dr_mp3 and Ogg through stb_vorbis, both inside the source.
cmake_build "$(folder libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_build "$(folder pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# SQLite's source tree makes its one-file amalgamation with the host's tools.
sqlite=$(folder sqlite3)
(cd "$sqlite" && ./configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$sqlite/sqlite3ext.h" "$prefix/include/"

touch "$prefix/done"
log "done"
echo "$prefix"
