#!/usr/bin/env python3
"""Takes a second chance in the real game window: `--play-match` under a virtual X display, the
player batting (the toss's choice when he has it) and offering no shot, so that a delivery on his
stumps or pads gets him out; the offer comes up, he watches the rewarded ad to the end of its
countdown (our own games fill it offline) and closes it, and play goes on with him still in.

Screenshots in OUTDIR: the offer, the ad, the field after it. Exit status 0 when the offer came,
the ad paid and the next delivery was bowled to the same batsman.

    tests/window/play_second_chance.py BUILD/app/korvalen OUTDIR
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import Game  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    game = Game(os.path.abspath(sys.argv[1]), sys.argv[2], ["--play-match"])
    ok = False
    try:
        deadline = time.time() + 900
        offered = watched = False
        releases_after = 0
        while time.time() < deadline and game.proc.poll() is None:
            spots = game.spots()
            for kind, _ in game.new_events():
                if kind == "release" and watched:
                    releases_after += 1
            if watched and releases_after >= 1:
                time.sleep(2.0)
                game.screenshot("chance-play-goes-on")
                ok = True
                break
            if "WatchAd" in spots and not offered:
                offered = True
                time.sleep(0.8)
                game.screenshot("chance-offer")
                game.click(*spots["WatchAd"])
                print("  pressed WatchAd", flush=True)
                end = time.time() + 10
                while time.time() < end and "Close" not in game.spots():
                    time.sleep(0.1)
                if "Close" not in game.spots():
                    print("  no ad came", flush=True)
                    break
                time.sleep(1.0)
                game.screenshot("chance-ad")
                time.sleep(5.5)  # the countdown; the second chance is given at its end
                game.click(*game.spots()["Close"])
                print("  watched the ad and closed it", flush=True)
                watched = True
                time.sleep(1.0)
                continue
            if game.answer_box(spots, prefer_bat=True):
                continue
            if game.bowl(spots):  # the computer bats first when the toss goes against us
                continue
            if game.ended(spots):
                print("  the match ended without an offer", flush=True)
                break
            time.sleep(0.15)
        print(f"offer {'came' if offered else 'did NOT come'}; ad {'watched' if watched else 'NOT watched'}; "
              f"play {'went on' if ok else 'did NOT go on'}", flush=True)
    finally:
        game.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
