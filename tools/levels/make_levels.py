#!/usr/bin/env python3
"""Writes the level maps drawn below as ASCII boards into content/Levelmap (TMX, CSV data).

  make_levels.py [--out DIR] [LEVEL ...]

Each level is a dict of layers, each layer nine rows of nine characters, top row first (the
first row is board row 8). The codes are those of docs/level-maps.md; the characters:

  board    .  hole          o  cell       B  birth point   $  bonus cell   X  balloon exit
  element  .  random piece  r y c b g p  red, yellow, brown, blue, green, purple
           @  balloon       1 / 2  wooden box with 1 / 2 hit points
  effect   .  none          i / I / K  ice of 1 / 2 / 3 layers   L  lock
           -  row piece     |  column piece   *  bomb   #  colour bomb   n  code 35 (nothing)
  floor    .  none          c / C  grid cover with 1 / 3 hit points
  gate     .  none          a … u  entry of gate pair 0 … 20, A … U  its exit
  born     .  nothing       r y c b g p  the colour queued in that column (top row first)

A layer left out is not written; a design with a "file" writes that map instead of Level_N.tmx
(the Fuben stages). Maps of other levels in the folder are left alone; run the script again
after changing a drawing here, then the tests (config_tests ShippedLevels).
"""
import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIZE = 9

COLOURS = {"r": 15, "y": 16, "c": 17, "b": 18, "g": 19, "p": 20}

CODES = {
    "board_layer": {".": 0, "o": 1, "B": 2, "$": 3, "X": 4},
    "element_layer": dict(COLOURS, **{".": 0, "@": 21, "1": 22, "2": 23}),
    "effect_layer": {".": 0, "i": 36, "I": 37, "K": 29, "L": 30, "-": 31, "|": 32, "*": 33, "#": 34, "n": 35},
    "floor_layer": {".": 0, "c": 8, "C": 9},
    "gate_layer": {".": 0},
}
LAYER_ORDER = ["board_layer", "element_layer", "effect_layer", "floor_layer", "gate_layer"]


def gate_code(pair, entry):
    """Pair k = a + 7b: entries 43 + a + 14b, exits 50 + a + 14b."""
    a, b = pair % 7, pair // 7
    return (43 if entry else 50) + a + 14 * b


for _k in range(21):
    CODES["gate_layer"][chr(ord("a") + _k)] = gate_code(_k, True)
    CODES["gate_layer"][chr(ord("A") + _k)] = gate_code(_k, False)

FULL = ["BBBBBBBBB"] + ["ooooooooo"] * 8

# Difficulty rises with the level: fewer steps for the targets, more blockers, thinner boards.
LEVELS = {
    # Ice: a diamond of single ice around a core of double ice; the pieces under it still match.
    6: {
        "board_layer": FULL,
        "effect_layer": [
            ".........",
            ".........",
            "....i....",
            "...iIi...",
            "..iIIIi..",
            "...iIi...",
            "....i....",
            ".........",
            ".........",
        ],
    },
    # Locks: two bars of locked pieces that must be matched free before they can move.
    7: {
        "board_layer": FULL,
        "effect_layer": [
            ".........",
            ".........",
            ".LL...LL.",
            ".........",
            "...LLL...",
            ".........",
            ".LL...LL.",
            ".........",
            ".........",
        ],
    },
    # Grid covers: the target is the covers themselves, thick ones in the corners of the block.
    8: {
        "board_layer": FULL,
        "floor_layer": [
            ".........",
            ".........",
            "..ccccc..",
            "..cC.Cc..",
            "..cc.cc..",
            "..cC.Cc..",
            "..ccccc..",
            ".........",
            ".........",
        ],
    },
    # Wooden boxes: a wall across the middle that is broken from beside it.
    9: {
        "board_layer": FULL,
        "element_layer": [
            ".........",
            ".........",
            ".........",
            "1.2...2.1",
            ".1.1.1.1.",
            ".........",
            ".........",
            ".........",
            ".........",
        ],
    },
    # Balloons: one placed, two born later; they leave through the exits of the bottom row.
    10: {
        "board_layer": [
            "BBBBBBBBB",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "XXXXXXXXX",
        ],
        "element_layer": [
            ".........",
            ".........",
            ".........",
            ".........",
            "....@....",
            ".........",
            ".........",
            ".........",
            ".........",
        ],
    },
    # Gates: row 4 is cut in columns 2-6; pieces fall through gate pairs 0-4 across it.
    11: {
        "board_layer": [
            "BBBBBBBBB",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "oo.....oo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
            "ooooooooo",
        ],
        "gate_layer": [
            ".........",
            ".........",
            ".........",
            "..abcde..",
            ".........",
            "..ABCDE..",
            ".........",
            ".........",
            ".........",
        ],
    },
    # Bonus cells: a piece standing on one counts more towards the target each loop.
    12: {
        "board_layer": [
            "BBBBBBBBB",
            "ooooooooo",
            "oo$ooo$oo",
            "ooooooooo",
            "oooo$oooo",
            "ooooooooo",
            "oo$ooo$oo",
            "ooooooooo",
            ".ooooooo.",
        ],
    },
}


