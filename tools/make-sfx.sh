#!/usr/bin/env bash
# Synthesises the match's sound effects and the menu music with sox: no recordings of anyone
# else's. Writes assets/audio/sfx/*.ogg and assets/audio/music/*.ogg; the clips are committed.
# Needs: sox, vorbis-tools (oggenc).
set -euo pipefail
cd "$(dirname "$0")/.."
sfx=assets/audio/sfx
music=assets/audio/music
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$sfx" "$music"
R=22050

enc() { sox -q "$1" -b 16 "$tmp/enc16.wav"; oggenc -Q -q 3 -o "$2" "$tmp/enc16.wav"; }

# Bat on ball, middled: a deep woody knock with a short bright crack on top.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.18 sine 620 sine 1240 fade q 0.001 0.18 0.17 gain -6
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.05 pinknoise fade q 0.0005 0.05 0.045 highpass 1800 gain -8
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -1
enc "$tmp/c.wav" "$sfx/bat_middle.ogg"

# Bat on ball, edged: thin, high and short, little body.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.09 sine 1900 sine 3100 fade q 0.0005 0.09 0.085 gain -8
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.03 whitenoise fade q 0.0005 0.03 0.028 highpass 3500 gain -10
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -4
enc "$tmp/c.wav" "$sfx/bat_edge.ogg"

# Ball into the stumps: three hollow knocks a few milliseconds apart, then a bail's rattle.
for i in 0 1 2; do
  f=$((480 + i * 170))
  sox -q -n -r $R -c 1 "$tmp/k$i.wav" synth 0.12 sine $f sine $((f * 27 / 10)) fade q 0.001 0.12 0.11 pad 0.0$((i * 3)) 0
done
sox -q -n -r $R -c 1 "$tmp/rattle.wav" synth 0.25 sine 2600 tremolo 38 90 fade q 0.001 0.25 0.2 gain -12 pad 0.08 0
sox -q -m "$tmp/k0.wav" "$tmp/k1.wav" "$tmp/k2.wav" "$tmp/rattle.wav" "$tmp/c.wav" norm -2
enc "$tmp/c.wav" "$sfx/stumps.ogg"

# Crowd ambience: a loop of murmur, band-limited noise that swells slowly. The ends match so it loops.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 8 brownnoise band 450 700 tremolo 0.25 25 gain -4
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 8 pinknoise band 1200 900 tremolo 3.1 40 gain -20
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -8 fade t 0.5 8 0.5
enc "$tmp/c.wav" "$sfx/crowd_ambience.ogg"

# Applause: bursts of claps as fast, irregular amplitude on bright noise.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 3.5 whitenoise band 2200 1800 tremolo 17 95 tremolo 11.3 80 gain -3
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 3.5 pinknoise band 1500 1200 tremolo 23.7 90 gain -6
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" fade t 0.2 3.5 1.4 norm -3
enc "$tmp/c.wav" "$sfx/applause.ogg"

# The roar for a six: a crowd swelling up and dying away, with applause on top.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 4 brownnoise band 600 900 fade h 1.2 4 2.2 gain 2
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 4 whitenoise band 2400 1800 tremolo 19 85 fade h 1.6 4 2 gain -6
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -1
enc "$tmp/c.wav" "$sfx/roar.ogg"

# Air horn from the stands: two detuned saws a fourth apart, with a wobble.
sox -q -n -r $R -c 1 "$tmp/c.wav" synth 1.3 sawtooth 233 sawtooth 311 sawtooth 235 tremolo 6 20 \
    lowpass 2500 fade t 0.03 1.3 0.25 norm -3
enc "$tmp/c.wav" "$sfx/horn.ogg"

# The coin: a metallic ping that rings, then two smaller bounces.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.7 sine 2093 sine 3380 sine 5230 fade q 0.0005 0.7 0.68 gain -6
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.25 sine 2093 sine 3380 fade q 0.0005 0.25 0.24 gain -14 pad 0.35 0
sox -q -n -r $R -c 1 "$tmp/d.wav" synth 0.15 sine 2093 fade q 0.0005 0.15 0.14 gain -20 pad 0.52 0
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/d.wav" "$tmp/c.wav" norm -2
enc "$tmp/c.wav" "$sfx/coin.ogg"

