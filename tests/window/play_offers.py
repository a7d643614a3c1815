#!/usr/bin/env python3
"""Unlocks a stadium with rewarded ads in the real game window, on a machine with no network.

Starts the game as a player does under a virtual X display and clicks with xdotool (the
controls' places come from KORVALEN_CONTROLS_FILE): from the splash to a quick match's stadium
panel, picks the locked Stadium1 and watches two rewarded ads to the end of their countdown
(our own games fill the slot offline), closing each with its button. Screenshots of the ad and
of the panel before and after land in OUTDIR; exit status 0 when the store says the stadium is
unlocked.

    tests/window/play_offers.py BUILD/app/korvalen OUTDIR [--display auto|:N]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_menus import RUNNING, Game, stored  # noqa: E402
from window_driver import close_all, fresh_run  # noqa: E402


def to_stadium_panel(game):
    time.sleep(0.4)
    for name in ("PlayBtn", "QuickPlayBtn", "TeamNextBtn", "SquadNextBtn", "OversNextBtn"):
        if not game.press(name):
            return False
    return game.press("Stadium1", settle=0.5)


def watch_one_ad(game, n):
    """Asks for an ad, waits for its countdown to end and closes it; True when it was shown."""
    if not game.press("UnlockWithAdBtn", f"stadium-before-ad-{n}"):
        return False
    deadline = time.time() + 10
    while time.time() < deadline and "Close" not in game.spots():
        time.sleep(0.1)
    if "Close" not in game.spots():
        print("  no ad came", flush=True)
        return False
    time.sleep(1.0)
    game.shot(f"ad-{n}-countdown")
    time.sleep(5.5)  # the countdown; the reward is paid at its end
    game.shot(f"ad-{n}-ended")
    game.click(*game.spots()["Close"])
    print(f"  watched ad {n} and closed it", flush=True)
    time.sleep(2.5)  # the next ad loads after the close
    return True


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    binary, out, xvfb, env = fresh_run(sys.argv)
    store_file = env["KORVALEN_STORE"]
    ok = False
    try:
        time.sleep(1.5)
        game = Game(binary, out, env, "offers")
        reached = to_stadium_panel(game)
        watched = reached and watch_one_ad(game, 1) and watch_one_ad(game, 2)
        time.sleep(0.5)
        game.shot("stadium-after-ads")
        next_shown = "StadiumNextBtn" in game.spots()
        game.quit()
        values = stored(store_file)
        unlocked = int(values.get("stadiumUnlocked1", 0)) == 1
        print(f"stored: WatchedAds1={values.get('WatchedAds1')} stadiumUnlocked1={values.get('stadiumUnlocked1')}; "
              f"next {'shown' if next_shown else 'NOT shown'}", flush=True)
        ok = watched and unlocked and next_shown
    finally:
        close_all(RUNNING, xvfb)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
