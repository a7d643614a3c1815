#!/usr/bin/env bash
# Makes the README's gallery: tools/gallery.sh [OUT_DIR] (docs/gallery by default), one 960x540
# PNG per scene, each drawn by the game itself (korvalen --screenshot) from the release build.
# Moments of a match are seeded, so the same build makes the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/gallery}
bin=build/release/app/korvalen
size=${GALLERY_SIZE:-960x540}
[ -x "$bin" ] || { echo "gallery: build the game first (bash scripts/build.sh release korvalen)" >&2; exit 1; }
mkdir -p "$out"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shot() {  # shot NAME ARGS...: one picture, its command's log kept only when it fails
  local name=$1; shift
  if ! "$bin" --screenshot "$out/$name.png" --size "$size" "$@" >"$out/.$name.log" 2>&1; then
    echo "gallery: $name failed:" >&2; cat "$out/.$name.log" >&2; exit 1
  fi
  rm -f "$out/.$name.log"
  # A palette of 256 colours keeps each picture a fraction of its size, as committed files should be.
  if command -v pngquant >/dev/null; then pngquant --force --skip-if-larger --quality 70-95 --output "$out/$name.png" "$out/$name.png" || true; fi
  echo "$out/$name.png"
}
shot menu --scene menu --panel root --frames 40
shot teams --scene menu --panel team --frames 40
shot toss --scene match --moment tossresult
shot crease --scene match --moment crease
shot release --scene match --moment release
shot catch --scene match --moment catch --moment-seed "${GALLERY_CATCH_SEED:-2}"
shot winners --scene match --moment winners
shot replay-six --scene match --moment replay --moment-seed "${GALLERY_SIX_SEED:-5}"
