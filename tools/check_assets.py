#!/usr/bin/env python3
"""Offline check of the authored team and challenge data.

Usage: tools/check_assets.py [--teams FILE] [--challenges FILE] [--min-teams N]

Prints "assets ok" and exits 0 when both files hold, otherwise prints one line per problem and
exits 1. The game's loader validates again at run time and falls back on bad data; this tool
exists so that authoring mistakes are caught before they ever reach a build. The game's own
built-in data (used when a file is broken) is held to the same rules by the tests, with
--min-teams 2 for its pair of teams. Besides the rules
the game depends on, it enforces our authoring rules (stat ranges, colour spread, difficulty
that can actually be reached) so that hand edits keep the data believable.
"""

import argparse
import json
import os
import sys

ROLES = ["Batsman", "Bowler", "AllRounder", "WicketKeeper"]
SKINS = ["VeryFair", "Fair", "LightBrown", "Brown", "DarkBrown"]
HANDS = ["Left", "Right"]
BOWLER_TYPES = ["RF", "RMF", "LF", "LMF", "LOS", "ROS", "LLS", "RLS"]
CHALLENGE_TYPES = ["ScoreRuns", "HitBoundaries", "HitSixes", "HitFours", "TakeWickets",
                   "RestrictRuns"]

# Release force bands by style: express pace is quickest, spinners barely above the floor of 250
# (where the speed bar stops mattering at all).
FORCE_BANDS = {"RF": (330, 400), "LF": (330, 400), "RMF": (280, 360), "LMF": (280, 360),
               "LOS": (250, 300), "ROS": (250, 300), "LLS": (250, 300), "RLS": (250, 300)}

PLAYER_KEYS = ["_playerName", "TeamID", "playerId", "_age", "_playerRole", "_skinType", "hairNum",
               "_batsmantype", "isCaptain", "_mBolwertype", "bowlingForce", "LeftSwing",
               "RightSwing"]
PLAYER_ASSET_KEYS = ["_playerNumberTexture", "_faceTexture", "_faceMaskTexture", "_bodyTexture"]
TEAM_KEYS = ["_players", "_teamName", "_teamshortName", "TeamID", "_Strength", "_teamColor",
             "CompleteTeamSquad"]
TEAM_ASSET_KEYS = ["_flag", "_logo", "teamUniform", "teamKit", "CaptainImg"]
REGISTRY_ASSET_KEYS = ["_batIcon", "_ballIcon", "_wicketIcon", "_allrounderIcon"]

MAX_TEAMS = 10          # stored squad keys join team index and slot without a separator
MIN_TEAMS = 6           # the tournament needs six sides
MIN_CHALLENGES = 50     # the next-challenge action walks indices up to 49
MAX_TARGET = 1000       # the game's loader refuses larger targets
MAX_PRIZE = 100000      # and larger prizes (coins must stay far from overflowing)
MAX_HAIR = 5            # hair models authored on the character rigs: 0..5 (-1 shows none)


class Report:
    def __init__(self):
        self.problems = []

    def add(self, where, text):
        self.problems.append(f"{where}: {text}")


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_num(v):
    return (isinstance(v, (int, float))) and not isinstance(v, bool)


def check_colour(rep, where, c):
    if not (isinstance(c, list) and len(c) == 4 and all(is_num(x) and 0.0 <= x <= 1.0 for x in c)):
        rep.add(where, f"colour must be [r, g, b, a] with floats in 0..1, got {c!r}")
        return False
    return True


def check_asset_names(rep, where, obj, keys):
    for k in keys:
        if k in obj and not (isinstance(obj[k], str) and obj[k]):
            rep.add(where, f"'{k}' must be a non-empty asset name string when present")


