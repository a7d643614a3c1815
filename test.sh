#!/usr/bin/env bash
# Installs what is missing, builds the game twice (optimised, and with address and undefined-
# behaviour sanitizers) and runs the whole test suite in both builds; then builds the web version
# and tests it under node and in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=${KORVALEN_JOBS:-$(nproc)}
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for config in release sanitize; do
  echo "== $config build"
  bash scripts/build.sh "$config"
  echo "== $config tests"
  ctest --test-dir "build/$config" --output-on-failure -j "$jobs" --timeout 600
done
# The real window, driven only by synthetic mouse input, from the toss to the innings summary,
# where a virtual display and xdotool are at hand (install-deps.sh brings both). The game keeps
# its own pictures of the toss and the fielding moments beside the script's screenshots.
if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  echo "== window play-through: the match"
  KORVALEN_SHOT_EVENTS=toss,throw,keeper,catch,timing KORVALEN_SHOT_DIR=build/release/window-play \
    python3 tests/window/play_match.py build/release/app/korvalen build/release/window-play --xvfb --display auto \
    --until innings --minutes 4
else
  echo "== window play-through skipped: no Xvfb or xdotool"
fi
echo "== window play-through: the menus"
bash scripts/test-window.sh
echo "== web build"
bash scripts/build-web.sh
echo "== web tests"
bash scripts/test-web.sh
