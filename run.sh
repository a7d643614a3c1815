#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it runs the headless
# demo instead. Extra arguments go to the game (for example: ./run.sh sim --seed 7).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh release
exec ./build/release/app/korvalen "$@"
