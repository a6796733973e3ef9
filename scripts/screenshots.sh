#!/usr/bin/env bash
# Makes the software centre's screenshots: for each image the metadata lists
# (resources/desktop/*.metainfo.xml.in, ".../screenshots/NAME.png"), runs the headless
# script resources/desktop/screenshots/NAME.txt with keza, which writes NAME.png into
# the folder given.
#   scripts/screenshots.sh OUT_DIR [KEZA]     (KEZA defaults to build/keza)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/screenshots.sh OUT_DIR [KEZA]" >&2
  exit 2
fi
out=$1
keza=$(realpath "${2:-build/keza}")
scripts=$(pwd)/resources/desktop/screenshots
names=$(sed -n 's#.*<image>.*/screenshots/\([a-z0-9_-]*\)\.png</image>.*#\1#p' resources/desktop/*.metainfo.xml.in)
if [ -z "$names" ]; then
  echo "screenshots: the metadata lists no screenshots" >&2
  exit 1
fi
mkdir -p "$out"
# The device's own root, so that no settings or games of the user's show.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for name in $names; do
  if [ ! -f "$scripts/$name.txt" ]; then
    echo "screenshots: no script $scripts/$name.txt for $name.png" >&2
    exit 1
  fi
  rm -f "$out/$name.png"
  (cd "$out" && "$keza" --headless --script "$scripts/$name.txt" --root "$root/$name")
  if [ "$(head -c 4 "$out/$name.png" | od -An -tx1 | tr -d ' ')" != "89504e47" ]; then
    echo "screenshots: $out/$name.png is not a PNG" >&2
    exit 1
  fi
  echo "$out/$name.png"
done
