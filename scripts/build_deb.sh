#!/usr/bin/env bash
# Builds the Debian package the Debian way, dpkg-buildpackage -b -us -uc, from a copy
# of the tree (its tracked and new files, not the ignored build folders) in
# build-deb/, so that the tree stays clean: build-deb/keza_<version>_<arch>.deb.
# DEB_BUILD_OPTIONS goes through (nocheck: without the tests); the build uses every
# core unless it names parallel=N. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
source=build-deb/keza-$version
rm -rf build-deb
mkdir -p "$source"
# The tree's own files from git when it is a clone, else (an unpacked source archive)
# everything but the build folders.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  git ls-files -z -co --exclude-standard | while IFS= read -r -d '' file; do
    if [ -e "$file" ]; then printf '%s\0' "$file"; fi
  done | tar -cf - --null -T - | tar -xf - -C "$source"
else
  tar -cf - --exclude='./build*' --exclude=./dist . | tar -xf - -C "$source"
fi

options=${DEB_BUILD_OPTIONS:-}
case " $options " in
  *" parallel="*) ;;
  *) options="$options parallel=$(nproc 2>/dev/null || echo 2)" ;;
esac
(cd "$source" && DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -b -us -uc >../dpkg-buildpackage.log 2>&1) || {
  tail -n 50 build-deb/dpkg-buildpackage.log >&2
  echo "build_deb: dpkg-buildpackage failed; build-deb/dpkg-buildpackage.log has it all" >&2
  exit 1
}
deb=build-deb/keza_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
test -f "$deb"
echo "$deb"
