#!/usr/bin/env python3
"""Writes assets/data/levels.xml, the story mode's level table.

Run from the repository root:  python3 tools/levels/generate_levels.py
The output is committed; rerunning gives the same bytes, so a change of curve shows up as a diff.

Layout of the story: the ten ordinary cities hold the main line 100..190 in map order; each city's
last level opens the next city's first level (openTo); a Rome level and a Londres level open the
two extra cities (openExtraCity), whose levels are numbered from 200 and 210 so they never touch
the main line. Level 160 is the first safe with a spare block (the help page shown on its first
play explains it). Level 190, the last of Monaco, opens level 191 through openTo: 191 stands on no
page, and its opening is what plays the story's final panel after the last fight.

A page shows a grid of 4 columns by 3 rows (cells 223 x 180 from the page origin at (310, 255)):
the only cells that stay on screen at every aspect ratio and clear of the header and page number.
"""

from __future__ import annotations

import os
import sys
from xml.sax.saxutils import quoteattr

# Row fields in the order the table writes them.
FIELDS = ["firstSubdivision", "codeType", "minValue", "maxValue", "allowNegate",
          "startMultiplicatorValue", "multiplicatorDuration", "warningDelay", "money",
          "gameDuration", "bonus", "skinColor"]

S, G = "Standard", "Gold"
SUP, MYST, X2 = "supNumber", "mystNumber", "x2Number"


def row(sub, ctype, lo, hi, neg, mult, mdur, warn, money, dur, bonus=(), skin=S):
    return [sub, ctype, lo, hi, neg, mult, mdur, warn, money, dur, ",".join(bonus), skin]


