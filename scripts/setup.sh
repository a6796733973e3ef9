#!/usr/bin/env bash
# Installs the Debian packages one of two sets needs (only those missing, with sudo
# when not root), then configures and builds in build/:
#   scripts/setup.sh play   what building and running the game needs; builds keza alone
#   scripts/setup.sh test   (the default) everything the tests, fuzzers, benchmarks, web
#                           page and Debian package need; builds everything
# play leaves a build/ configured with the tests as it is; a fresh one gets none.
set -euo pipefail
cd "$(dirname "$0")/.."

set_name=${1:-test}
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libstb-dev libx11-dev nlohmann-json3-dev
  libfontconfig-dev fontconfig
  fonts-dejavu-core fonts-ipafont-gothic  # the English device's Latin face, the Japanese one
  libcairo2-dev libpango1.0-dev  # keza-puzzles print draws its sheets with them
  xdg-utils  # About opens the manual in the desktop's browser
)
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev
  xvfb xdotool libxss-dev desktop-file-utils groff-base
  poppler-utils locales  # the print tests read sheets back and build a locale's paper
  clang libclang-rt-14-dev
  emscripten brotli chromium  # the web page's build, its compressed files and its browser test
  debhelper lintian appstream  # the Debian package, its checks and the metadata's
)
case "$set_name" in
  play) packages=("${play_packages[@]}") ;;
  test)
    packages=("${play_packages[@]}" "${test_packages[@]}")
    # The browser test's runner: Node.js with npm, Debian's unless one is there already.
    if ! command -v npm >/dev/null 2>&1; then
      packages+=(nodejs npm)
    fi
    ;;
  *)
    echo "usage: scripts/setup.sh [play|test]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them; as root, run:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The repository's commit-msg hook (a git checkout only).
scripts/install_hooks.sh

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$set_name" = play ]; then
  tests=()
  if [ ! -f build/CMakeCache.txt ]; then
    tests=(-DKEZA_TESTS=OFF)
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
  cmake --build build -j "$jobs" --target keza
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZA_TESTS=ON >/dev/null
  cmake --build build -j "$jobs"
fi
