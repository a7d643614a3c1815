#!/usr/bin/env python3
"""Holds game/ to the folder order of the README's map.

The README lists game/'s folders lowest first; a folder may include only folders listed above
it. Prints the folder include graph (each folder and the folders it includes, with the number of
include lines) and exits 1, naming every offending line, when an include points at a folder
below, when a folder is missing from the map, or when the map names a folder that is not there.
"""
import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'\s*#\s*include\s+"game/([^/"]+)/')


def documented_order(readme):
    text = open(readme, encoding="utf-8").read()
    start = text.find("### The game's folders")
    if start < 0:
        sys.exit(f"{readme}: no \"### The game's folders\" section")
    block = text[start:].split("```")[1]
    return [m.group(1) for m in re.finditer(r"^([a-z_]+)/\s", block, re.M)]


def main():
    game = os.path.join(ROOT, "game")
    order = documented_order(os.path.join(ROOT, "README.md"))
    rank = {name: i for i, name in enumerate(order)}
    folders = sorted(d for d in os.listdir(game) if os.path.isdir(os.path.join(game, d)))
    faults = [f"game/{d}/ is not in the README's map" for d in folders if d not in rank]
    faults += [f"the README's map names game/{d}/, which does not exist" for d in order if d not in folders]
    graph = collections.defaultdict(collections.Counter)
    for folder in folders:
        for base, _, files in os.walk(os.path.join(game, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                    m = INCLUDE.match(line)
                    if not m or m.group(1) == folder:
                        continue
                    target = m.group(1)
                    graph[folder][target] += 1
                    if target in rank and folder in rank and rank[target] > rank[folder]:
                        rel = os.path.relpath(path, ROOT)
                        faults.append(f"{rel}:{number}: game/{folder}/ includes game/{target}/, "
                                      f"which comes after it: {line.strip()}")
    for folder in sorted(folders, key=lambda d: rank.get(d, len(rank))):
        below = sorted(graph[folder], key=lambda d: rank.get(d, len(rank)))
        print(f"{folder:13} -> " + (", ".join(f"{d} ({graph[folder][d]})" for d in below) or "-"))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
