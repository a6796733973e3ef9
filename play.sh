#!/usr/bin/env bash
# Sets everything up and starts the game in a desktop window. Extra arguments go to
# the program (for example --screen 480x640 --zoom 1).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/keza "$@"
