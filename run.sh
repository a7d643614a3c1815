#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it runs the headless
# demo instead. Extra arguments go to the game (for example: ./run.sh sim --seed 7).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
# Only the game and what it links: the tests and benchmarks are ./test.sh's business.
bash scripts/build.sh release korvalen
exec ./build/release/app/korvalen "$@"
