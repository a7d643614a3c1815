#!/usr/bin/env bash
# Plays the game in its real window under a virtual X display with mouse input only: through the
# menus (tests/window/play_menus.py: splash to the first delivery, then the options kept across
# restarts, a tournament followed, a broke player led to a challenge, and the rating prompt answered
# once after a watched match), a stadium unlocked with two rewarded ads watched to their end on a
# machine with no network (play_offers.py), and a second chance taken with a watched ad after a
# dismissal (play_second_chance.py). Needs the release build; skipped with a note where Xvfb or
# xdotool is missing. Each run takes the first free display.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-window.sh: $tool is missing; the window play-through is skipped"
    exit 0
  fi
done
out=${1:-build/release/window-menus}
game=build/release/app/korvalen
display=${KORVALEN_TEST_DISPLAY:-auto}
timeout 600 python3 tests/window/play_menus.py "$game" "$out" --display "$display"
timeout 180 python3 tests/window/play_offers.py "$game" "$out/offers" --display "$display"
timeout 480 python3 tests/window/play_second_chance.py "$game" "$out/second-chance" --display "$display"
