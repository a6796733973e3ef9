#!/usr/bin/env bash
# Installs what building and running the game needs, builds keza alone and starts
# the game in a desktop window. Extra arguments go to the program (for example
# --screen 480x640 --zoom 1).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh play
exec build/keza "$@"