BLANK = ["........."] * 9


def with_exits(rows):
    """The same board with balloon exits along its bottom row."""
    return rows[:-1] + ["".join("X" if ch != "." else "." for ch in rows[-1])]


# The first levels teach one thing each, with a guide step (content/scp/NewGuidConfig.csv); the
# later ones mix what was taught, a harder one about every fifth.
LEVELS.update({
    # The first move is shown (a row piece beside a column piece); the rest is the player's.
    # Every piece is placed, and a born file scripts the first refills.
    1: {
        "board_layer": FULL,
        "element_layer": [
            "bcyccrryc",
            "byrrgrrgr",
            "gycrygycb",
            "bbryycrry",
            "rybrrcbbc",
            "gcgcrrbgc",
            "yygrcbgrg",
            "rbbcbggcg",
            "cgbyrcrcb",
        ],
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".........",
                         ".........", "...-|....", "........."],
        "born": [
            "bbrrbbcrb",
            "gggrgcrrr",
            "bybrybrrg",
            "brbygggyy",
            "gbgyyrryc",
            "gcygccbrc",
            "yygrbcrbr",
            "yrrbrycbc",
            "gggcrgbbc",
        ],
    },
    # Four in a line make a striped piece: the guide swaps the yellow at (4, 5) down into row 4.
    2: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", ".........", "....y....", "..yy.y...", ".........",
                          ".p.....p.", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".........",
                         ".........", "....n....", "........."],
    },
    # Five in an L make a bomb: blue (5, 4) moves left into the corner of the L.
    3: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", "....b....", "....b....", "..bb.b...", ".........",
                          ".........", ".........", "........."],
    },
    # Two specials swapped go off together: a bomb beside a colour bomb, a row piece beside a bomb.
    4: {
        "board_layer": FULL,
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".........",
                         ".........", ".*#...-*.", "........."],
        "born": [
            "brccgbypg",
            "gyprrrrpg",
            "grpccbrpy",
            "pgbccbppy",
            "rrggrypcb",
            "yrbypybcb",
            "byprcypbp",
            "ygpgrcrpp",
            "cpcrcppbc",
        ],
    },
    # Two colours at once on a plain board.
    5: {"board_layer": FULL},
    # Ice of three layers in the upper corners, a bar of single ice below.
    13: {
        "board_layer": FULL,
        "effect_layer": [".........", ".........", "KK.....KK", "KI.....IK", ".........", "..iiiii..",
                         ".........", ".........", "........."],
    },
    # Grid covers held under locked pieces.
    14: {
        "board_layer": FULL,
        "effect_layer": [".........", ".........", ".........", "..L...L..", "...L.L...", "..L...L..",
                         ".........", ".........", "........."],
        "floor_layer": [".........", ".........", ".ccccccc.", ".ccccccc.", ".c.....c.", ".ccccccc.",
                        ".........", ".........", "........."],
    },
    # A wall of boxes behind ice.
    15: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", ".........", "2.2.2.2.2", ".1.1.1.1.", ".........",
                          ".........", ".........", "........."],
        "effect_layer": [".........", ".........", "iiiiiiiii", ".........", ".........", "iIiIiIiIi",
                         ".........", ".........", "........."],
    },
    # Balloons round a hole in the middle of the board, gates across it.
    16: {
        "board_layer": with_exits(["BBBBBBBBB", "ooooooooo", "ooooooooo", "ooo...ooo", "ooo...ooo",
                                   "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"]),
        "element_layer": [".........", ".@.....@.", ".........", ".........", ".........", ".........",
                          ".........", ".........", "........."],
        "gate_layer": [".........", ".........", "...abc...", ".........", ".........", "...ABC...",
                       ".........", ".........", "........."],
    },
    # Gates over a cut row, ice below them.
    17: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "ooooooooo", ".........", "ooooooooo", "ooooooooo",
                        "ooooooooo", "ooooooooo", "ooooooooo"],
        "gate_layer": [".........", ".........", "abcdefghi", ".........", "ABCDEFGHI", ".........",
                       ".........", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".........",
                         "i.i.i.i.i", "IiIiIiIiI", "........."],
    },
    # Bonus cells on a field of covers.
    18: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "o$ooooo$o", "ooooooooo", "oooo$oooo", "ooooooooo",
                        "o$ooooo$o", "ooooooooo", "ooooooooo"],
        "floor_layer": [".........", ".........", ".........", "ccccccccc", "ccc...ccc", "ccccccccc",
                        ".........", ".........", "........."],
    },
    # Two colours on a board of diagonal holes with locks at its edges.
    19: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "o.ooooo.o", "oo.ooo.oo", "ooo.o.ooo", "oo.ooo.oo",
                        "o.ooooo.o", "ooooooooo", "ooooooooo"],
        "effect_layer": [".........", "L.......L", ".........", ".........", ".........", ".........",
                         ".........", "L.......L", "LL.....LL"],
    },
    # Thick covers ringed by boxes.
    20: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", "..1...1..", ".........", "1.......1", ".........",
                          "..1...1..", ".........", "........."],
        "floor_layer": [".........", ".........", "...CcC...", "..ccCcc..", ".cCcccCc.", "..ccCcc..",
                        "...CcC...", ".........", "........."],
    },
    # A sparse lattice: only the even rows and columns are full.
    21: {
        "board_layer": ["BBBBBBBBB", "o.o.o.o.o", "ooooooooo", "o.o.o.o.o", "ooooooooo", "o.o.o.o.o",
                        "ooooooooo", "o.o.o.o.o", "ooooooooo"],
    },
    22: {"board_layer": FULL},
    # Balloons through a diamond of ice.
    23: {
        "board_layer": with_exits(FULL),
        "element_layer": [".........", "....@....", ".........", ".........", ".........", ".........",
                          ".........", ".........", "........."],
        "effect_layer": [".........", ".........", "....i....", "...iIi...", "..iIKIi..", "...iIi...",
                         "....i....", ".........", "........."],
    },
    # Boxes in a lattice of locks.
    24: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", ".1.....1.", ".........", "...2.2...", ".........",
                          ".1.....1.", ".........", "........."],
        "effect_layer": [".........", ".........", "L.L...L.L", ".........", "L.......L", ".........",
                         "L.L...L.L", ".........", "........."],
    },
    # Covers on both sides of two cut rows bridged by gates.
    25: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "oo.....oo", "ooooooooo", "ooooooooo", "ooooooooo",
                        "oo.....oo", "ooooooooo", "ooooooooo"],
        "gate_layer": [".........", "..abcde..", ".........", "..ABCDE..", ".........", "..fghij..",
                       ".........", "..FGHIJ..", "........."],
        "floor_layer": [".........", ".........", ".........", "..ccccc..", "..cCcCc..", "..ccccc..",
                        ".........", ".........", "........."],
    },
    # Bonus cells under ice.
    26: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "oo$ooo$oo", "ooooooooo", "oooo$oooo", "ooooooooo",
                        "oo$ooo$oo", "ooooooooo", "ooooooooo"],
        "effect_layer": [".........", ".........", "..i...i..", ".........", "....I....", ".........",
                         "..i...i..", ".........", "........."],
    },
    # A heart of cells, locks at its lobes.
    27: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo..",
                        "...ooo...", "....o....", "........."],
        "effect_layer": [".........", ".LL...LL.", ".........", ".........", ".........", ".........",
                         ".........", ".........", "........."],
    },
    # Balloons behind a row of boxes.
    28: {
        "board_layer": with_exits(FULL),
        "element_layer": [".........", "..@...@..", ".........", ".1.1.1.1.", ".........", ".........",
                          ".........", ".........", "........."],
    },
    # Thick covers under thick ice.
    29: {
        "board_layer": FULL,
        "floor_layer": [".........", ".........", ".........", "..CcccC..", "..ccccc..", "..CcccC..",
                        ".........", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", "..K...K..", ".........", "..K...K..",
                         ".........", ".........", "........."],
    },
    # Rows 6 and 2 missing, bridged by gate pairs 3-20.
    30: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", ".........", "ooooooooo", "ooooooooo", "ooooooooo",
                        ".........", "ooooooooo", "ooooooooo"],
        "gate_layer": [".........", "defghijkl", ".........", "DEFGHIJKL", ".........", "mnopqrstu",
                       ".........", "MNOPQRSTU", "........."],
    },
    # The two bottom rows frozen thick.
    31: {
        "board_layer": FULL,
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".........",
                         ".........", "IiIiIiIiI", "KIKIKIKIK"],
    },
    # Locked pieces where the gates let them out.
    32: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "ooooooooo", "ooooooooo", "o.......o", "ooooooooo",
                        "ooooooooo", "ooooooooo", "ooooooooo"],
        "gate_layer": [".........", ".........", ".........", ".abcdefg.", ".........", ".ABCDEFG.",
                       ".........", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", ".........", ".........", ".LLLLLLL.",
                         ".........", ".........", "........."],
    },
    # A maze of two-hit boxes.
    33: {
        "board_layer": FULL,
        "element_layer": [".........", ".........", "2.2...2.2", ".........", "..2.2.2..", ".........",
                          "2.2...2.2", ".........", "........."],
    },
    # Balloons over bonus cells.
    34: {
        "board_layer": with_exits(["BBBBBBBBB", "ooooooooo", "oo$ooo$oo", "ooooooooo", "oooo$oooo",
                                   "ooooooooo", "oo$ooo$oo", "ooooooooo", "ooooooooo"]),
        "element_layer": [".........", ".@.....@.", ".........", ".........", ".........", ".........",
                          ".........", ".........", "........."],
    },
    # Covers everywhere, the lower half of them under ice.
    35: {
        "board_layer": FULL,
        "floor_layer": [".........", ".........", "ccccccccc", "ccccccccc", "ccccccccc", "cccCcCccc",
                        "ccccccccc", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", ".........", ".........", "iiiiiiiii",
                         "iIiIiIiIi", ".........", "........."],
    },
    # A sparse cross of cells with locks at its arms.
    36: {
        "board_layer": ["BBBBBBBBB", "ooo.o.ooo", "ooooooooo", "ooo.o.ooo", "ooooooooo", "ooo.o.ooo",
                        "ooooooooo", "ooo.o.ooo", "ooooooooo"],
        "effect_layer": [".........", "L.......L", ".........", "L.......L", ".........", "L.......L",
                         ".........", "L.......L", "........."],
    },
    # Boxes beside the gates of a cut row.
    37: {
        "board_layer": ["BBBBBBBBB", "ooooooooo", "ooooooooo", "ooooooooo", "ooo...ooo", "ooooooooo",
                        "ooooooooo", "ooooooooo", "ooooooooo"],
        "gate_layer": [".........", ".........", ".........", "...abc...", ".........", "...ABC...",
                       ".........", ".........", "........."],
        "element_layer": [".........", ".........", ".........", ".........", "2.2...2.2", ".........",
                          "1.1.1.1.1", ".........", "........."],
    },
    # Balloons down through thick ice.
    38: {
        "board_layer": with_exits(FULL),
        "element_layer": [".........", "@...@...@", ".........", ".........", ".........", ".........",
                          ".........", ".........", "........."],
        "effect_layer": [".........", ".........", ".........", ".I.I.I.I.", ".........", "K.K.K.K.K",
                         ".........", ".........", "........."],
    },
    # Covers, locks and ice at once.
    39: {
        "board_layer": FULL,
        "floor_layer": [".........", ".........", "ccccccccc", "cCcccccCc", "ccccccccc", "cCcccccCc",
                        "ccccccccc", ".........", "........."],
        "effect_layer": [".........", ".........", ".L.....L.", "...i.i...", "..L.L.L..", "...i.i...",
                         ".L.....L.", ".........", "........."],
    },
    # The last level: five locks on a full board.
    40: {
        "board_layer": FULL,
        "effect_layer": [".........", ".........", "..L...L..", ".........", "....L....", ".........",
                         ".L.....L.", ".........", "........."],
    },
    # The Fuben stages: a full board, and one with a hole in each corner.
    2001: {"file": "Fuben_Map.tmx", "board_layer": ["ooooooooo"] * 9},
    2002: {"file": "Fuben_Map2.tmx",
           "board_layer": ["o.ooooo.o", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                           "ooooooooo", "ooooooooo", "ooooooooo", "o.ooooo.o"]},
})


