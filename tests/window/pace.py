#!/usr/bin/env python3
"""The match's pace from a game's events file (KORVALEN_EVENTS_FILE): the time from each release
to the next, by what the delivery came to (a wicket, a boundary, another hit, a dot ball), the player bowling or
batting apart. A game that writes "outcome" and "wicket" lines is read by them; an older one,
without them, only by whether the bat met the ball.

    tests/window/pace.py EVENTS_FILE
"""
import statistics
import sys


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts:
                rows.append((parts[0], dict(p.split("=", 1) for p in parts[1:] if "=" in p)))
    return rows


def deliveries(rows):
    """One entry per release: (game time of the release, player bowling, what it came to)."""
    out = []
    current = None
    for kind, f in rows:
        if kind == "release":
            if current:
                out.append(current)
            current = {"t": float(f["t"]), "wall": float(f.get("wall", f["t"])), "bowling": f.get("ai") == "1",
                       "hit": False, "wicket": False, "runs": None, "extra": False}
        elif current is None:
            continue
        elif kind == "hit":
            current["hit"] = True
        elif kind == "wicket":
            current["wicket"] = True
        elif kind == "outcome":
            current["runs"] = int(f.get("runs", "0"))
            current["extra"] = f.get("wide") == "1" or f.get("noball") == "1"
    if current:
        out.append(current)
    return out


def kind_of(d):
    if d["wicket"]:
        return "wicket"
    if d["runs"] is None:  # an older game: only the bat's contact is known
        return "hit" if d["hit"] else "no hit"
    if d["extra"]:
        return "extra"
    if d["hit"]:
        # A four or six (a run or a no-ball on top) has its boundary show and replay before the next ball.
        return "boundary" if d["runs"] >= 4 else "hit"
    return "dot" if d["runs"] == 0 else "byes"


def pace_table(path):
    ds = deliveries(read(path))
    # Wall seconds are what the player waits; game seconds leave out the boxes and replays that
    # hold the clock (and a slow machine's frames that the clock cannot keep up with).
    lines = ["release to release (wall seconds): side     came to  n   median  min    max   (game median)"]
    groups = {}
    for a, b in zip(ds, ds[1:]):
        if a["bowling"] != b["bowling"]:
            continue  # the innings changed between them
        groups.setdefault(("bowling" if a["bowling"] else "batting", kind_of(a)), []).append(
            (b["wall"] - a["wall"], b["t"] - a["t"]))
    for (side, kind), pairs in sorted(groups.items()):
        gaps = [w for w, _ in pairs]
        game = statistics.median(g for _, g in pairs)
        lines.append(f"                                    {side:<8} {kind:<8} {len(gaps):<3} "
                     f"{statistics.median(gaps):<7.1f} {min(gaps):<6.1f} {max(gaps):<5.1f} ({game:.1f})")
    if len(ds) > 1:
        lines.append(f"first release to last: {ds[-1]['wall'] - ds[0]['wall']:.0f} s for {len(ds)} deliveries")
    return lines


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    print("\n".join(pace_table(sys.argv[1])))
