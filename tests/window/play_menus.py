#!/usr/bin/env python3
"""Plays through the menus in the real game window with synthetic mouse input only.

Starts the game as a player does (no arguments) under a virtual X display, reads where the
controls are from the file the game keeps for this (KORVALEN_CONTROLS_FILE), and clicks with
xdotool: from the splash through the main menu to a quick match (team, squad, overs, stadium,
play) and on to the match's first delivery, closing the ads and the daily reward on the way.
Then, in a second run of the game on the same store, it opens the options, drags the music
slider, picks the low quality and the second commentary language; a third run checks in the
store file and on screen that the choices were kept. A fourth run starts two rounds into a
tournament's group stage with 50 coins: the groups table comes up with the computer's fixtures
of both rounds played (read back from the store), the fixtures offer only the third match, and
quick play, which 50 coins cannot stake, leads to a challenge instead. A fifth run watches the
computer play a one-over match to its end and goes home: the rating prompt comes up once, is
answered with four stars (kept in the store), closed, and is not shown again when the player comes
back to the menu from practice. Screenshots of every screen land in OUTDIR. Exit status 0 when
every stage was reached and the options were kept.

    tests/window/play_menus.py BUILD/app/korvalen OUTDIR [--display auto|:N]
"""
import os
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import close_all, fresh_run  # noqa: E402


RUNNING = []  # games still open, closed on any way out