# The spin wheel's pointer ticking over a peg: a dry, very short wooden click.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.035 sine 1800 sine 3600 fade q 0.0005 0.035 0.03 gain -8
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.012 whitenoise gain -12 highpass 2500 fade q 0.0003 0.012 0.01
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -6
enc "$tmp/c.wav" "$sfx/spin_tick.ogg"

# The spin wheel's buttons: a soft round press, a low pop with a little click.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.09 sine 520-380 fade q 0.001 0.09 0.08 gain -4
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.015 sine 2400 fade q 0.0005 0.015 0.012 gain -14
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -4
enc "$tmp/c.wav" "$sfx/spin_click.ogg"

# The spin wheel's prize: a rising three-note chime (C, E, G, then the high C held) with a shimmer.
for i in 0 1 2 3; do
  f=$(echo "1046.5 1318.5 1568.0 2093.0" | cut -d' ' -f$((i + 1)))
  len=$([ $i -eq 3 ] && echo 0.9 || echo 0.22)
  sox -q -n -r $R -c 1 "$tmp/n$i.wav" synth $len sine $f sine $(awk "BEGIN{print $f*2.01}") \
      fade q 0.002 $len $(awk "BEGIN{print $len*0.8}") gain -8 pad $(awk "BEGIN{print $i*0.12}") 0
done
sox -q -n -r $R -c 1 "$tmp/sh.wav" synth 1.2 whitenoise gain -28 highpass 6000 tremolo 24 60 fade h 0.3 1.2 0.6
sox -q -m "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/sh.wav" "$tmp/c.wav" norm -2
enc "$tmp/c.wav" "$sfx/spin_prize.ogg"

# The team panel turning to another team: a quick airy swish with a light blip on its end.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.22 pinknoise band 1800 1400 fade h 0.08 0.22 0.12 gain -8
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.06 sine 1320 fade q 0.001 0.06 0.05 gain -12 pad 0.14 0
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -5
enc "$tmp/c.wav" "$sfx/team_change.ogg"

# Menu music: a bright four-chord loop (C, A minor, F, G) with a bass line and a simple beat,
# 16 bars at 112 beats a minute. Each bar is built, then the bars are joined.
bar=$(awk 'BEGIN{printf "%.4f", 4*60/112}')
beat=$(awk 'BEGIN{printf "%.4f", 60/112}')
chords=("261.63 329.63 392.00" "220.00 261.63 329.63" "174.61 220.00 261.63" "196.00 246.94 293.66")
bass=(65.41 55.00 43.65 49.00)
bars=()
for rep in 0 1 2 3; do
  for c in 0 1 2 3; do
    set -- ${chords[$c]}
    n=$((rep * 4 + c))
    sox -q -n -r $R -c 1 "$tmp/pad$n.wav" synth $bar triangle $1 triangle $2 triangle $3 \
        tremolo $(awk "BEGIN{print 112/60}") 35 fade t 0.02 $bar 0.08 gain -10
    sox -q -n -r $R -c 1 "$tmp/bass$n.wav" synth $beat sine ${bass[$c]} fade q 0.005 $beat 0.2 gain -4 \
        repeat 3
    sox -q -n -r $R -c 1 "$tmp/kick$n.wav" synth 0.12 sine 110-45 fade q 0.001 0.12 0.1 gain -2 pad 0 \
        $(awk "BEGIN{print $beat-0.12}") repeat 3
    sox -q -n -r $R -c 1 "$tmp/hat$n.wav" synth 0.03 whitenoise highpass 7000 fade q 0.001 0.03 0.025 gain -16 \
        pad $(awk "BEGIN{print $beat/2}") $(awk "BEGIN{print $beat/2-0.03}") repeat 3
    # Arpeggio on the last two of each four bars, so the loop breathes.
    if [ $rep -ge 2 ]; then
      e=$(awk "BEGIN{printf \"%.4f\", $beat/2}")
      sox -q -n -r $R -c 1 "$tmp/arp$n.wav" synth $e square $(awk "BEGIN{print $1*2}") fade q 0.005 $e 0.1 gain -22 : \
          synth $e square $(awk "BEGIN{print $2*2}") fade q 0.005 $e 0.1 gain -22 : \
          synth $e square $(awk "BEGIN{print $3*2}") fade q 0.005 $e 0.1 gain -22 : \
          synth $e square $(awk "BEGIN{print $2*2}") fade q 0.005 $e 0.1 gain -22 repeat 1
      sox -q -m "$tmp/pad$n.wav" "$tmp/bass$n.wav" "$tmp/kick$n.wav" "$tmp/hat$n.wav" "$tmp/arp$n.wav" "$tmp/bar$n.wav"
    else
      sox -q -m "$tmp/pad$n.wav" "$tmp/bass$n.wav" "$tmp/kick$n.wav" "$tmp/hat$n.wav" "$tmp/bar$n.wav"
    fi
    bars+=("$tmp/bar$n.wav")
  done
