#!/usr/bin/env bash
# Sets everything up and runs every test: ctest, then the web page's in a browser.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$jobs" --timeout 900
cd ..
scripts/test_web.sh
