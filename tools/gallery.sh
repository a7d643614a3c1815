#!/usr/bin/env bash
# Renders the README's gallery offscreen, one picture per moment a player meets first, into
# docs/gallery/ (or OUT_DIR): tools/gallery.sh [OUT_DIR]. Uses the release build
# (scripts/build.sh release). The match pictures come from a played headless match, seed 1.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/gallery}
bin=build/release/app/korvalen
size=${GALLERY_SIZE:-960x540}
mkdir -p "$out"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$bin" --screenshot "$out/menu.png" --size "$size" --scene menu --panel root --frames 40
"$bin" --screenshot "$out/team.png" --size "$size" --scene menu --panel team --frames 40
for moment in intro openers ball out replay winners cup; do
  "$bin" --screenshot "$out/$moment.png" --size "$size" --scene match --moment "$moment"
done
echo "gallery: $(ls "$out" | wc -l) pictures in $out"