# The difficulty curve, city by city. Inside a city the rows get harder from A to E; a new city
# starts a little below where the last one ended. New features come one at a time: police delay
# and three rings in Rome, hidden numbers in Vienne, negative numbers in Londres, doubling cells in
# Paris, the spare block in Berlin (level 160), then everything together up to Monaco.
ROWS = {
    "Athenes": {
        "A": row(3, "A", 3, 6, 0, 5, 30, 0, 2000, 120),
        "B": row(4, "A", 3, 8, 0, 5, 30, 0, 2100, 90),
        "C": row(4, "A", 3, 10, 0, 5, 30, 0, 2200, 60),
        "D": row(5, "A", 7, 15, 0, 5, 30, 0, 2400, 45, skin=G),
    },
    "Stockholm": {
        "A": row(4, "A", 5, 12, 0, 6, 25, 0, 2500, 75),
        "B": row(5, "A", 5, 14, 0, 6, 25, 0, 2600, 70),
        "C": row(5, "A", 8, 18, 0, 6, 25, 0, 2700, 60),
        "D": row(6, "A", 5, 15, 0, 6, 25, 0, 2800, 75),
        "E": row(6, "A", 8, 20, 0, 6, 25, 0, 3000, 60, skin=G),
    },
    "Rome": {
        "A": row(3, "B", 4, 10, 0, 7, 25, 20, 3200, 90),
        "B": row(3, "B", 6, 14, 0, 7, 25, 20, 3300, 80),
        "C": row(4, "B", 4, 10, 0, 7, 25, 15, 3400, 90),
        "D": row(4, "B", 6, 15, 0, 7, 25, 15, 3600, 80),
        "E": row(5, "A", 10, 25, 0, 7, 25, 15, 3800, 60, skin=G),
    },
    "ExtraCity1": {
        "A": row(4, "B", 5, 12, 0, 8, 25, 20, 5000, 90),
        "B": row(5, "A", 10, 25, 0, 8, 25, 15, 5200, 70),
        "C": row(4, "B", 5, 15, 0, 8, 20, 15, 5500, 80, [MYST]),
        "D": row(5, "B", 5, 12, 0, 8, 20, 20, 6000, 100),
        "E": row(5, "B", 8, 16, 0, 8, 20, 20, 6500, 90, [MYST], G),
    },
    "Vienne": {
        "A": row(4, "B", 5, 12, 0, 8, 25, 15, 4000, 90, [MYST]),
        "B": row(4, "B", 6, 15, 0, 8, 25, 15, 4200, 85, [MYST]),
        "C": row(5, "B", 5, 12, 0, 8, 25, 15, 4400, 100),
        "D": row(5, "B", 6, 15, 0, 8, 25, 15, 4600, 95, [MYST]),
        "E": row(5, "B", 8, 18, 0, 8, 20, 15, 5000, 90, [MYST, MYST], G),
    },
    "Londres": {
        "A": row(4, "A", 0, 12, 1, 9, 25, 15, 5200, 70),
        "B": row(5, "A", 0, 15, 1, 9, 25, 15, 5400, 70),
        "C": row(4, "B", 0, 12, 1, 9, 20, 15, 5600, 100),
        "D": row(5, "B", 0, 15, 1, 9, 20, 15, 5800, 110, [MYST]),
        "E": row(5, "B", 0, 18, 1, 9, 20, 12, 6200, 100, [MYST], G),
    },
    "ExtraCity2": {
        "A": row(5, "B", 0, 15, 1, 10, 20, 15, 8000, 110),
        "B": row(5, "B", 5, 20, 0, 10, 20, 15, 8500, 100, [MYST]),
        "C": row(6, "A", 0, 25, 1, 10, 20, 12, 9000, 80, [MYST]),
        "D": row(6, "B", 5, 20, 0, 10, 20, 15, 9500, 140),
        "E": row(6, "B", 0, 20, 1, 10, 20, 15, 10000, 140, [MYST], G),
    },
    "Paris": {
        "A": row(4, "B", 4, 16, 0, 10, 20, 15, 6500, 100, [X2]),
        "B": row(5, "B", 4, 18, 0, 10, 20, 15, 6800, 110, [X2]),
        "C": row(5, "B", 0, 18, 1, 10, 20, 12, 7000, 110, [X2, MYST]),
        "D": row(6, "A", 2, 30, 0, 10, 20, 12, 7300, 70, [X2]),
        "E": row(6, "B", 4, 16, 0, 10, 20, 12, 7800, 150, [X2], G),
    },
    "Berlin": {
        "A": row(5, "B", 5, 20, 0, 11, 20, 12, 8000, 110, [MYST]),
        "B": row(5, "B", 0, 20, 1, 11, 20, 12, 8300, 120, [X2]),
        "C": row(6, "B", 5, 18, 0, 11, 20, 12, 8600, 150, [MYST, X2]),
        "D": row(5, "B", 5, 18, 0, 11, 20, 12, 9000, 130, [SUP]),
        "E": row(6, "B", 5, 20, 0, 11, 18, 12, 9500, 150, [SUP, MYST], G),
    },
    "Anvers": {
        "A": row(5, "B", 5, 22, 0, 12, 18, 12, 10000, 120, [SUP]),
        "B": row(6, "B", 0, 20, 1, 12, 18, 12, 10500, 150, [X2, MYST]),
        "C": row(6, "A", 10, 35, 0, 12, 18, 10, 11000, 75, [SUP, X2]),
        "D": row(6, "B", 5, 25, 0, 12, 18, 10, 11500, 150, [SUP, MYST]),
        "E": row(6, "B", 0, 25, 1, 12, 15, 10, 12000, 160, [SUP, X2], G),
    },
    "Geneve": {
        "A": row(6, "B", 5, 25, 0, 13, 15, 10, 12500, 150, [SUP, MYST]),
        "B": row(6, "B", 0, 25, 1, 13, 15, 10, 13000, 150, [X2, MYST, MYST]),
        "C": row(6, "B", 10, 30, 0, 13, 15, 10, 13500, 150, [SUP, X2]),
        "D": row(6, "B", 0, 30, 1, 13, 15, 10, 14000, 160, [SUP, MYST, X2]),
        "E": row(6, "B", 5, 35, 0, 14, 15, 10, 15000, 150, [SUP, MYST, MYST], G),
    },
    "Monaco": {
        "A": row(6, "B", 5, 30, 0, 14, 15, 10, 15500, 150, [SUP, X2, MYST]),
        "B": row(6, "B", 0, 35, 1, 14, 15, 10, 16000, 150, [SUP, MYST, MYST]),
        "C": row(6, "B", 10, 40, 0, 15, 12, 8, 17000, 140, [SUP, X2, MYST]),
        "D": row(6, "B", 0, 40, 1, 15, 12, 8, 18000, 150, [SUP, X2, MYST, MYST]),
        "E": row(6, "B", 10, 50, 1, 15, 12, 8, 20000, 150, [SUP, X2, MYST, MYST], G),
    },
}

