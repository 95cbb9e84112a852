#!/usr/bin/env bash
# Builds the web build's libraries for WebAssembly from Debian's source packages into a cache that
# outlives the build tree: SDL2, freetype and zlib, SDL2_ttf, SDL2_mixer, Bullet and SQLite.
# Each library is built once per source version and emscripten version; later runs reuse it.
# Usage: tools/web/build_deps.sh CACHE_DIR   (prints nothing else on a warm cache)
set -euo pipefail

cache=${1:?usage: build_deps.sh CACHE_DIR}
em_version=$(emcc -dumpversion)
prefix="$cache/prefix-em$em_version"
sources="$cache/sources"
work="$cache/work"
mkdir -p "$prefix" "$sources" "$work"
jobs=${ACRE_WEB_JOBS:-$(nproc)}

# The source package's version as apt would fetch it now.
source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -n 1; }

# Unpacks the source package once (Debian's patches applied) and prints its folder.
source_dir() {
  local package=$1 version dir
  version=$(source_version "$package")
  [ -n "$version" ] || { echo "build_deps: no source package $package (is a deb-src entry configured?)" >&2; return 1; }
  dir="$sources/${package}_${version//:/_}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$package=$version" >apt-source.log 2>&1) ||
      { echo "build_deps: apt-get source $package failed:" >&2; tail -n 20 "$dir/apt-source.log" >&2; return 1; }
    touch "$dir/.unpacked"
  fi
  # The unpacked tree is the one folder beside the downloaded files.
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Runs a library's build once: skipped when the stamp for this source version exists.
build_once() {
  local name=$1 package=$2 builder=$3 src stamp
  src=$(source_dir "$package")
  stamp="$prefix/.built-$name-$(basename "$(dirname "$src")")"
  [ -f "$stamp" ] && return 0
  echo "build_deps: building $name from $(basename "$(dirname "$src")") (log in $work/$name.log)"
  local started=$SECONDS
  rm -rf "${work:?}/$name" && mkdir -p "$work/$name"
  # In the background, so that set -e holds inside the builder (it does not in an if's condition).
  "$builder" "$src" "$work/$name" >"$work/$name.log" 2>&1 &
  if ! wait $!; then
    echo "build_deps: $name failed; the end of $work/$name.log:" >&2
    tail -n 30 "$work/$name.log" >&2
    return 1
  fi
  touch "$stamp"
  echo "build_deps: $name built in $((SECONDS - started)) s"
}

cmake_lib() {
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# zlib's CMake stumbles over the Debian tree (and renames zconf.h when it does): compile the C files.
build_zlib() {
  local src=$1 build=$2 objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$build/$f.o"
    objects+=("$build/$f.o")
  done
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_freetype() {
  cmake_lib "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() { cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }

build_sdl2_ttf() {
  cmake_lib "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# The game synthesises its clips and plays them as WAV: no decoder beyond that.
build_sdl2_mixer() {
  cmake_lib "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF
}

build_bullet() {
  cmake_lib "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
}

# Debian's source has no amalgamation: the host's compiler makes sqlite3.c, emcc compiles it.
build_sqlite() {
  local src=$1 build=$2
  (cd "$build" && "$src/configure" >/dev/null && make sqlite3.c)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

build_once zlib zlib build_zlib
build_once freetype freetype build_freetype
build_once sdl2 libsdl2 build_sdl2
build_once sdl2_ttf libsdl2-ttf build_sdl2_ttf
build_once sdl2_mixer libsdl2-mixer build_sdl2_mixer
build_once bullet bullet build_bullet
build_once sqlite sqlite3 build_sqlite
