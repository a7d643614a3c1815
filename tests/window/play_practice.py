#!/usr/bin/env python3
"""Bats against the bowling machine in the nets, in the real game window, with mouse swipes.

Starts the game straight into batting practice (`--practice batting`) with its store in a file,
presses START, then for each of two machine forces (the number keys: 8 and 9 tenths of its most)
fires balls with the space key between the bowler's deliveries and swipes up the screen at an
early, a perfect or a late moment of the ball's time to the crease after the machine's release. The events file says which grade
the game gave each swipe and whether the bat met the ball; the game saves its frame once the
timing word is up. Afterwards the store is read back: practice writes no score, record or coin.
A table of the swipes goes to OUT/practice.txt. Exit status 0 when at least `--balls` machine
balls were graded as intended and met by the bat, the store holds none of the match's keys and
its coins are what the launch left there.

    tests/window/play_practice.py BUILD/app/korvalen OUTDIR [--balls N] [--display :95] [--xvfb]
"""
import os
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import Game  # noqa: E402

FORCES = ["8", "9"]
# Seconds from the machine's release to its ball reaching the striker's crease, by force key (the
# headless practice scene's figures). The grade windows stretch with it: early before 0.41 of it,
# late from 0.82.
TO_CREASE = {"8": 1.10, "9": 0.97}
# When to cross the swipe threshold, as a part of the ball's time to the crease, and the grade
# that gives.
TIMINGS = [(0.2, "EARLY"), (0.6, "PERFECT"), (0.88, "LATE")]
MATCH_KEYS = ["mBallsPlayed", "mTotalScore", "mFours", "mSixes", "mHighest", "mWickets", "thisInning4",
              "thisInning6", "BeatYourBestScore", "mWon", "mLost", "ScoreToBeat", "challengesCompleted"]


def arg(name, default):
    return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


def stored(path):
    """The store's keys and values (the game keeps them in one table of key and value)."""
    out = {}
    try:
        db = sqlite3.connect(path)
        for table, in db.execute("select name from sqlite_master where type='table'"):
            cols = [c[1] for c in db.execute(f"pragma table_info({table})")]
            if len(cols) >= 2:
                for row in db.execute(f"select * from {table}"):
                    out[str(row[0])] = row[1:]
        db.close()
    except sqlite3.Error as e:
        print(f"store: {e}")
    return out


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    wanted = arg("--balls", 10)
    store = os.path.abspath(os.path.join(out, "store.db"))
    os.makedirs(out, exist_ok=True)
    for f in (store, store + "-wal", store + "-shm"):
        if os.path.exists(f):
            os.remove(f)
    g = Game(exe, out, ["--practice", "batting"], display=arg("--display", ":95"), use_xvfb="--xvfb" in sys.argv,
             shot_events="timing", store=store)
    results = []
    before = {}
    last_release = time.time()
    try:
        deadline = time.time() + 20
        while "BattingTutStart" not in g.spots() and time.time() < deadline:
            time.sleep(0.2)
        g.screenshot("practice-start")
        time.sleep(1.0)
        before = stored(store)  # what the launch itself wrote (the first-launch coins among it)
        g.click(*g.spots()["BattingTutStart"])
        time.sleep(0.5)
        g.xdo("mousemove", 900, 600)
        g.xdo("click", 1)  # the tap the first swipe of a run needs before it
        deadline = time.time() + 6 * 60
        ball = 0
        while len(results) < 2 * len(TIMINGS) * 2 and time.time() < deadline and g.proc.poll() is None:
            # Between the bowler's deliveries: his ball ends five seconds after its release.
            for kind, _ in g.new_events():
                if kind == "release":
                    last_release = time.time()
            if time.time() - last_release < 5.6:
                time.sleep(0.1)
                continue
            force = FORCES[(ball // len(TIMINGS)) % len(FORCES)]
            part, grade = TIMINGS[ball % len(TIMINGS)]
            delay = part * TO_CREASE[force]
            g.xdo("key", force)
            time.sleep(0.15)
            g.xdo("key", "space")
            released = time.time()
            g.xdo("mousemove", 640, 520)
            time.sleep(max(0.0, released + delay - 0.06 - time.time()))
            g.xdo("mousedown", 1)
            time.sleep(0.03)
            g.xdo("mousemove", 640, 420)
            time.sleep(0.03)
            g.xdo("mousemove", 640, 320)
            g.xdo("mouseup", 1)
            got, hit, machine_release, after = "-", False, False, "-"
            until = time.time() + 2.5
            while time.time() < until:
                for kind, f in g.new_events():
                    if kind == "release":
                        if time.time() - released < 0.5:
                            machine_release = True
                        last_release = time.time()
                    elif kind == "shot":
                        got, after = f.get("grade", "-"), f.get("after", "-")
                    elif kind == "hit":
                        hit = True
                time.sleep(0.05)
            if ball == 1 or ball == len(TIMINGS) + 1:
                g.screenshot(f"practice-force{force}")
            results.append((ball, force, delay, grade, got, after, hit, machine_release))
            print(f"  ball {ball}: force 0.{force}, swipe at {delay:.2f} s ({grade}); game: {got} after {after} s, "
                  f"{'hit' if hit else 'missed'}", flush=True)
            ball += 1
            last_release = time.time()  # the machine's ball also runs five seconds
        g.click(*g.spots().get("HomeBtn", (1180, 46)))
        time.sleep(3)
        g.screenshot("practice-home")
    finally:
        g.close()
    keys = stored(store)
    written = [k for k in MATCH_KEYS if k in keys]
    coins = keys.get("Coins")
    changed = sorted(k for k in keys if keys[k] != before.get(k))
    with open(os.path.join(out, "practice.txt"), "w") as f:
        f.write("ball force swipe_after wanted got game_after hit\n")
        for r in results:
            f.write(" ".join(str(x) for x in r[:7]) + "\n")
        f.write(f"store keys: {sorted(keys)}; changed during practice: {changed}\n")
    good = sum(1 for r in results if r[3] == r[4])
    hits = sum(1 for r in results if r[6])
    print(f"{len(results)} machine balls, {good} graded as intended, {hits} hit; "
          f"store keys {sorted(keys)}; match keys written: {written or 'none'}; Coins {coins} "
          f"(at start {before.get('Coins')}); changed during practice: {changed or 'nothing'}")
    return 0 if good >= wanted and hits >= wanted and not written and "Coins" not in changed else 1


if __name__ == "__main__":
    sys.exit(main())