done
sox -q "${bars[@]}" "$tmp/music.wav" norm -3
enc "$tmp/music.wav" "$music/menu_loop.ogg"

# ---- The crowd you can hear: the menu's click and the winners' ceremony music. ----------------

# Menu click: a short soft tick, a pitched knock with a breath of noise.
sox -q -n -r $R -c 1 "$tmp/a.wav" synth 0.035 sine 1800 fade q 0.0005 0.035 0.03 gain -6
sox -q -n -r $R -c 1 "$tmp/b.wav" synth 0.02 pinknoise highpass 2500 fade q 0.0005 0.02 0.018 gain -14
sox -q -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" norm -6
enc "$tmp/c.wav" "$sfx/click.ogg"

# Ceremony music: a brass-like fanfare, I IV V I in D at 96 beats a minute, four bars twice, with
# a timpani roll on each bar's first beat and the crowd's cheer under the last bar.
cbar=$(awk 'BEGIN{printf "%.4f", 4*60/96}')
cbeat=$(awk 'BEGIN{printf "%.4f", 60/96}')
fan=("293.66 369.99 440.00" "392.00 493.88 587.33" "440.00 554.37 659.25" "293.66 369.99 587.33")
cbars=()
for rep in 0 1; do
  for c in 0 1 2 3; do
    set -- ${fan[$c]}
    n=$((rep * 4 + c))
    sox -q -n -r $R -c 1 "$tmp/brass$n.wav" synth $cbar sawtooth $1 sawtooth $2 sawtooth $3 sawtooth $(awk "BEGIN{print $1/2}") \
        gain -14 lowpass 1800 tremolo 5 12 fade t 0.04 $cbar 0.25
    sox -q -n -r $R -c 1 "$tmp/timp$n.wav" synth 0.5 sine $(awk "BEGIN{print $1/4}") fade q 0.002 0.5 0.45 gain -3 \
        pad 0 $(awk "BEGIN{print $cbar-0.5}")
    sox -q -n -r $R -c 1 "$tmp/snare$n.wav" synth 0.08 whitenoise band 1800 1200 fade q 0.001 0.08 0.07 gain -18 \
        pad $cbeat $(awk "BEGIN{print $cbeat-0.08}") repeat 1
    sox -q -m "$tmp/brass$n.wav" "$tmp/timp$n.wav" "$tmp/snare$n.wav" "$tmp/cbar$n.wav"
    cbars+=("$tmp/cbar$n.wav")
  done
done
sox -q "${cbars[@]}" "$tmp/fanfare.wav"
clen=$(soxi -D "$tmp/fanfare.wav")
sox -q -n -r $R -c 1 "$tmp/cheer.wav" synth $clen brownnoise band 700 900 tremolo 0.4 30 fade t 2 $clen 1.5 gain -16
sox -q -m "$tmp/fanfare.wav" "$tmp/cheer.wav" "$tmp/c.wav" norm -3 fade t 0 $clen 0.8
enc "$tmp/c.wav" "$music/ceremony.ogg"

echo "make-sfx: $(ls "$sfx" | wc -l) effects, $(ls "$music" | wc -l) music clips"
