#!/usr/bin/env bash
# Renders every menu screen, the splash and practice offscreen to PNGs: tools/menu_screenshots.sh [OUT_DIR]
# Uses the release build (scripts/build.sh release). Pictures keep their progress in memory.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
bin=build/release/app/korvalen
mkdir -p "$out"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for panel in root mode team squad overs stadium challenges training tournaments tournament groups fixtures playoffs champions broke stats options shop spin daily rate moregames askpractice loading; do
  "$bin" --screenshot "$out/menu_$panel.png" --scene menu --panel "$panel" --frames 40
done
"$bin" --screenshot "$out/splash.png" --scene splash --frames 20
"$bin" --screenshot "$out/practice.png" --scene practice --frames 20