def check_player(rep, where, p, team_id, index):
    if not isinstance(p, dict):
        rep.add(where, "player must be an object")
        return False
    ok = True
    for k in PLAYER_KEYS:
        if k not in p:
            rep.add(where, f"missing '{k}'")
            ok = False
    for k in p:
        if k not in PLAYER_KEYS and k not in PLAYER_ASSET_KEYS:
            rep.add(where, f"unknown key '{k}'")
    check_asset_names(rep, where, p, PLAYER_ASSET_KEYS)
    if not ok:
        return False
    if not (isinstance(p["_playerName"], str) and p["_playerName"].strip()):
        rep.add(where, "'_playerName' must be a non-empty string")
    if p["TeamID"] != team_id:
        rep.add(where, f"TeamID {p['TeamID']!r} differs from its team {team_id}")
    if p["playerId"] != index:
        rep.add(where, f"playerId {p['playerId']!r} differs from its squad index {index}")
    if not is_int(p["_age"]) or not 15 <= p["_age"] <= 45:
        rep.add(where, f"'_age' {p['_age']!r} outside 15..45")
    for key, names in (("_playerRole", ROLES), ("_skinType", SKINS), ("_batsmantype", HANDS),
                       ("_mBolwertype", BOWLER_TYPES)):
        if p[key] not in names:
            rep.add(where, f"'{key}' {p[key]!r} is not one of {names}")
    if not is_int(p["hairNum"]) or not -1 <= p["hairNum"] <= MAX_HAIR:
        rep.add(where, f"'hairNum' {p['hairNum']!r} outside -1..{MAX_HAIR}")
    if not isinstance(p["isCaptain"], bool):
        rep.add(where, "'isCaptain' must be true or false")
    force = p["bowlingForce"]
    if not is_int(force) or not 250 <= force <= 400:
        rep.add(where, f"'bowlingForce' {force!r} outside 250..400")
    elif p["_mBolwertype"] in FORCE_BANDS and p["_playerRole"] in ("Bowler", "AllRounder"):
        lo, hi = FORCE_BANDS[p["_mBolwertype"]]
        if not lo <= force <= hi:
            rep.add(where, f"'bowlingForce' {force} does not suit style {p['_mBolwertype']} "
                           f"({lo}..{hi})")
    for key in ("LeftSwing", "RightSwing"):
        if not is_num(p[key]) or not 0.0 <= p[key] <= 100.0:
            rep.add(where, f"'{key}' {p[key]!r} outside 0..100 percent")
    # the eleven's checks below read role, style and captain flag, so those must be sound
    return (p["_playerRole"] in ROLES and p["_mBolwertype"] in BOWLER_TYPES
            and isinstance(p["isCaptain"], bool))


