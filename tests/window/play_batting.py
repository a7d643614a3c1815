#!/usr/bin/env python3
"""Bats in the real game window with aimed and timed swipes, as a player would.

Plays a quick match (two overs by default) with synthetic mouse input only. When the player bats,
the game's events file says the moment the ball is released; the script then drags the mouse in a
chosen direction at a chosen time after the release, cycling the eight swipe directions and aiming
at the early, perfect and late windows of the timing grade, and reads back from the events file
which grade and direction the game gave each swipe. The game saves its own frame a moment after
each hit (the ball leaving the bat) and once the timing word is up. A table of the swipes goes to
OUT/swipes.txt. Exit status 0 when at least `--deliveries` swipes were graded as intended.

    tests/window/play_batting.py BUILD/app/korvalen OUTDIR [--deliveries N] [--overs N] [--minutes M]
                                 [--display :94] [--xvfb]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import Game  # noqa: E402

# Swipe angles (the game's a = atan2(dy, dx) / pi with y up) at the middle of each sector, and
# the shot the game's sectors give for them.
SECTORS = [(-0.5, "Straight"), (-0.25, "LongOn"), (0.0, "SquareLeg"), (0.25, "FineLeg"),
           (0.5, "Back"), (0.75, "ThirdMan"), (1.0, "Cover"), (-0.75, "LongOff")]
# Seconds after the release to cross the swipe threshold, and the grade that should give
# (early before 0.3 s, perfect until 0.6 s, late after).
TIMINGS = [(0.15, "EARLY"), (0.45, "PERFECT"), (0.85, "LATE")]
SWIPE_PIXELS = 200  # well past the threshold of 5 % of the screen height


def arg(name, default):
    return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    wanted = arg("--deliveries", 10)
    overs = arg("--overs", 2)
    minutes = arg("--minutes", 14.0)
    g = Game(exe, out, ["--play-match", "--overs", str(overs)], display=arg("--display", ":94"),
             use_xvfb="--xvfb" in sys.argv, shot_events="hit,timing,toss")
    plan_index = 0
    pending = None  # (release wall time, angle, sector, delay, grade) awaiting the game's grade
    results = []
    tapped = False
    player_batting = False
    deadline = time.time() + minutes * 60
    ended = False
    # Lead of the press before the aimed moment: xdotool's start-up and the frame that reads it.
    lead = 0.03
    try:
        while time.time() < deadline and g.proc.poll() is None:
            for kind, f in g.new_events():
                if kind == "release" and pending:
                    # The last swipe got no shot: the ball had already hit the body, or the
                    # striker was running.
                    _, angle, sector, delay, grade = pending
                    results.append([len(results) + 1, sector, "none", delay, float("nan"), grade, "none", False])
                    print(f"  swipe {len(results)}: aimed {sector} at {delay:.2f} s ({grade}); game: no shot", flush=True)
                    pending = None
                if kind == "release":
                    player_batting = f.get("ai") == "0"
                if kind == "release" and player_batting:
                    released = time.time()
                    angle, sector = SECTORS[plan_index % len(SECTORS)]
                    delay, grade = TIMINGS[plan_index % len(TIMINGS)]
                    plan_index += 1
                    if not tapped:
                        # The first swipe of a run of the game needs a tap before it.
                        g.xdo("mousemove", 640, 300)
                        g.xdo("click", 1)
                        tapped = True
                    g.timed_swipe(released, angle, delay - lead, SWIPE_PIXELS)
                    pending = (released, angle, sector, delay, grade)
                elif kind == "shot" and f.get("ai") == "0" and pending:
                    _, angle, sector, delay, grade = pending
                    got, after, direction = f.get("grade"), float(f.get("after", "nan")), f.get("dir")
                    results.append([len(results) + 1, sector, direction, delay, after, grade, got, False])
                    print(f"  swipe {len(results)}: aimed {sector} at {delay:.2f} s ({grade}); "
                          f"game: {direction} at {after:.3f} s ({got})", flush=True)
                    pending = None
                elif kind == "hit" and player_batting and results and results[-1][2] == f.get("dir"):
                    results[-1][7] = True
                elif kind == "picture":
                    print(f"  game picture {f.get('file')}", flush=True)
            spots = g.spots()
            if g.ended(spots):
                time.sleep(1.0)
                g.screenshot("result")
                ended = True
                break
            if not g.answer_box(spots, prefer_bat=True):
                g.bowl(spots)
            time.sleep(0.005)
    finally:
        g.close()
    with open(os.path.join(out, "swipes.txt"), "w") as f:
        f.write("n  aimed-direction  game-direction  aimed-s  game-s  intended  graded   bat-met-ball\n")
        for r in results:
            f.write(f"{r[0]:<3}{r[1]:<17}{r[2]:<16}{r[3]:<9.2f}{r[4]:<8.3f}{r[5]:<10}{r[6]:<9}{'yes' if r[7] else 'no'}\n")
    good = sum(1 for r in results if r[5] == r[6] and r[1] == r[2])
    print(f"the bat met the ball on {sum(1 for r in results if r[7])} of them", flush=True)
    print(f"{len(results)} swipes, {good} graded and aimed as intended; "
          f"{'reached' if ended else 'did not reach'} the end box", flush=True)
    return 0 if len(results) >= wanted and good >= wanted else 1



if __name__ == "__main__":
    sys.exit(main())
