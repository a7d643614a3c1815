#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [release|sanitize] [target...]
# Without targets everything is built (the game, every test and benchmark); with targets only they
# and what they link, as ./run.sh does for the game.
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
targets=("${@:2}")
jobs=${KORVALEN_JOBS:-$(nproc)}
case "$config" in
  release)  dir=build/release;  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build/sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVALEN_SANITIZE=ON -DKORVALEN_BENCH=OFF) ;;
  *) echo "build.sh: unknown configuration '$config' (release or sanitize)" >&2; exit 2 ;;
esac
# Every configuration is built with clang: g++ 12 destroys by-value temporaries in co_await operands
# twice, and routines are coroutines everywhere. clang-16 rather than Debian's default clang-14 for
# its fuller C++20 (parenthesised aggregate initialisation, ranges over libstdc++ 12).
export CC=${KORVALEN_CC:-clang-16} CXX=${KORVALEN_CXX:-clang++-16}
# A build folder configured earlier with another compiler is configured afresh.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "CMAKE_CXX_COMPILER:[A-Z]*=.*$CXX\$" "$dir/CMakeCache.txt"; then
  echo "build.sh: $dir was configured with another compiler; configuring it again with $CXX"
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$jobs"
fi
