#!/usr/bin/env bash
# Builds the web page into build-web/site/ with Debian's Emscripten: the program
# (keza.js and keza.wasm, built in build-web/), the page, its service worker and
# manifest, the help pages, the icon (made from resources/icon/keza.ico by the desktop
# build's ico_to_png) and the fonts' licences, each file with a brotli (.br) and a gzip
# (.gz) copy beside it for servers that send those (scripts/serve_web.py does).
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's optimizer needs Debian's acorn module.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target ico_to_png -j "$jobs" >/dev/null

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$jobs"

site=build-web/site
rm -rf "$site"
mkdir -p "$site/help" "$site/icons" "$site/font"
cp host/web/index.html host/web/page.js host/web/manifest.webmanifest build-web/keza.wasm "$site/"
cp resources/help/Keza.htm resources/help/KezaEn.htm "$site/help/"
cp host/web/font/IPA_Font_License_Agreement_v1.0.txt host/web/font/DejaVu_Fonts_License.txt host/web/font/README.md "$site/font/"
build/ico_to_png resources/icon/keza.ico build-web/icons 192 512
for size in 192 512; do
  cp "build-web/icons/${size}x${size}/apps/keza.png" "$site/icons/keza-$size.png"
done
# A snapshot of the running program is valid for this very program only: its worker
# keeps snapshots under the version and a hash of the program's two files.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
program_hash=$(cat build-web/keza.wasm build-web/keza.js | sha256sum | cut -c1-16)
sed "s|@KEZA_BUILD@|$project_version/$program_hash|" build-web/keza.js >"$site/keza.js"
# The service worker's cache is named after the program's version and everything it
# keeps, so a release and a new build both replace the old copy.
version=$project_version-$(cd "$site" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
sed "s/@KEZA_VERSION@/$version/" host/web/sw.js >"$site/sw.js"
find "$site" -type f -print0 | while IFS= read -r -d '' file; do
  gzip -9 -n -k "$file"
  brotli -q 11 -k "$file"
done
echo "build_web: $site ($version, program $project_version/$program_hash)"
