#!/usr/bin/env python3
"""Plays a short match in the real game window with synthetic mouse input only.

Starts the game under a virtual X display (or the DISPLAY given), reads where the game's
controls are from the file the game keeps for this (KORVALEN_CONTROLS_FILE), and clicks and drags
with xdotool as a player would: starts the match, calls the toss, chooses, skips the intro, swipes
shots when batting, bowls when bowling, closes the scorecards, and plays on to the end box.
Screenshots of the stages land in the output folder. Exit status 0 when the end box was reached.

    tests/window/play_match.py BUILD/app/korvalen OUTDIR [--minutes M] [--overs N] [--display :93|auto] [--xvfb]
                               [--until end|innings]

With --until innings it stops with success at the innings summary (the short run CI makes).
"""
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import start_xvfb  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    game, out = sys.argv[1], sys.argv[2]
    def arg(name, default):
        return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default

    minutes = arg("--minutes", 12.0)
    display = arg("--display", ":93")
    until = arg("--until", "end")
    overs = arg("--overs", 0)
    os.makedirs(out, exist_ok=True)
    rng = random.Random(7)
    env = dict(os.environ)
    xvfb = None
    if not env.get("DISPLAY") or "--xvfb" in sys.argv:
        xvfb, env["DISPLAY"] = start_xvfb(display)
        print(f"virtual display {env['DISPLAY']}", flush=True)
    controls = os.path.join(out, "controls.txt")
    env.update({"KORVALEN_CONTROLS_FILE": controls, "KORVALEN_STORE": ":memory:",
                "ALSOFT_DRIVERS": "null", "SDL_AUDIODRIVER": "dummy"})
    env.pop("SDL_VIDEODRIVER", None)
    log = open(os.path.join(out, "game.log"), "w")
    proc = subprocess.Popen([game, "--play-match", *(["--overs", str(overs)] if overs else [])], env=env, stdout=log, stderr=subprocess.STDOUT)

    def xdo(*args):
        subprocess.run(["xdotool", *map(str, args)], env=env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shot(name):
        try:
            subprocess.run(["import", "-window", "root", os.path.join(out, name + ".png")], env=env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError:
            pass  # no ImageMagick: the run goes on without its pictures

    def read():
        spots = {}
        try:
            with open(controls) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 3:
                        spots.setdefault(parts[0], (int(parts[1]), int(parts[2])))
        except OSError:
            pass
        return spots

    def click(x, y):
        xdo("mousemove", x, y)
        time.sleep(0.05)
        xdo("click", 1)

    def swipe(dx, dy):
        x0, y0 = 640 + rng.randint(-150, 150), 420 + rng.randint(-60, 60)
        xdo("mousemove", x0, y0)
        xdo("mousedown", 1)
        for i in range(1, 7):
            xdo("mousemove", int(x0 + dx * i / 6), int(y0 + dy * i / 6))
            time.sleep(0.015)
        xdo("mouseup", 1)

    # A stopped run still takes its game and its display down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        return play(proc, spots_of=read, xdo=xdo, shot=shot, click=click, swipe=swipe, rng=rng,
                    minutes=minutes, until=until)
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
        if xvfb:
            xvfb.terminate()
            xvfb.wait(5)


def play(proc, spots_of, xdo, shot, click, swipe, rng, minutes, until):
    read = spots_of
    taken = set()
    seen = []
    deadline = time.time() + minutes * 60
    last_action = 0.0
    ended = False
    while time.time() < deadline and proc.poll() is None:
        spots = read()
        names = sorted(spots)
        if names != (seen[-1] if seen else None):
            seen.append(names)
            print(f"{time.strftime('%H:%M:%S')} controls: {' '.join(names)}", flush=True)
        now = time.time()
        if now - last_action < 0.6:
            time.sleep(0.1)
            continue

        def press(name, picture=None):
            nonlocal last_action
            if picture and picture not in taken:
                shot(picture)
                taken.add(picture)
            click(*spots[name])
            print(f"  pressed {name}", flush=True)
            last_action = time.time()

        if "HomeBtn" in spots and "RestartBtn" in spots:
            time.sleep(1.0)
            shot("result")
            ended = True
            break
        if until == "innings" and "SecondInningsBtn" in spots:
            time.sleep(0.5)
            shot("innings-summary")
            ended = True
            break
        for name, picture in (("StartBtn", "summary"), ("HeadsBtn", "toss"), ("TailsBtn", "toss"),
                              ("ChooseBatBtn", "toss-result"), ("ChooseBowlBtn", "toss-result"), ("IntroSkip", "intro"),
                              ("TeamShowSkip", None), ("SecondInningsBtn", "innings-summary"),
                              ("CONTINUEBtn", "scorecard"), ("PLAYBtn", None)):
            if name in spots:
                if name == "PLAYBtn":
                    # The bowling card: the player's side picks its bowler for the over first.
                    rows = [n for n in spots if n.startswith("Row")]
                    if rows:
                        click(*spots[rng.choice(rows)])
                        time.sleep(0.4)
                press(name, picture)
                break
        else:
            # Bowling: wait for a good speed on the bar, then press bowl. Batting: swipe a shot in
            # a random direction now and then; the timing word says how it went.
            if "BowlBtn" in spots:
                time.sleep(rng.uniform(0.2, 1.0))
                press("BowlBtn", "bowling")
                time.sleep(2.5)
                shot("delivery")
            else:
                angle = rng.choice([(0, -160), (120, -120), (-120, -120), (160, 0), (-160, 0), (90, -150)])
                swipe(*angle)
                if "shot" not in taken and rng.random() < 0.3:
                    time.sleep(0.25)
                    shot("shot")
                    taken.add("shot")
                last_action = time.time() + rng.uniform(0.2, 1.2)
        time.sleep(0.1)
    goal = "the innings summary" if until == "innings" else "the end box"
    print(f"reached {goal}" if ended else f"did not reach {goal}", flush=True)
    return 0 if ended else 1


if __name__ == "__main__":
    sys.exit(main())
