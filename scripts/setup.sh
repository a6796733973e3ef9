#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing,
# with sudo when not root), then configures and builds everything in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libstb-dev
  libfontconfig-dev fontconfig fonts-dejavu-core fonts-ipafont-gothic
  libcairo2-dev libpango1.0-dev  # keza-puzzles print: its sheets
  poppler-utils locales  # the print tests: reading sheets back, a locale's paper
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libxml2-dev
  xdg-utils
  xvfb xdotool libx11-dev libxss-dev desktop-file-utils groff-base
  clang libclang-rt-14-dev
  emscripten brotli chromium  # the web page's build, its compressed files and its browser test
)
# The browser test's runner: Node.js with npm, Debian's unless one is there already.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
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

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
