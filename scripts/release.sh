#!/usr/bin/env bash
# Makes a release of the commit checked out, in dist/:
#   keza_<version>_<arch>.deb      the Debian package (scripts/build_deb.sh, with its tests
#                                  unless DEB_BUILD_OPTIONS says nocheck)
#   keza-<version>.tar.gz          the source (git archive)
#   keza-web-<version>.tar.gz      the web site (scripts/build_web.sh) with the metadata's
#                                  screenshots in screenshots/, for any static host
#   SHA256SUMS                     the three files' checksums (sha256sum -c SHA256SUMS)
# KEZA_SITE_URL is the address the site will be published at, where the package's
# metadata finds the screenshots (default http://localhost:8000, as the README serves
# it). The tree must be clean: a release is made of a commit, nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain)" ]; then
  echo "release: the tree has changes that are not committed; commit or stash them first" >&2
  exit 1
fi
version=$(sed -n 's/^project(keza VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "release: no version in CMakeLists.txt's project()" >&2
  exit 1
fi
export KEZA_SITE_URL=${KEZA_SITE_URL:-http://localhost:8000}

rm -rf dist
mkdir dist
git archive --format=tar.gz --prefix="keza-$version/" -o "dist/keza-$version.tar.gz" HEAD

deb=$(scripts/build_deb.sh)
cp "$deb" dist/

scripts/build_web.sh
# The screenshots from the programs of the package itself.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
scripts/screenshots.sh build-web/site/screenshots "$unpacked/usr/games/keza" >/dev/null
tar -czf "dist/keza-web-$version.tar.gz" --transform "s#^site#keza-web-$version#" -C build-web site

(cd dist && sha256sum -- *.deb *.tar.gz >SHA256SUMS)
echo "release: dist/ ($version, screenshots at $KEZA_SITE_URL/screenshots/)"
ls -l dist
