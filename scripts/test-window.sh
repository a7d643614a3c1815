#!/usr/bin/env bash
# Plays through the menus in the real game window under a virtual X display with mouse input
# only (tests/window/play_menus.py): splash to the first delivery, then the options kept across
# restarts, a tournament followed, a broke player led to a challenge, and the rating prompt answered
# once after a watched match. Needs the release build; skipped with a note where Xvfb or xdotool is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-window.sh: $tool is missing; the window play-through is skipped"
    exit 0
  fi
done
out=${1:-build/release/window-menus}
timeout 600 python3 tests/window/play_menus.py build/release/app/korvalen "$out" --display "${KORVALEN_TEST_DISPLAY:-auto}"