def to_codes(name, rows, level):
    if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
        sys.exit(f"level {level}, {name}: wants {SIZE} rows of {SIZE} characters")
    table = CODES[name]
    out = []
    for r, row in enumerate(rows):
        line = []
        for c, ch in enumerate(row):
            if ch not in table:
                sys.exit(f"level {level}, {name}: '{ch}' at row {r}, column {c} is no code of this layer")
            line.append(table[ch])
        out.append(line)
    return out


def tmx(layers):
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{SIZE}" height="{SIZE}" tilewidth="68" tileheight="68" infinite="0" '
        f'nextlayerid="{len(layers) + 1}" nextobjectid="1">',
        ' <tileset firstgid="1" source="sweetnine_codes.tsx"/>',
    ]
    for i, (name, codes) in enumerate(layers, start=1):
        parts.append(f' <layer id="{i}" name="{name}" width="{SIZE}" height="{SIZE}">')
        parts.append('  <data encoding="csv">')
        parts.append(",\n".join(",".join(str(v) for v in row) for row in codes))
        parts.append("</data>")
        parts.append(" </layer>")
    parts.append("</map>")
    return "\n".join(parts) + "\n"


def check(level, design):
    board = design["board_layer"]
    for name in ("element_layer", "effect_layer", "floor_layer", "gate_layer"):
        for r, row in enumerate(design.get(name, [])):
            for c, ch in enumerate(row):
                if ch != "." and board[r][c] == ".":
                    sys.exit(f"level {level}, {name}: row {r}, column {c} lies on a hole")
    gates = "".join(design.get("gate_layer", []))
    for ch in set(gates) - {"."}:
        if gates.count(ch) != 1 or gates.count(ch.swapcase()) != 1:
            sys.exit(f"level {level}: gate '{ch}' wants exactly one entry and one exit")
    if "B" not in "".join(board) and not design.get("file", "").startswith("Fuben"):
        sys.exit(f"level {level}: no birth point, the board would never refill")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=str(ROOT / "content" / "Levelmap"))
    parser.add_argument("levels", nargs="*", type=int, help="levels to write (default: all drawn here)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    for level in args.levels or sorted(LEVELS):
        design = LEVELS.get(level)
        if design is None:
            sys.exit(f"level {level} is not drawn here")
        check(level, design)
        layers = [(n, to_codes(n, design[n], level)) for n in LAYER_ORDER if n in design]
        (out / design.get("file", f"Level_{level}.tmx")).write_text(tmx(layers), encoding="utf-8")
        if "born" in design:
            born = [("element_layer", [[COLOURS.get(ch, 0) for ch in row] for row in design["born"]])]
            (out / f"Level_{level}_Born.tmx").write_text(tmx(born), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
