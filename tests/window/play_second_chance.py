#!/usr/bin/env python3
"""Takes a second chance in the real game window: `--play-match --overs 2` under a virtual X
display, the player batting (the toss's choice when he has it) and offering no shot, so that a
delivery on his stumps or pads gets him out; the offer comes up, he watches the rewarded ad to the
end of its countdown (our own games fill it offline) and closes it, and play goes on with him
still in. When the computer wins the toss and bats first the match is restarted from the pause
box for a new toss, and a match that ends before he is out is restarted from its end box (our
other game's panel over it closed first), a few times at most.

Screenshots in OUTDIR: the offer, the ad, the field after it. Exit status 0 when the offer came,
the ad paid and the next delivery was bowled to the same batsman.

    tests/window/play_second_chance.py BUILD/app/korvalen OUTDIR [--display auto|:N]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import Game  # noqa: E402

MAX_RESTARTS = 2  # a batsman offering no shot is out about once in four deliveries
MAX_RETOSSES = 4  # fresh starts when the computer wins the toss and bats first


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    display = sys.argv[sys.argv.index("--display") + 1] if "--display" in sys.argv else "auto"
    game = Game(os.path.abspath(sys.argv[1]), sys.argv[2], ["--play-match", "--overs", "2"], display=display)
    ok = False
    try:
        deadline = time.time() + 450
        offered = watched = batted = False
        restarts = retosses = 0
        releases_after = 0
        while time.time() < deadline and game.proc.poll() is None:
            spots = game.spots()
            for kind, fields in game.new_events():
                if kind == "release" and watched:
                    releases_after += 1
                if kind == "release" and fields.get("ai") == "0":
                    batted = True
            if watched and releases_after >= 1:
                time.sleep(0.3)  # the ball on its way to him, before it can get him out again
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
            if "BowlBtn" in spots and "PauseBtn" in spots and not batted and retosses < MAX_RETOSSES \
                    and time.time() - game.last_action > 0.6:
                # The computer won the toss and bats first: a fresh start (a new toss) is quicker
                # than bowling his over.
                retosses += 1
                print(f"  the computer bats first; restart from the pause box ({retosses})", flush=True)
                game.click(*spots["PauseBtn"])
                end = time.time() + 5
                while time.time() < end and "PauseRestartBtn" not in game.spots():
                    time.sleep(0.1)
                if "PauseRestartBtn" in game.spots():
                    game.click(*game.spots()["PauseRestartBtn"])
                game.last_action = time.time()
                continue
            if game.bowl(spots):  # the computer bats first when the toss goes against us
                continue
            if "PromoCloseBtn" in spots and time.time() - game.last_action > 0.6:
                game.click(*spots["PromoCloseBtn"])  # our other game, over the end box
                game.last_action = time.time()
                continue
            if game.ended(spots) and time.time() - game.last_action > 0.6:
                if restarts == MAX_RESTARTS:
                    print("  the match ended without an offer, again", flush=True)
                    break
                restarts += 1
                print(f"  the match ended without an offer; restart {restarts}", flush=True)
                game.click(*spots["RestartBtn"])
                game.last_action = time.time()
                continue
            time.sleep(0.15)
        print(f"offer {'came' if offered else 'did NOT come'}; ad {'watched' if watched else 'NOT watched'}; "
              f"play {'went on' if ok else 'did NOT go on'}", flush=True)
    finally:
        game.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