# A page layout: the start cell and the moves of the chain from it. A move is a direction, or a
# (direction, side) pair: the level at that step also opens a dead-end side level one step away in
# the side direction. Directions: "none" (the start cell), "up", "right", "under", "left".
LAYOUTS = {
    "snakeTop": ((0, 0), ["none", "right", "right", "right", "under", "left", "left", "left", "under"]),
    "columns": ((0, 2), ["none", "up", "up", "right", "under", "under", "right", "up", "up"]),
    "hook": ((0, 1), ["none", "right", ("up", "left"), "right", "right", "under", "left", "under"]),
    "snakeBottom": ((0, 2), ["none", "right", "right", "right", "up", "left", "left", "left", "up"]),
    "spiral": ((0, 0), ["none", "right", "right", "right", "under", "under", "left", "left", "up", "right"]),
    "zigzag": ((0, 0), ["none", "under", ("right", "under"), "up", "right", "under", "right", "up"]),
    "wave": ((0, 1), ["none", "right", "right", "up", "right", "under", "under", "left", "left"]),
}

# The story map's cities in slot order: (city, extra city, layout, first index, row letters by step).
STORIES = [
    ("Athenes", False, "snakeTop", 100, "AABBCCCDD"),
    ("Stockholm", False, "columns", 109, "AABBCCDDE"),
    ("Rome", False, "hook", 118, "AABBBCDDE"),
    ("ExtraCity1", True, "snakeTop", 200, "AABBCCDDE"),
    ("Vienne", False, "snakeBottom", 127, "AABBCCDDE"),
    ("Londres", False, "zigzag", 136, "AABBCCDDE"),
    ("ExtraCity2", True, "spiral", 210, "AABBCCDDEE"),
    ("Paris", False, "columns", 145, "AABBCCDDE"),
    ("Berlin", False, "snakeTop", 154, "AABBCCDDE"),
    ("Anvers", False, "hook", 163, "AABBCCDDE"),
    ("Geneve", False, "spiral", 172, "AABBCCDDEE"),
    ("Monaco", False, "wave", 182, "ABBCCDDEE"),
]

# Which main-line level opens an extra city, besides what its win opens on its own page.
EXTRA_CITY_OPENERS = {"ExtraCity1": 122, "ExtraCity2": 140}

LAST_LEVEL = 191
MOVES = {"none": (0, 0), "up": (0, -1), "right": (1, 0), "under": (0, 1), "left": (-1, 0)}


class Level:
    def __init__(self, index, param, from_prev, cell):
        self.index, self.param, self.from_prev, self.cell = index, param, from_prev, cell
        self.children: list[Level] = []
        self.type = "Normal"
        self.open_to = None
        self.open_extra_city = None


