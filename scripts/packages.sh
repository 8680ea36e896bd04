#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Sourced by ./play and ./test; calls no package tool when nothing is missing.

GAME_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core fonts-league-spartan libsdl2-mixer-dev libsdl2-image-dev libx11-dev
  librecast-dev libglm-dev nlohmann-json3-dev libssl-dev openssl
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

# Only scripts/fuzz needs these: clang with its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The browser build (./play --web): the WebAssembly toolchain, and dpkg-dev to unpack Debian's source
# packages of the libraries it builds.
WEB_PACKAGES=(emscripten dpkg-dev)
# The browser test drives this headless, through playwright-core from npm (tests/web) with the machine's
# Node.js and npm.
WEB_TEST_PACKAGES=(chromium)

# ensure_packages [package...]: the given packages, or GAME_PACKAGES when none are given.
ensure_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${GAME_PACKAGES[@]}")
  local missing=()
  local pkg status
  for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}" >&2
  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    # sudo may ask for a password when someone is at the terminal to type it.
    if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
      apt=(sudo apt-get)
    else
      echo "Cannot install packages without root. Run:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      return 1
    fi
  fi
  if ! { DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -qq &&
         DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}"; } >&2; then
    echo "Package installation failed. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# configure_and_build <config-name> <cmake args...>; GAME_JOBS caps the compile jobs (default: one per core).
# With GAME_BUILD_QUIET=1 it says "building…" and shows the build's output only when the build fails
# (it is kept in build/<config>/build.log).
configure_and_build() {
  local dir="$GAME_ROOT/build/$1"
  if [ "${GAME_BUILD_QUIET:-0}" != 1 ]; then
    build_config "$@"
    return
  fi
  echo "building…" >&2
  mkdir -p "$dir"
  if ! build_config "$@" >"$dir/build.log" 2>&1; then
    cat "$dir/build.log" >&2
    echo "the build failed; its output is kept in $dir/build.log" >&2
    return 1
  fi
}

build_config() {
  local config=$1; shift
  local dir="$GAME_ROOT/build/$config"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$GAME_ROOT" -B "$dir" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" --parallel "${GAME_JOBS:-$(nproc)}" -- --no-print-directory -s || return 1
}
