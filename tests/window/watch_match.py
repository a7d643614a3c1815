#!/usr/bin/env python3
"""Watches the computer play both sides of a match in the real game window.

Starts the game with --play-match --computer-both-sides (the computer bats, bowls and answers the
boxes) and asks it for pictures of its own frame at the fielding moments: a catch, a throw in
flight, the keeper taking a throw, and the toss. Plays until the end box or until every kind of
picture asked for has been taken, then prints what was taken. Exit status 0 when each kind was
taken at least once.

    tests/window/watch_match.py BUILD/app/korvalen OUTDIR [--overs N] [--minutes M]
                                [--pictures catch,throw,keeper,toss] [--display :93] [--xvfb]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import Game  # noqa: E402


def arg(name, default):
    return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    kinds = arg("--pictures", "catch,throw,keeper,toss").split(",")
    g = Game(exe, out, ["--play-match", "--computer-both-sides", "--overs", str(arg("--overs", 4))],
             display=arg("--display", ":93"), use_xvfb="--xvfb" in sys.argv, shot_events=",".join(kinds))
    deadline = time.time() + arg("--minutes", 20.0) * 60
    taken = {k: [] for k in kinds}
    counts = {}
    ended = False
    try:
        while time.time() < deadline and g.proc.poll() is None:
            for kind, f in g.new_events():
                counts[kind] = counts.get(kind, 0) + 1
                if kind == "picture":
                    name = os.path.basename(f.get("file", ""))
                    for k in kinds:
                        if name.startswith(k + "-"):
                            taken[k].append(name)
                    print(f"{time.strftime('%H:%M:%S')} picture {name}", flush=True)
            if all(taken.values()):
                time.sleep(1.0)  # the last picture is written at the end of its frame
                break
            if g.ended(g.spots()):
                ended = True
                break
            time.sleep(0.05)
    finally:
        g.close()
    print("moments: " + ", ".join(f"{k} {n}" for k, n in sorted(counts.items())), flush=True)
    for k in kinds:
        print(f"{k}: {' '.join(taken[k]) or 'none'}", flush=True)
    print("reached the end box" if ended else "stopped before the end box", flush=True)
    return 0 if all(taken.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
