#!/usr/bin/env python3
"""Plays a quick match in the real window as a player who has read the help, and measures how it
feels: it bowls steering the aim with the on-screen stick (a short push in a new direction each
ball, then bowl) and counts the legal deliveries; it bats with swipes timed to the ball (early,
perfect and late shares of each delivery's own time to the crease, from the release force the
events file gives) and tabulates the grade and whether the bat met the ball, fast and slow
deliveries apart; with --skip it taps the field once each delivery's outcome is decided. At the
end it prints the release-to-release times by what the delivery came to, from the events file
(tests/window/pace.py reads any events file the same way).

    tests/window/play_feel.py BUILD/app/korvalen OUTDIR [--overs N] [--minutes M] [--skip]
                              [--bat-first] [--teams A,B] [--display :95] [--xvfb]

--teams picks the player's side and the computer's (the game's own --teams): 1,0 has the player
face the other side's spinner in the first over, so the table has slow balls beside fast ones.
At the end it also says how long the whole match took, from the game's launch to its end box.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pace import pace_table  # noqa: E402
from window_driver import Game  # noqa: E402

# Shares of the delivery's time to the crease to swipe at, and the grade each should give.
SHARES = [(0.30, "EARLY"), (0.65, "PERFECT"), (0.95, "LATE")]
SWIPES = [(-0.25, "LongOn"), (-0.75, "LongOff"), (0.0, "SquareLeg"), (1.0, "Cover")]
# Pushes on the stick: (dx, dy) in pixels from its centre, held for the given seconds.
PUSHES = [((0, -60), 0.15), ((60, 0), 0.15), ((0, 60), 0.15), ((-60, 0), 0.15)]
SWIPE_PIXELS = 200
FAST_FORCE = 25.0  # release forces at or above this are the fast deliveries


def arg(name, default):
    return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


def time_to_crease(force):
    """The ball's time from the release to the striker's crease: 0.73 s at a release force of 20,
    shorter in proportion to the force (measured headless; the bounce costs a little)."""
    return 0.73 * 20.0 / force if force > 0 else 0.73


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    skip = "--skip" in sys.argv
    game_args = ["--play-match", "--overs", str(arg("--overs", 1)), "--seed", str(arg("--seed", 11))]
    if "--teams" in sys.argv:
        game_args += ["--teams", arg("--teams", "0,1")]
    g = Game(exe, out, game_args, display=arg("--display", ":95"), use_xvfb="--xvfb" in sys.argv)
    launched = time.time()
    deadline = time.time() + arg("--minutes", 10.0) * 60
    swipes, bowled, plan = [], [], 0
    pending = None
    pressed_at, press_to_release = None, []  # the player's bowl press to the ball leaving the hand
    player_batting = False
    tapped = False
    ended = False
    try:
        while time.time() < deadline and g.proc.poll() is None:
            for kind, f in g.new_events():
                if kind == "release":
                    player_batting = f.get("ai") == "0"
                    if pressed_at is not None and not player_batting:
                        press_to_release.append(time.time() - pressed_at)
                    pressed_at = None
                    if pending:
                        swipes.append(pending + ["no shot", False])
                        pending = None
                    if player_batting:
                        force = float(f.get("force", "0"))
                        share, want = SHARES[plan % len(SHARES)]
                        angle, _ = SWIPES[plan % len(SWIPES)]
                        plan += 1
                        at = share * time_to_crease(force)
                        if not tapped:
                            g.xdo("mousemove", 640, 300)
                            g.xdo("click", 1)
                            tapped = True
                        g.timed_swipe(time.time(), angle, at - 0.03, SWIPE_PIXELS)
                        pending = ["fast" if force >= FAST_FORCE else "slow", force, share, want]
                elif kind == "shot" and f.get("ai") == "0" and pending:
                    pending.append(f.get("grade"))
                elif kind == "hit" and player_batting and pending and len(pending) == 5:
                    swipes.append(pending + [True])
                    pending = None
                elif kind == "outcome":
                    if pending and len(pending) == 5:
                        swipes.append(pending + [False])
                        pending = None
                    elif pending:
                        swipes.append(pending + ["no shot", False])
                        pending = None
                    if not player_batting:
                        bowled.append(f.get("wide") == "0" and f.get("noball") == "0")
                    if skip:
                        time.sleep(0.2)
                        g.xdo("mousemove", 640, 330)
                        g.xdo("click", 1)
            spots = g.spots()
            if g.ended(spots):
                ended = True
                ended_at = time.time()
                break
            if not g.answer_box(spots, prefer_bat="--bat-first" in sys.argv):
                if "BowlBtn" in spots and "BowlJoystick" in spots and time.time() - g.last_action > 0.6:
                    (dx, dy), hold = PUSHES[len(bowled) % len(PUSHES)]
                    x, y = spots["BowlJoystick"]
                    g.xdo("mousemove", x, y)
                    g.xdo("mousedown", 1)
                    g.xdo("mousemove", x + dx, y + dy)
                    time.sleep(hold)
                    g.xdo("mouseup", 1)
                    time.sleep(0.3)
                if g.bowl(spots):
                    pressed_at = time.time()
            time.sleep(0.01)
    finally:
        g.close()
    lines = [f"legal deliveries bowled by the player: {sum(bowled)} of {len(bowled)}"]
    if press_to_release:
        lines.append(f"bowl press to release: {len(press_to_release)} presses, "
                     f"{min(press_to_release):.1f} to {max(press_to_release):.1f} s")
    lines.append("swipes: pace  force  share  intended  graded  bat-met-ball")
    for s in swipes:
        lines.append(f"        {s[0]:<5} {s[1]:<6.1f} {s[2]:<6.2f} {s[3]:<9} {s[4]:<7} {'yes' if s[5] else 'no'}")
    for pace in ("fast", "slow"):
        mine = [s for s in swipes if s[0] == pace]
        if mine:
            right = sum(1 for s in mine if s[3] == s[4])
            met = sum(1 for s in mine if s[5])
            lines.append(f"{pace}: {len(mine)} swipes, {right} graded as intended, the bat met the ball on {met}")
    lines += pace_table(g.events)
    if ended:
        whole = ended_at - launched
        lines.append(f"reached the end box {int(whole // 60)} min {whole % 60:.0f} s after the launch")
    else:
        lines.append("stopped before the end box")
    with open(os.path.join(out, "feel.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines), flush=True)
    return 0 if ended else 1



if __name__ == "__main__":
    sys.exit(main())
