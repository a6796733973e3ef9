#!/usr/bin/env bash
# The Debian package as a player gets it: built without its tests (nocheck: the suite
# runs on its own), checked by lintian (no error, no warning), unpacked with dpkg -x
# into a temporary folder where the unpacked programs run (keza --version, keza
# --headless with a short script, keza-puzzles generate and print, which must make
# what the tree's build/keza-puzzles makes when there is one) and where the installed
# desktop entry and metadata are validated. Ends with "test_package: N passed, M
# failed".
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" scripts/build_deb.sh)
version=$(dpkg-deb -f "$deb" Version)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
bin=$unpacked/usr/games
share=$unpacked/usr/share
export HOME=$unpacked/home XDG_CONFIG_HOME=$unpacked/home/.config XDG_DATA_HOME=$unpacked/home/.local/share

passed=0
failed=0
check() {
  local name=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "test_package: FAILED $name" >&2
    printf '%s\n' "$output" >&2
  fi
}

lint() { lintian --fail-on error,warning "$deb"; }
files() {
  local file
  for file in games/keza games/keza-puzzles share/applications/invalid.keza.keza.desktop \
              share/metainfo/invalid.keza.keza.metainfo.xml share/icons/hicolor/16x16/apps/keza.png \
              share/icons/hicolor/256x256/apps/keza.png share/man/man6/keza.6.gz \
              share/man/man6/keza-puzzles.6.gz share/doc/keza/copyright \
              "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/keza/keza-print.so"; do
    test -f "$unpacked/usr/$file" || { echo "missing /usr/$file"; return 1; }
  done
}
versions() {
  test "$("$bin/keza" --version)" = "keza $version" &&
    test "$("$bin/keza-puzzles" --version)" = "keza-puzzles $version"
}
# A game started, a digit typed into the cursor's cell, the board dumped and a picture taken.
headless() {
  local script=$unpacked/play.txt
  printf '%s\n' "device screen=240x320 ticks=1000" start "key 0x25" "key 0x35" \
    "dump $unpacked/board.json" "screenshot $unpacked/board.png" >"$script"
  "$bin/keza" --headless --script "$script" --root "$unpacked/root" &&
    grep -q '"cells"' "$unpacked/board.json" &&
    test "$(head -c 4 "$unpacked/board.png" | od -An -tx1 | tr -d ' ')" = 89504e47
}
generate() {
  local made
  made=$("$bin/keza-puzzles" generate --level 1 --seed 7 --count 3 --jobs 1)
  test "$(printf '%s\n' "$made" | grep -cE '^[0-9]{81}$')" = 3 || { echo "$made"; return 1; }
  if [ -x build/keza-puzzles ]; then
    test "$made" = "$(build/keza-puzzles generate --level 1 --seed 7 --count 3 --jobs 1)"
  fi
}
# A sheet printed by the unpacked tool: a PDF, the same bytes as the tree's build prints.
print_sheet() {
  "$bin/keza-puzzles" print --level 1 --seed 7 --count 6 --per-page 6 --solutions --jobs 1 \
    --paper a4 --output "$unpacked/sheet.pdf" &&
    test "$(head -c 5 "$unpacked/sheet.pdf")" = "%PDF-" || return 1
  if [ -x build/keza-puzzles ]; then
    build/keza-puzzles print --level 1 --seed 7 --count 6 --per-page 6 --solutions --jobs 1 \
      --paper a4 --output "$unpacked/tree.pdf" &&
      cmp "$unpacked/sheet.pdf" "$unpacked/tree.pdf"
  fi
}

check lintian lint
check "file list" files
check "--version" versions
check "keza --headless" headless
check "keza-puzzles generate" generate
check "keza-puzzles print" print_sheet
check desktop-file-validate desktop-file-validate "$share/applications/invalid.keza.keza.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/invalid.keza.keza.metainfo.xml"

echo "test_package: $deb"
echo "test_package: $passed passed, $failed failed"
test "$failed" -eq 0
