#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
jobs=${KORVALEN_JOBS:-$(nproc)}
case "$config" in
  release)  dir=build/release;  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build/sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVALEN_SANITIZE=ON -DKORVALEN_BENCH=OFF) ;;
  *) echo "build.sh: unknown configuration '$config' (release or sanitize)" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
