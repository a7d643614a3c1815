#!/usr/bin/env bash
# Renders every commentary line of tools/commentary/lines.tsv to an OGG clip with espeak-ng:
#   assets/audio/commentary/<language>/<list>_<n>.ogg, n counting the list's lines from 0.
# Offline only; the clips are committed, so the build never needs a speech engine.
# Needs: espeak-ng, sox, vorbis-tools (oggenc).
set -euo pipefail
cd "$(dirname "$0")/.."
table=tools/commentary/lines.tsv
out=assets/audio/commentary
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

declare -A voice=([1]=en-gb-x-rp [0]=hi)
declare -A count=()
rm -rf "$out"
while IFS=$'\t' read -r lang list text; do
  [[ -z "$lang" || "$lang" == \#* ]] && continue
  key="$lang/$list"
  n=${count[$key]:-0}
  count[$key]=$((n + 1))
  mkdir -p "$out/$lang"
  # A slightly slower, lower voice with a little room sound reads more like a broadcast.
  espeak-ng -v "${voice[$lang]}" -s 150 -p 45 -w "$tmp/raw.wav" -- "$text"
  sox -q "$tmp/raw.wav" -r 22050 -c 1 "$tmp/clip.wav" gain -4 highpass 90 compand 0.02,0.2 -60,-60,-30,-18,0,-8 -6 \
      reverb 12 50 40 norm -2 silence 1 0.02 0.5% reverse silence 1 0.05 0.5% reverse
  oggenc -Q -q 2 -o "$out/$lang/${list}_${n}.ogg" "$tmp/clip.wav"
done < "$table"
echo "make-commentary: $(find "$out" -name '*.ogg' | wc -l) clips in $out"