def check_team(rep, i, t):
    where = f"teams[{i}]"
    if not isinstance(t, dict):
        rep.add(where, "team must be an object")
        return
    missing = [k for k in TEAM_KEYS if k not in t]
    for k in missing:
        rep.add(where, f"missing '{k}'")
    for k in t:
        if k not in TEAM_KEYS and k not in TEAM_ASSET_KEYS:
            rep.add(where, f"unknown key '{k}'")
    check_asset_names(rep, where, t, TEAM_ASSET_KEYS)
    if missing:
        return
    where = f"teams[{i}] {t.get('_teamshortName')!s}"
    if t["TeamID"] != i:
        rep.add(where, f"TeamID {t['TeamID']!r} differs from its index {i}")
    for k in ("_teamName", "_teamshortName"):
        if not (isinstance(t[k], str) and t[k].strip()):
            rep.add(where, f"'{k}' must be a non-empty string")
    if not is_int(t["_Strength"]) or not 0 <= t["_Strength"] <= 100:
        rep.add(where, f"'_Strength' {t['_Strength']!r} outside 0..100 percent")
    check_colour(rep, where + " _teamColor", t["_teamColor"])

    squad_obj = t["CompleteTeamSquad"]
    squad = squad_obj.get("_players") if isinstance(squad_obj, dict) else None
    if not isinstance(squad, list):
        rep.add(where, "'CompleteTeamSquad' must be an object holding a '_players' array")
        return
    if not 11 <= len(squad) <= 16:
        rep.add(where, f"squad holds {len(squad)} players, expected 11..16")
    valid = [check_player(rep, f"{where} squad[{j}]", p, i, j) for j, p in enumerate(squad)]
    names = [p.get("_playerName") for p in squad if isinstance(p, dict)]
    dupes = sorted({n for n in names if names.count(n) > 1})
    if dupes:
        rep.add(where, f"duplicate player names {dupes}")

    xi = t["_players"]
    if not (isinstance(xi, list) and all(is_int(x) for x in xi)):
        rep.add(where, "'_players' must be an array of playerId integers")
        return
    if len(xi) != 11:
        rep.add(where, f"the eleven holds {len(xi)} entries, expected 11")
    if len(set(xi)) != len(xi):
        rep.add(where, "the eleven names a player twice")
    bad = [x for x in xi if not 0 <= x < len(squad)]
    if bad:
        rep.add(where, f"the eleven refers to unknown playerIds {bad}")
        return
    if not all(valid[x] for x in xi):
        return  # the player's own problems are already listed
    roles = [squad[x]["_playerRole"] for x in xi]
    bowling = sum(r in ("Bowler", "AllRounder") for r in roles)
    if bowling < 1:
        rep.add(where, "the eleven has nobody who can bowl")
    elif bowling < 5:
        rep.add(where, f"the eleven has only {bowling} bowlers or all-rounders, need 5")
    keepers = roles.count("WicketKeeper")
    if keepers != 1:
        rep.add(where, f"the eleven has {keepers} wicket-keepers, need exactly 1")
    captains = [s for s, x in enumerate(xi) if squad[x]["isCaptain"] is True]
    if len(captains) != 1:
        rep.add(where, f"the eleven has {len(captains)} captains, need exactly 1")
    elif captains[0] != 0:
        rep.add(where, f"captain sits in slot {captains[0]}; the scorecards label slot 0 captain")
    outside = [j for j, p in enumerate(squad) if valid[j] and p["isCaptain"] is True
               and j not in xi]
    if outside:
        rep.add(where, f"substitutes {outside} are marked captain")
    # Batting order: batsmen first, then all-rounders, the keeper, and the bowlers last.
    rank = {"Batsman": 0, "AllRounder": 1, "WicketKeeper": 2, "Bowler": 3}
    ranks = [rank[r] for r in roles]
    if ranks != sorted(ranks):
        rep.add(where, f"batting order {roles} is not batsmen, all-rounders, keeper, bowlers")
    styles = {squad[x]["_mBolwertype"] for x, r in zip(xi, roles) if r in ("Bowler", "AllRounder")}
    if not styles & {"RF", "RMF", "LF", "LMF"} or not styles & {"LOS", "ROS", "LLS", "RLS"}:
        rep.add(where, f"the eleven's attack {sorted(styles)} lacks pace or spin")


def check_teams(rep, path, min_teams=MIN_TEAMS):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        rep.add(path, f"cannot read: {e}")
        return
    if not isinstance(data, dict):
        rep.add(path, "top level must be an object")
        return
    teams = data.get("_teams")
    if not isinstance(teams, list):
        rep.add(path, "missing '_teams' array")
        return
    if not min_teams <= len(teams) <= MAX_TEAMS:
        rep.add(path, f"{len(teams)} teams, expected {min_teams}..{MAX_TEAMS}")
    for i, t in enumerate(teams):
        check_team(rep, i, t)
    for key in ("_teamName", "_teamshortName"):
        values = [t.get(key) for t in teams if isinstance(t, dict)]
        dupes = sorted({v for v in values if values.count(v) > 1})
        if dupes:
            rep.add(path, f"duplicate {key} {dupes}")
    colours = [(i, t["_teamColor"]) for i, t in enumerate(teams)
               if isinstance(t, dict) and isinstance(t.get("_teamColor"), list)
               and len(t["_teamColor"]) == 4 and all(is_num(x) for x in t["_teamColor"])]
    for a in range(len(colours)):
        for b in range(a + 1, len(colours)):
            (i, ca), (j, cb) = colours[a], colours[b]
            dist = sum((x - y) ** 2 for x, y in zip(ca[:3], cb[:3])) ** 0.5
            if dist < 0.25:
                rep.add(path, f"team colours {i} and {j} are too alike ({dist:.2f})")
    tints = data.get("_bodycolor")
    if not isinstance(tints, list) or len(tints) < 5:
        rep.add(path, "'_bodycolor' must hold at least 5 skin tints")
    else:
        for k, c in enumerate(tints):
            check_colour(rep, f"_bodycolor[{k}]", c)
    for k in REGISTRY_ASSET_KEYS:
        if k in data and not (isinstance(data[k], str) and data[k]):
            rep.add(path, f"'{k}' must be a non-empty asset name string when present")
    for k in data:
        if k not in ("_teams", "_bodycolor") and k not in REGISTRY_ASSET_KEYS:
            rep.add(path, f"unknown key '{k}'")


