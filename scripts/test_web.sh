#!/usr/bin/env bash
# Builds the web page (scripts/build_web.sh) and tests it in Debian's chromium with
# puppeteer-core (installed into tests/web/node_modules by npm ci, never a browser of
# its own), then measures its budgets (tests/web/budgets.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build_web.sh
# The service worker's cache is named after the program's version.
release=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
if ! grep -q "'$release-[0-9a-f]*'" build-web/site/sw.js; then
  echo "test_web: the service worker's cache is not named after version $release" >&2
  exit 1
fi
# The speed budget's games natively, on the desktop build's device and game (a build/
# that ./play.sh made has no tests: they are turned on).
cmake -S . -B build -DKEZA_TESTS=ON >/dev/null
cmake --build build --target keza_budget_native >/dev/null
cp build/keza_budget_native build-web/keza_budget_native
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 browser_test.mjs
node budgets.mjs
