"""What the window scripts share: a virtual X display, the game under it with its controls file
and events file, xdotool input, and answering the match's boxes as a player would.

The game writes where its controls are (KORVALEN_CONTROLS_FILE) and one line per moment of play
(KORVALEN_EVENTS_FILE: "release t=... ai=0", "shot t=... grade=PERFECT after=0.452 dir=Cover ai=0",
"hit", "catch", "throw", "keeper", "toss", "picture ... file=..."); with KORVALEN_SHOT_EVENTS it
saves its own frame as a PNG a set time after the moments named there.
"""
import math
import os
import random
import signal
import subprocess
import sys
import time


def start_xvfb(display):
    """A virtual display of 1280x720; "auto" takes the first free display number. Returns the
    server's process and the display's name."""
    if display != "auto":
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        return xvfb, display
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()  # written once the server is ready
    if not number:
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number



def close_all(games, xvfb):
    """The common end of a script: quits every game still open, then stops the display."""
    for game in list(games):
        game.quit()
    xvfb.terminate()
    try:
        xvfb.wait(5)
    except subprocess.TimeoutExpired:
        xvfb.kill()


def fresh_run(argv):
    """The common start of a script that plays from a fresh store: reads BINARY OUT [--display D]
    from argv, empties OUT of pictures and of the last run's store, makes a time-out from
    outside (SIGTERM) still close the games and the display, and starts the display ("auto": the
    first free one, so a display left by another run is never taken over). Returns the binary,
    OUT, the display server and the environment the game runs in (its store in OUT)."""
    binary, out = os.path.abspath(argv[1]), argv[2]
    display = argv[argv.index("--display") + 1] if "--display" in argv else "auto"
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    store_file = os.path.join(out, "store.db")
    for suffix in ("", "-wal", "-shm", "-journal"):
        if os.path.exists(store_file + suffix):
            os.remove(store_file + suffix)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    xvfb, display = start_xvfb(display)
    env = dict(os.environ, DISPLAY=display, KORVALEN_STORE=store_file, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    return binary, out, xvfb, env


class Game:
    def __init__(self, game, out, args, display=":93", use_xvfb=True, shot_events="", seed=7, store=":memory:"):
        self.out = out
        os.makedirs(out, exist_ok=True)
        # A stopped run still takes its game and its display down (the scripts close in finally).
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        self.rng = random.Random(seed)
        self.env = dict(os.environ)
        self.xvfb = None
        if use_xvfb or not self.env.get("DISPLAY"):
            self.xvfb, self.env["DISPLAY"] = start_xvfb(display)
        self.controls = os.path.join(out, "controls.txt")
        self.events = os.path.join(out, "events.txt")
        for f in (self.controls, self.events):
            if os.path.exists(f):
                os.remove(f)
        self.env.update({"KORVALEN_CONTROLS_FILE": self.controls, "KORVALEN_EVENTS_FILE": self.events,
                         "KORVALEN_STORE": store, "ALSOFT_DRIVERS": "null", "SDL_AUDIODRIVER": "dummy"})
        if shot_events:
            self.env.update({"KORVALEN_SHOT_EVENTS": shot_events, "KORVALEN_SHOT_DIR": out})
        self.env.pop("SDL_VIDEODRIVER", None)
        self.log = open(os.path.join(out, "game.log"), "w")
        self.proc = subprocess.Popen([game, *args], env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.events_read = 0
        self.last_action = 0.0
        self.taken = set()
        self.seen = None

    # Input and pictures ------------------------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def timed_swipe(self, released, angle, at, pixels=200):
        """A drag of `pixels` from the middle of the field at `angle` (in half turns, 0 is to the
        right, 0.5 up) whose first move lands `at` seconds after the moment `released`."""
        dx = pixels * math.cos(angle * math.pi)
        dy = -pixels * math.sin(angle * math.pi)  # the screen's y runs down
        x0, y0 = 640 - int(dx / 2), 380 - int(dy / 2)
        self.xdo("mousemove", x0, y0)
        wait = released + at - 0.03 - time.time()
        if wait > 0:
            time.sleep(wait)
        self.xdo("mousedown", 1)
        time.sleep(0.03)
        self.xdo("mousemove", int(x0 + dx * 0.6), int(y0 + dy * 0.6))
        time.sleep(0.03)
        self.xdo("mousemove", int(x0 + dx), int(y0 + dy))
        time.sleep(0.03)
        self.xdo("mouseup", 1)

    def click(self, x, y):
        self.xdo("mousemove", x, y)
        time.sleep(0.05)
        self.xdo("click", 1)

    def screenshot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(self.out, name + ".png")], env=self.env,
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # What the game says ------------------------------------------------------------------------
    def spots(self):
        spots = {}
        try:
            with open(self.controls) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 3:
                        spots.setdefault(parts[0], (int(parts[1]), int(parts[2])))
        except OSError:
            pass
        names = sorted(spots)
        if names != self.seen:
            self.seen = names
            print(f"{time.strftime('%H:%M:%S')} controls: {' '.join(names)}", flush=True)
        return spots

    def new_events(self):
        """Lines the game wrote since the last call, as (kind, {key: value})."""
        out = []
        try:
            with open(self.events) as f:
                lines = f.read().split("\n")
        except OSError:
            return out
        complete = lines[:-1]  # the last piece may be a line still being written
        for line in complete[self.events_read:]:
            parts = line.split()
            if parts:
                out.append((parts[0], dict(p.split("=", 1) for p in parts[1:] if "=" in p)))
        self.events_read = len(complete)
        return out

    # The match's boxes -------------------------------------------------------------------------
    BOXES = (("StartBtn", "summary"), ("HeadsBtn", "toss"), ("TailsBtn", "toss"),
             ("ChooseBatBtn", "toss-result"), ("ChooseBowlBtn", "toss-result"), ("IntroSkip", "intro"),
             ("TeamShowSkip", None), ("SecondInningsBtn", "innings-summary"),
             ("CONTINUEBtn", "scorecard"), ("PLAYBtn", None),
             # Our other games' promotion may come up over the end box: closed, as a player would.
             ("PromoCloseBtn", None))

    def answer_box(self, spots, prefer_bat=True):
        """Presses the control of the box that is up, if any; True when one was pressed."""
        if time.time() - self.last_action < 0.6:
            return False
        for name, picture in self.BOXES:
            if name not in spots:
                continue
            if name in ("ChooseBatBtn", "ChooseBowlBtn"):
                want = "ChooseBatBtn" if prefer_bat else "ChooseBowlBtn"
                if want in spots:
                    name = want
            if name == "PLAYBtn":
                # The bowling card: the player's side picks its bowler for the over first.
                rows = [n for n in spots if n.startswith("Row")]
                if rows:
                    self.click(*spots[self.rng.choice(rows)])
                    time.sleep(0.4)
            if picture and picture not in self.taken:
                self.screenshot(picture)
                self.taken.add(picture)
            self.click(*spots[name])
            print(f"  pressed {name}", flush=True)
            self.last_action = time.time()
            return True
        return False

    def bowl(self, spots):
        """The player's bowling: a moment's wait for the speed bar, then bowl."""
        if "BowlBtn" not in spots or time.time() - self.last_action < 0.6:
            return False
        time.sleep(self.rng.uniform(0.2, 1.0))
        self.click(*spots["BowlBtn"])
        print("  pressed BowlBtn", flush=True)
        self.last_action = time.time()
        return True

    @staticmethod
    def ended(spots):
        return "HomeBtn" in spots and "RestartBtn" in spots

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(5)