def build_story(city, layout_name, first_index, letters):
    (col, row_), moves = LAYOUTS[layout_name]
    steps = []
    for move in moves:
        steps.append(move if isinstance(move, tuple) else (move, None))
    chain_length = len(steps)
    side_count = sum(1 for _, side in steps if side)
    if len(letters) != chain_length + side_count:
        raise SystemExit(f"{city}: {len(letters)} row letters for {chain_length + side_count} levels")
    index = first_index
    letter_iter = iter(letters)
    root = None
    parent = None
    cell = (col, row_)
    for direction, side in steps:
        dx, dy = MOVES[direction]
        cell = (cell[0] + dx, cell[1] + dy)
        level = Level(index, f"{city}_{next(letter_iter)}", direction, cell)
        index += 1
        if parent is None:
            root = level
        else:
            parent.children.append(level)
        if side:
            # The side level comes first among the children, so the numbering follows document order.
            sx, sy = MOVES[side]
            leaf = Level(index, f"{city}_{next(letter_iter)}", side, (cell[0] + sx, cell[1] + sy))
            index += 1
            level.children.append(leaf)
        parent = level
    parent.type = "Boss"
    return root, parent, index


def all_levels(level):
    yield level
    for child in level.children:
        yield from all_levels(child)


def write_level(out, level, depth):
    pad = "  " * depth
    attrs = [("index", str(level.index)), ("levelParam", level.param), ("fromPrev", level.from_prev),
             ("type", level.type)]
    if level.open_to is not None:
        attrs.append(("openTo", str(level.open_to)))
    if level.open_extra_city is not None:
        attrs.append(("openExtraCity", str(level.open_extra_city)))
    text = " ".join(f"{k}={quoteattr(v)}" for k, v in attrs)
    if not level.children:
        out.append(f"{pad}<level {text}/>")
        return
    out.append(f"{pad}<level {text}>")
    for child in level.children:
        write_level(out, child, depth + 1)
    out.append(f"{pad}</level>")


def write_row(out, row_id, values, depth):
    pad = "  " * depth
    out.append(f"{pad}<levelParam id={quoteattr(row_id)}>")
    for name, value in zip(FIELDS, values):
        text = str(value)
        out.append(f"{pad}  <{name}>{text}</{name}>" if text else f"{pad}  <{name}/>")
    out.append(f"{pad}</levelParam>")


def main():
    stories = []
    by_index = {}
    for city, extra, layout, first, letters in STORIES:
        root, last, _ = build_story(city, layout, first, letters)
        stories.append((city, extra, LAYOUTS[layout][0], root, last))
        for level in all_levels(root):
            if level.index in by_index:
                raise SystemExit(f"level {level.index} twice")
            by_index[level.index] = level

    ordinary = [s for s in stories if not s[1]]
    for here, nxt in zip(ordinary, ordinary[1:]):
        here[4].open_to = nxt[3].index
    if ordinary[-1][4].index != LAST_LEVEL - 1:
        raise SystemExit(f"the main line ends on {ordinary[-1][4].index}, not {LAST_LEVEL - 1}")
    ordinary[-1][4].open_to = LAST_LEVEL
    for city, opener in EXTRA_CITY_OPENERS.items():
        first = next(s[3] for s in stories if s[0] == city)
        by_index[opener].open_extra_city = first.index

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by tools/levels/generate_levels.py; edit the script, not this file. -->",
           "<stories>",
           "  <ignore>"]
    write_row(out, "", [""] * len(FIELDS), 2)
    out.append("  </ignore>")
    for city, rows in ROWS.items():
        for letter, values in rows.items():
            write_row(out, f"{city}_{letter}", values, 1)
    for city, extra, (col, row_), root, _ in stories:
        attrs = f'city={quoteattr(city)} startCol="{col}" startRow="{row_}"'
        if extra:
            attrs += ' isExtraCity="true"'
        out.append(f"  <story {attrs}>")
        write_level(out, root, 2)
        out.append("  </story>")
    out.append("</stories>")

    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "assets", "data", "levels.xml")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    print(f"wrote {os.path.normpath(target)}: {len(by_index)} levels", file=sys.stderr)


if __name__ == "__main__":
    main()
