#!/usr/bin/env bash
# The WebAssembly build: libraries from Debian's source packages, built once into build/web/, then the game.
# Sourced by ./play and tests/web after scripts/packages.sh.

WEB_DIR="$GAME_ROOT/build/web"
WEB_PREFIX="$WEB_DIR/prefix"
WEB_SOURCES="$WEB_DIR/sources"
WEB_STAMPS="$WEB_DIR/stamps"
WEB_SOURCE_PACKAGES=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image recastnavigation openssl)

# emcc needs its bundled JavaScript modules at -O1 and above.
export NODE_PATH=/usr/share/nodejs

web_jobs() { echo "${GAME_JOBS:-$(nproc)}"; }

# Source packages come from the archive the system already uses, through a deb-src copy of its entries that
# lives only as long as the download.
web_fetch_sources() {
  [ -f "$WEB_STAMPS/sources" ] && return 0
  mkdir -p "$WEB_SOURCES" "$WEB_STAMPS"
  local list=/etc/apt/sources.list.d/game-web-src.sources
  local added=0
  if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    [ "$(id -u)" -eq 0 ] || { echo "Source packages are not enabled; run as root once to fetch them." >&2; return 1; }
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
    added=1
    apt-get update -qq || { rm -f "$list"; return 1; }
  fi
  local ok=0
  (cd "$WEB_SOURCES" && apt-get source -qq --download-only "${WEB_SOURCE_PACKAGES[@]}" >/dev/null) && ok=1
  if [ $added -eq 1 ]; then
    rm -f "$list"
    apt-get update -qq || true
  fi
  [ $ok -eq 1 ] || { echo "Fetching the source packages failed." >&2; return 1; }
  # Unpack only the upstream sources: Debian's patches are for its own platforms.
  (cd "$WEB_SOURCES" && for dsc in *.dsc; do dpkg-source -x --skip-patches "$dsc" >/dev/null 2>&1 || exit 1; done) || return 1
  touch "$WEB_STAMPS/sources"
}

web_source_dir() { # the unpacked folder of a source package
  find "$WEB_SOURCES" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1
}

# web_cmake_lib <stamp> <source-package> <cmake args...>
web_cmake_lib() {
  local stamp=$1 pkg=$2; shift 2
  [ -f "$WEB_STAMPS/$stamp" ] && return 0
  local src; src=$(web_source_dir "$pkg")
  [ -n "$src" ] || { echo "No unpacked source for $pkg" >&2; return 1; }
  echo "Building $stamp for the browser" >&2
  local bdir="$WEB_DIR/libs/$stamp"
  rm -rf "$bdir"; mkdir -p "$WEB_DIR/libs"
  emcmake cmake -S "$src" -B "$bdir" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" "$@" >"$bdir.log" 2>&1 &&
    cmake --build "$bdir" --parallel "$(web_jobs)" >>"$bdir.log" 2>&1 &&
    cmake --install "$bdir" >>"$bdir.log" 2>&1 || { echo "Building $stamp failed; see $bdir.log" >&2; return 1; }
  touch "$WEB_STAMPS/$stamp"
}

web_build_crypto() {
  [ -f "$WEB_STAMPS/crypto" ] && return 0
  local src; src=$(web_source_dir openssl)
  echo "Building crypto for the browser" >&2
  local log="$WEB_DIR/libs/crypto.log"
  mkdir -p "$WEB_DIR/libs"
  (cd "$src" && ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-afalgeng no-tests \
      no-sock no-ui-console no-secure-memory no-stdio --with-rand-seed=getrandom \
      CC=emcc AR=emar RANLIB=emranlib --prefix="$WEB_PREFIX" &&
    make -j"$(web_jobs)" build_generated libcrypto.a) >"$log" 2>&1 || { echo "Building crypto failed; see $log" >&2; return 1; }
  mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include"
  cp "$src/libcrypto.a" "$WEB_PREFIX/lib/" && cp -r "$src/include/openssl" "$WEB_PREFIX/include/" || return 1
  touch "$WEB_STAMPS/crypto"
}

# Header-only libraries: Debian's own headers and CMake package files, copied into the prefix.
web_copy_headers() {
  [ -f "$WEB_STAMPS/headers" ] && return 0
  mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/share"
  cp -r /usr/include/glm /usr/include/nlohmann "$WEB_PREFIX/include/" || return 1
  mkdir -p "$WEB_PREFIX/share/cmake"
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/" || return 1
  touch "$WEB_STAMPS/headers"
}

web_build_libraries() {
  web_fetch_sources || return 1
  web_copy_headers || return 1
  web_cmake_lib sdl2 libsdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF || return 1
  web_cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  web_cmake_lib sdl2-ttf libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  web_cmake_lib sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
      -DSDL2MIXER_OGG=OFF -DSDL2MIXER_WAVPACK=OFF || return 1
  web_cmake_lib sdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF || return 1
  # Its installed package file asks for libpng even when stb decodes PNG.
  sed -i 's/^\(\s*find_dependency(PNG\)/#\1/' "$WEB_PREFIX"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake 2>/dev/null || true
  web_cmake_lib recast recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
      -DRECASTNAVIGATION_EXAMPLES=OFF || return 1
  web_build_crypto || return 1
}

# The page, from the same sources as the desktop game, into build/web/out.
web_build_game() {
  local bdir="$WEB_DIR/game"
  if [ ! -f "$bdir/CMakeCache.txt" ]; then
    emcmake cmake -S "$GAME_ROOT" -B "$bdir" -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
        -DGAME_BUILD_BENCH=OFF -DGAME_WEB_PREFIX="$WEB_PREFIX" -DCMAKE_CXX_COMPILER_LAUNCHER= \
        >"$WEB_DIR/game-configure.log" 2>&1 ||
      { echo "Configuring the page failed; see $WEB_DIR/game-configure.log" >&2; return 1; }
  fi
  cmake --build "$bdir" --parallel "$(web_jobs)" --target game_web -- --no-print-directory -s || return 1
  mkdir -p "$WEB_DIR/out"
  local file
  for file in index.html index.js index.wasm index.data; do
    cp -p "$bdir/web/$file" "$WEB_DIR/out/$file" || return 1
  done
}

# Everything ./play --web needs, installed and built; the page ends up in build/web/out.
web_build() {
  ensure_packages "${WEB_PACKAGES[@]}" || return 1
  web_build_libraries || return 1
  web_build_game
}