# What a side can plausibly manage per over; targets beyond this are unwinnable, not hard.
REACH_PER_OVER = {"ScoreRuns": 10.5, "HitBoundaries": 3.0, "HitSixes": 2.0, "HitFours": 2.5}


def check_challenges(rep, path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        rep.add(path, f"cannot read: {e}")
        return
    stats = data.get("_challengeStats") if isinstance(data, dict) else None
    if not isinstance(stats, list):
        rep.add(path, "missing '_challengeStats' array")
        return
    if len(stats) < MIN_CHALLENGES:
        rep.add(path, f"{len(stats)} challenges, need at least {MIN_CHALLENGES}")
    seen = set()
    prev_overs, prev_prize = 0, 0
    for i, c in enumerate(stats):
        where = f"challenge[{i}]"
        if not isinstance(c, dict):
            rep.add(where, "must be an object")
            continue
        keys = ("_myChallenge", "_target", "overs", "_prize")
        missing = [k for k in keys if k not in c]
        for k in missing:
            rep.add(where, f"missing '{k}'")
        for k in c:
            if k not in keys:
                rep.add(where, f"unknown key '{k}'")
        if missing:
            continue
        kind, target, overs, prize = c["_myChallenge"], c["_target"], c["overs"], c["_prize"]
        if kind not in CHALLENGE_TYPES:
            rep.add(where, f"'_myChallenge' {kind!r} is not one of {CHALLENGE_TYPES}")
            continue
        seen.add(kind)
        if not all(is_int(v) for v in (target, overs, prize)):
            rep.add(where, "'_target', 'overs' and '_prize' must be integers")
            continue
        if not 1 <= overs <= 20:
            rep.add(where, f"overs {overs} outside 1..20")
            continue
        if not 1 <= target <= MAX_TARGET:
            rep.add(where, f"target {target} outside 1..{MAX_TARGET}")
        if not 1 <= prize <= MAX_PRIZE:
            rep.add(where, f"prize {prize} outside 1..{MAX_PRIZE}")
        if kind in REACH_PER_OVER and target > REACH_PER_OVER[kind] * overs:
            rep.add(where, f"{kind} {target} in {overs} overs is out of reach")
        if kind == "TakeWickets" and not target <= min(10, 2 * overs):
            rep.add(where, f"{target} wickets in {overs} overs is out of reach (max 10, 2 an over)")
        if kind == "RestrictRuns" and target < 4 * overs:
            rep.add(where, f"conceding under {target} in {overs} overs is out of reach")
        if overs < prev_overs:
            rep.add(where, f"overs drop from {prev_overs} to {overs}; the list should only grow")
        if prize < prev_prize:
            rep.add(where, f"prize drops from {prev_prize} to {prize}")
        prev_overs, prev_prize = overs, prize
    for kind in CHALLENGE_TYPES:
        if kind not in seen:
            rep.add(path, f"no challenge of type {kind}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--teams", default=os.path.join(root, "assets", "teams.json"))
    ap.add_argument("--challenges", default=os.path.join(root, "assets", "challenges.json"))
    ap.add_argument("--min-teams", type=int, default=MIN_TEAMS,
                    help="fewest teams allowed (the built-in pair is checked with 2)")
    args = ap.parse_args()
    rep = Report()
    check_teams(rep, args.teams, args.min_teams)
    check_challenges(rep, args.challenges)
    if rep.problems:
        for p in rep.problems:
            print(p)
        return 1
    print("assets ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
