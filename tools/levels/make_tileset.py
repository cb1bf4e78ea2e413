#!/usr/bin/python3
"""Draws the tileset of the level maps: one 68 x 68 tile per cell code 1 .. 84, each showing
what the code means, so a level can be painted in Tiled. Writes sweetnine_codes.png and
sweetnine_codes.tsx into content/Levelmap (or the folder given as the first argument).

Needs Debian's python3-pil. Run it again after changing a code's meaning in docs/level-maps.md.
"""
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("make_tileset: Pillow is missing; install the Debian package python3-pil")

TILE = 68
COLUMNS = 12
COUNT = 84

COLOURS = {15: (220, 50, 50), 16: (240, 200, 40), 17: (140, 90, 50),
           18: (50, 110, 220), 19: (60, 170, 70), 20: (150, 70, 190)}
COLOUR_NAMES = {15: "red", 16: "yellow", 17: "brown", 18: "blue", 19: "green", 20: "purple"}

BOARD = (205, 190, 160)   # board layer
FLOOR = (120, 200, 200)   # floor layer
PIECE = (235, 235, 235)   # element layer
EFFECT = (170, 210, 250)  # effect layer
GATE = (250, 190, 120)    # gate layer
UNUSED = (90, 90, 90)


def meaning(code):
    """(layer colour, short label lines) of a code."""
    board = {1: ["cell"], 2: ["birth"], 3: ["bonus"], 4: ["balloon", "exit"]}
    if code in board:
        return BOARD, board[code]
    if code == 8:
        return FLOOR, ["grid", "1 hp"]
    if code == 9:
        return FLOOR, ["grid", "3 hp"]
    if code in COLOURS:
        return PIECE, [COLOUR_NAMES[code]]
    if code == 21:
        return PIECE, ["balloon"]
    if code == 22:
        return PIECE, ["box", "1 hp"]
    if code == 23:
        return PIECE, ["box", "2 hp"]
    effects = {29: ["ice 3"], 30: ["lock"], 31: ["row"], 32: ["column"], 33: ["bomb"],
               34: ["colour", "bomb"], 35: ["none"], 36: ["ice 1"], 37: ["ice 2"]}
    if code in effects:
        return EFFECT, effects[code]
    if 43 <= code <= 84:
        i = code - 43
        pair = i % 7 + 7 * (i // 14)
        return GATE, ["gate %d" % pair, "exit" if (i // 7) % 2 else "entry"]
    return UNUSED, ["-"]


def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def draw_tile(draw, x0, y0, code):
    back, lines = meaning(code)
    draw.rectangle([x0, y0, x0 + TILE - 1, y0 + TILE - 1], fill=back, outline=(40, 40, 40))
    if code in COLOURS:
        draw.ellipse([x0 + 14, y0 + 18, x0 + TILE - 14, y0 + TILE - 10], fill=COLOURS[code],
                     outline=(30, 30, 30))
    elif code == 21:
        draw.pieslice([x0 + 12, y0 + 36, x0 + TILE - 12, y0 + TILE + 20], 180, 360, fill=(230, 90, 160))
    elif code in (22, 23):
        draw.rectangle([x0 + 30, y0 + 34, x0 + TILE - 8, y0 + TILE - 8], fill=(170, 120, 60),
                       outline=(90, 60, 30))
    elif 43 <= code <= 84:
        exit_end = ((code - 43) // 7) % 2 == 1
        cx, top, bottom = x0 + TILE - 14, y0 + 44, y0 + TILE - 6
        tip = (cx, top) if exit_end else (cx, bottom)
        base = bottom if exit_end else top
        draw.polygon([tip, (cx - 8, base), (cx + 8, base)], fill=(90, 50, 20))
    small = font(11)
    big = font(16)
    draw.text((x0 + 4, y0 + 2), str(code), fill=(0, 0, 0), font=big)
    for n, line in enumerate(lines):
        draw.text((x0 + 4, y0 + 20 + 12 * n if code not in COLOURS else y0 + 52), line, fill=(0, 0, 0),
                  font=small)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Levelmap")
    rows = (COUNT + COLUMNS - 1) // COLUMNS
    image = Image.new("RGBA", (COLUMNS * TILE, rows * TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for code in range(1, COUNT + 1):
        index = code - 1
        draw_tile(draw, (index % COLUMNS) * TILE, (index // COLUMNS) * TILE, code)
    image.save(os.path.join(out, "sweetnine_codes.png"), optimize=True)

    tiles = []
    for code in range(1, COUNT + 1):
        _, lines = meaning(code)
        tiles.append(' <tile id="%d">\n  <properties>\n   <property name="code" type="int" value="%d"/>\n'
                     '   <property name="meaning" value="%s"/>\n  </properties>\n </tile>\n'
                     % (code - 1, code, " ".join(lines)))
    tsx = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<tileset version="1.10" name="sweetnine_codes" tilewidth="%d" tileheight="%d" tilecount="%d" '
           'columns="%d">\n <image source="sweetnine_codes.png" width="%d" height="%d"/>\n%s</tileset>\n'
           % (TILE, TILE, COUNT, COLUMNS, COLUMNS * TILE, rows * TILE, "".join(tiles)))
    with open(os.path.join(out, "sweetnine_codes.tsx"), "w", newline="\n") as f:
        f.write(tsx)


if __name__ == "__main__":
    main()
