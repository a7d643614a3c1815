#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it runs the headless
# demo instead. Extra arguments go to the game (for example: ./run.sh sim --seed 7).
# `./run.sh web` builds the browser version instead and serves it on port 8080.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
# ./run.sh web [--port P]: builds the browser version and serves it (see the README for a phone).
if [ "${1:-}" = web ]; then
  shift
  bash scripts/build-web.sh
  exec node web/serve.mjs build/web/app "$@"
fi
# Only the game and what it links: the tests and benchmarks are ./test.sh's business.
bash scripts/build.sh release korvalen
exec ./build/release/app/korvalen "$@"