class Game:
    def __init__(self, binary, out, env, tag, args=()):
        self.out, self.env, self.tag = out, env, tag
        self.controls = os.path.join(out, f"controls-{tag}.txt")
        if os.path.exists(self.controls):
            os.remove(self.controls)
        env = dict(env, KORVALEN_CONTROLS_FILE=self.controls)
        self.log = open(os.path.join(out, f"game-{tag}.log"), "w")
        self.proc = subprocess.Popen([binary, *args], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        RUNNING.append(self)
        self.shots = []

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shot(self, name):
        path = os.path.join(self.out, f"{name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.shots.append(path)
        print(f"  screenshot {path}", flush=True)

    def spots(self):
        found = {}
        try:
            with open(self.controls) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 3:
                        found.setdefault(parts[0], (int(parts[1]), int(parts[2])))
        except OSError:
            pass
        return found

    def click(self, x, y):
        self.xdo("mousemove", x, y)
        time.sleep(0.05)
        self.xdo("click", 1)

    def drag(self, x0, y0, x1, y1):
        self.xdo("mousemove", x0, y0)
        self.xdo("mousedown", 1)
        for i in range(1, 9):
            self.xdo("mousemove", int(x0 + (x1 - x0) * i / 8), int(y0 + (y1 - y0) * i / 8))
            time.sleep(0.02)
        self.xdo("mouseup", 1)

    def clear_popups(self, spots):
        """Closes a full-screen ad, the daily reward and the rating prompt; True when it did."""
        for name, picture in (("Close", "ad"), ("DailyCloseBtn", "daily-reward"), ("RateCloseBtn", "rating")):
            if name in spots:
                if picture and not os.path.exists(os.path.join(self.out, picture + ".png")):
                    self.shot(picture)
                self.click(*spots[name])
                print(f"  closed {name}", flush=True)
                time.sleep(0.6)
                return True
        return False

    def wait_for(self, name, seconds=25, clear=True):
        """Waits until the control is on screen (closing pop-ups meanwhile); its spot or None."""
        deadline = time.time() + seconds
        while time.time() < deadline and self.proc.poll() is None:
            spots = self.spots()
            if clear and name not in spots and self.clear_popups(spots):
                continue
            if name in spots:
                return spots[name]
            time.sleep(0.15)
        print(f"  {name} never came (controls: {' '.join(sorted(self.spots()))})", flush=True)
        return None

    def press(self, name, picture=None, settle=0.5):
        spot = self.wait_for(name)
        if not spot:
            return False
        time.sleep(settle)  # entrance tweens and the frame after a panel change
        spot = self.spots().get(name, spot)
        if picture:
            self.shot(picture)
        self.click(*spot)
        print(f"  pressed {name}", flush=True)
        time.sleep(0.4)
        return True

    def quit(self):
        if self in RUNNING:
            RUNNING.remove(self)
        self.proc.terminate()  # the window closes as on a quit: the store is saved
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def quick_match(game):
    time.sleep(0.4)
    game.shot("splash")
    for name, picture in (("PlayBtn", "menu"), ("QuickPlayBtn", "modes"), ("NextT1", "team"), ("TeamNextBtn", "team-changed"),
                          ("SquadNextBtn", "squad"), ("Overs0", "overs"), ("OversNextBtn", None),
                          ("Stadium0", "stadium"), ("StadiumNextBtn", None)):
        if not game.press(name, picture):
            return False
    # The loading screen, then the match scene's own boxes up to the first ball.
    time.sleep(0.3)
    game.shot("loading")
    deadline = time.time() + 90
    while time.time() < deadline and game.proc.poll() is None:
        spots = game.spots()
        if game.clear_popups(spots):
            continue
        for name, picture in (("StartBtn", "match-summary"), ("HeadsBtn", "toss"), ("TailsBtn", "toss"),
                              ("ChooseBatBtn", "toss-result"), ("ChooseBowlBtn", "toss-result"), ("IntroSkip", "intro"),
                              ("TeamShowSkip", None), ("CONTINUEBtn", "scorecard"), ("PLAYBtn", "bowling-card")):
            if name in spots:
                if name == "PLAYBtn":
                    rows = sorted(n for n in spots if n.startswith("Row"))
                    if rows:
                        game.click(*spots[rows[0]])
                        time.sleep(0.4)
                game.press(name, picture, settle=0.3)
                break
        else:
            if "BowlBtn" in spots:
                game.press("BowlBtn", "bowling", settle=0.8)
                time.sleep(2.7)  # the run-up: the ball leaves the hand 2.6 s after the bowl command
                game.shot("release")
                time.sleep(0.5)
                game.shot("first-delivery")
                return True
            if "MoveLeft" in spots:
                game.shot("batting")
                time.sleep(3.0)  # the computer's run-up and release
                game.drag(640, 460, 640, 300)
                time.sleep(0.3)
                game.shot("first-delivery")
                return True
        time.sleep(0.2)
    print("  the first delivery never came", flush=True)
    return False


def change_options(game):
    if not game.press("SettingsBtn", "menu-again"):
        return False
    spot = game.wait_for("MusicSlider")
    if not spot:
        return False
    time.sleep(0.4)
    game.shot("options")
    x, y = spot
    game.drag(x, y, x - 150, y)  # from the middle towards the left end: about a quarter
    time.sleep(0.3)
    for name in ("QualityLow", "Language1"):
        if not game.press(name, settle=0.2):
            return False
    time.sleep(0.5)
    game.shot("options-changed")
    return game.press("OptionsCloseBtn")


def seed(store_file, values):
    db = sqlite3.connect(store_file)
    try:
        db.executemany("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", values.items())
        db.commit()
    finally:
        db.close()


def tournament_and_broke(game, store_file):
    """Two rounds into the group stage: the table with the other fixtures, then a broke quick play."""
    ok = game.press("PlayBtn") and game.press("TournamentBtn") and game.press("WorldCupBtn")
    ok = ok and game.wait_for("GroupMatchesBtn") is not None
    time.sleep(0.6)
    game.shot("groups-table")
    values = stored(store_file)
    played = [f for f in (10, 11, 12) if f"TournamentWinner_{f}" in values]
    print(f"  the computer's group fixtures played: {played}", flush=True)
    ok = ok and played == [10, 11]
    ok = ok and game.press("GroupMatchesBtn") and game.wait_for("PlayFixture2") is not None
    time.sleep(0.5)
    game.shot("fixtures")
    spots = game.spots()
    ok = ok and "PlayFixture0" not in spots and "PlayFixture1" not in spots
    # Back from the world cup to the list of cups, then to the modes.
    ok = ok and game.press("BackBtn") and game.wait_for("WorldCupBtn") is not None and game.press("BackBtn")
    ok = ok and game.press("QuickPlayBtn")
    ok = ok and game.wait_for("BrokeChallengesBtn", clear=False) is not None
    time.sleep(0.4)
    game.shot("broke")
    ok = ok and "QuickPlayBtn" not in game.spots()  # the box covers the modes
    ok = ok and game.press("BrokeChallengesBtn") and game.wait_for("TeamNextBtn") is not None
    game.shot("broke-to-challenge")
    return ok


def rating_once(game, store_file):
    """A finished match brings the rating prompt; answered once, it is not seen on the next return."""
    deadline = time.time() + 420
    prompt = False
    while time.time() < deadline and game.proc.poll() is None and not prompt:
        spots = game.spots()
        prompt = "Star4" in spots
        if prompt:
            break
        # The computer plays and answers the match's boxes; the player closes what comes over it
        # (an ad, the house promotion, the daily reward) and goes home from the end box.
        for name in ("Close", "PromoCloseBtn", "DailyCloseBtn", "HomeBtn"):
            if name in spots:
                if name == "HomeBtn":
                    game.shot("match-end")
                game.click(*spots[name])
                print(f"  pressed {name}", flush=True)
                time.sleep(0.8)
                break
        else:
            time.sleep(0.5)
    if not prompt:
        print("  the rating prompt never came after the match", flush=True)
        return False
    time.sleep(0.5)
    game.shot("rating-after-match")
    ok = game.press("Star4", settle=0.2)
    ok = ok and game.wait_for("RateCloseBtn", clear=False) is not None
    time.sleep(0.6)
    game.shot("rating-answered")
    ok = ok and game.press("RateCloseBtn")
    rating = stored(store_file).get("StarRating")
    print(f"  stored StarRating={rating}", flush=True)
    ok = ok and str(rating) == "4"
    # Back to the menu once more, from practice: the prompt has been answered and stays away.
    ok = ok and game.press("PlayBtn") and game.press("PracticeBtn") and game.press("TeamNextBtn")
    ok = ok and game.press("BattingPracticeBtn")
    ok = ok and game.press("HomeBtn", "practice") and game.wait_for("PlayBtn", clear=False) is not None
    time.sleep(3.0)  # longer than the prompt's own opening and its close's delay
    game.shot("menu-after-practice")
    again = any(n in game.spots() for n in ("Star4", "RateCloseBtn"))
    print(f"  the rating prompt {'came back' if again else 'stayed away'} on the next return to the menu", flush=True)
    return ok and not again


def stored(store_file):
    db = sqlite3.connect(store_file)
    try:
        return dict(db.execute("SELECT key, value FROM kv"))
    finally:
        db.close()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    binary, out, xvfb, env = fresh_run(sys.argv)
    store_file = env["KORVALEN_STORE"]
    ok = False
    try:
        time.sleep(1.5)
        print("run 1: splash to the first delivery of a quick match", flush=True)
        game = Game(binary, out, env, "1")
        reached = quick_match(game)
        game.quit()
        print("run 2: the options", flush=True)
        game = Game(binary, out, env, "2")
        changed = change_options(game)
        game.quit()
        values = stored(store_file)
        music = float(values.get("MusicVolume", -1))
        kept = (0.05 < music < 0.6 and int(values.get("Quality", -1)) == 0 and int(values.get("commentryId", -1)) == 1)
        print(f"stored: MusicVolume={values.get('MusicVolume')} Quality={values.get('Quality')} "
              f"commentryId={values.get('commentryId')} Coins={values.get('Coins')}", flush=True)
        print("run 3: the options after a restart", flush=True)
        game = Game(binary, out, env, "3")
        shown = game.press("SettingsBtn") and game.wait_for("MusicSlider") is not None
        time.sleep(0.6)
        game.shot("options-after-restart")
        game.quit()
        again = stored(store_file)
        kept = kept and all(again.get(k) == values.get(k) for k in ("MusicVolume", "Quality", "commentryId"))
        print("run 4: a tournament two rounds in, and a quick play with 50 coins", flush=True)
        scores = {}
        for f, (mine, theirs) in {0: ((52, 4, 30), (47, 8, 30)), 1: ((38, 10, 27), (41, 3, 22))}.items():
            for side, (runs, wickets, balls) in ((1, mine), (2, theirs)):
                scores.update({f"TournamentRuns{side}_{f}": runs, f"TournamentWickets{side}_{f}": wickets,
                               f"TournamentBalls{side}_{f}": balls})
            scores.update({f"TournamentBattedFirst_{f}": 1, f"TournamentQuota_{f}": 30})
        seed(store_file, dict(scores, TournamentTeam=2, squadSaved=1, NextPlayId=2, TournamentResult_0=1,
                              TournamentResult_1=0, Coins=50))
        game = Game(binary, out, env, "4")
        followed = tournament_and_broke(game, store_file)
        game.quit()
        print("run 5: a watched one-over match to its end, the rating prompt answered once", flush=True)
        game = Game(binary, out, env, "5", ["--play-match", "--computer-both-sides", "--overs", "1"])
        rated = rating_once(game, store_file)
        game.quit()
        ok = reached and changed and kept and shown and followed and rated
        print(f"tournament and broke player {'followed' if followed else 'NOT followed'}", flush=True)
        print(f"rating prompt {'answered once' if rated else 'NOT answered once'}", flush=True)
        print(f"first delivery {'reached' if reached else 'NOT reached'}; options "
              f"{'changed' if changed else 'NOT changed'}; {'kept' if kept else 'NOT kept'} after restarts", flush=True)
    finally:
        close_all(RUNNING, xvfb)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
