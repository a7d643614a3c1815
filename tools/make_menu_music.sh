#!/usr/bin/env bash
# Makes the menu's music loop from nothing but synthesised tones: a four-chord pad, a bass line
# and a light pulse, ten seconds (four chords of two and a half seconds), cut so it loops seamlessly.
# Needs sox and oggenc (vorbis-tools). Writes assets/audio/music/menu_loop.ogg.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/audio/music/menu_loop.ogg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bar=2.5  # seconds per chord: four chords, ten seconds
chords=("C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4")
bass=(C2 A1 F1 G1)
i=0
for c in "${chords[@]}"; do
  set -- $c
  sox -n -r 44100 -c 1 "$tmp/pad$i.wav" synth $bar pluck "$1" pluck "$2" pluck "$3" remix - fade q 0.05 $bar 0.3 gain -12
  sox -n -r 44100 -c 1 "$tmp/bass$i.wav" synth $bar triangle "${bass[$i]}" fade q 0.02 $bar 0.2 gain -14
  sox -m "$tmp/pad$i.wav" "$tmp/bass$i.wav" "$tmp/bar$i.wav"
  i=$((i + 1))
done
sox "$tmp/bar0.wav" "$tmp/bar1.wav" "$tmp/bar2.wav" "$tmp/bar3.wav" -b 16 -c 2 "$tmp/music.wav" reverb 30 norm -3
mkdir -p "$(dirname "$out")"
oggenc -Q -q 3 -o "$out" "$tmp/music.wav"
echo "wrote $out"
