#!/usr/bin/python3
"""Regenerates every picture, sprite sheet, bitmap font and sound of the content pack.

    python3 tools/art/make_art.py [--jobs N] [--preview DIR]

The output is deterministic; files it wrote before and no longer makes are removed
(the list is kept in tools/art/outputs.txt).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

try:
    import PIL  # noqa: F401
except ImportError:
    # a Python outside the system one (a version manager) does not see Debian's Pillow
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("make_art: Pillow is missing; install the Debian package python3-pil")

if not os.path.exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"):
    sys.exit("make_art: the font of fonts-wqy-microhei is missing; install that Debian package")
if not any(os.access(os.path.join(d, "sox"), os.X_OK) for d in os.environ.get("PATH", "").split(os.pathsep)):
    sys.exit("make_art: sox is missing; install the Debian packages sox and libsox-fmt-mp3")

sys.path.insert(0, HERE)

from concurrent.futures import ProcessPoolExecutor  # noqa: E402

import catalogue  # noqa: E402
from artlib import board, fonts, fx, sheets, sounds  # noqa: E402
from artlib.paint import save_jpg, save_png  # noqa: E402

CONTENT = os.path.join(ROOT, "content")


def _save_image(img, path):
    if path.endswith(".jpg"):
        save_jpg(img, path)
    else:
        save_png(img, path)


def _write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def level_tiles():
    """A tileset picture whose tile n shows the level-map code n + 1 in its layer's colour."""
    from PIL import Image, ImageDraw
    from artlib.paint import font
    cols, size = 12, 68
    img = Image.new("RGBA", (cols * size, 7 * size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(84):
        code = i + 1
        if code <= 4:
            col = (150, 120, 200)
        elif code in (8, 9):
            col = (240, 110, 170)
        elif 15 <= code <= 23:
            col = (240, 170, 60)
        elif 29 <= code <= 37:
            col = (90, 170, 240)
        elif code >= 43:
            col = (70, 200, 150)
        else:
            col = (160, 160, 160)
        x, y = (i % cols) * size, (i // cols) * size
        d.rounded_rectangle((x + 2, y + 2, x + size - 3, y + size - 3), radius=10, fill=col + (255,), outline=(40, 30, 60, 255), width=2)
        d.text((x + size / 2, y + size / 2), str(code), font=font(26), fill=(255, 255, 255, 255), anchor="mm",
               stroke_width=2, stroke_fill=(40, 30, 60))
    return img


def make(entry):
    rel, what, fn, args = entry
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    written = []
    if fn == "sheet_board" or fn == "sheet_fx":
        if fn == "sheet_board":
            frames = board.frames()
            stem = "board"
        else:
            stem = args[0]
            frames = {"%s_%02d.png" % (stem, i + 1): im for i, im in enumerate(fx.SHEETS[stem]())}
        sheet, rects = sheets.pack(frames)
        save_png(sheet, path + ".png")
        _write_text(path + ".plist", sheets.plist_text(stem + ".png", rects))
        written += [rel + ".png", rel + ".plist"]
    elif fn == "font":
        sheet, text = fonts.bitmap_font(args[0])
        save_png(sheet, path + ".png")
        _write_text(path + ".fnt", text)
        written += [rel + ".png", rel + ".fnt"]
    elif fn == "music":
        sounds.all_music()[args[0]](path)
        written.append(rel)
    elif fn == "effect":
        sounds.effects()[args[0]](path)
        written.append(rel)
    elif fn == "level_tiles":
        save_png(level_tiles(), path)
        written.append(rel)
    else:
        _save_image(fn(*args), path)
        written.append(rel)
    return written


def verify(written):
    """Reads back every sheet and font as the engine will, so a packing slip cannot ship."""
    import json
    from PIL import Image
    problems = []
    for rel in written:
        path = os.path.join(CONTENT, rel)
        if rel.endswith(".plist"):
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            tex = Image.open(os.path.join(os.path.dirname(path), data["texture"]))
            boxes = []
            for name, fr in data["frames"].items():
                x, y, w, h = fr["x"], fr["y"], fr["w"], fr["h"]
                if x < 0 or y < 0 or x + w > tex.width or y + h > tex.height:
                    problems.append("%s: %s lies outside the texture" % (rel, name))
                for (n2, a, b, c, d) in boxes:
                    if x < c + 2 and a < x + w + 2 and y < d + 2 and b < y + h + 2:
                        problems.append("%s: %s and %s are closer than the padding" % (rel, name, n2))
                boxes.append((name, x, y, x + w, y + h))
        elif rel.endswith(".fnt"):
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
            fields = lambda line: dict(kv.split("=", 1) for kv in line.split()[1:])
            page = fields([l for l in lines if l.startswith("page ")][0])["file"].strip('"')
            tex = Image.open(os.path.join(os.path.dirname(path), page))
            chars = [fields(l) for l in lines if l.startswith("char ")]
            count = int(fields([l for l in lines if l.startswith("chars ")][0])["count"])
            if count != len(chars):
                problems.append("%s: chars count %d but %d char lines" % (rel, count, len(chars)))
            for c in chars:
                x, y, w, h = (int(c[k]) for k in ("x", "y", "width", "height"))
                if x + w > tex.width or y + h > tex.height:
                    problems.append("%s: char %s lies outside the page" % (rel, c["id"]))
        elif rel.endswith(".png") or rel.endswith(".jpg"):
            Image.open(path).verify()
    if problems:
        sys.exit("make_art: " + "\n".join(problems))


def preview_board(out_dir):
    """The board laid out as the game does, with holes of every kind, for a look."""
    from PIL import Image
    from artlib import pieces
    frames = board.frames()
    cells = {(x, y) for x in range(9) for y in range(9)}
    cells -= {(3, 4), (4, 4), (5, 4), (0, 8), (8, 8), (0, 0), (4, 8), (8, 3), (7, 0), (6, 6), (2, 1), (1, 2)}
    img = board.compose(cells, frames)
    bg = Image.open(os.path.join(CONTENT, "UIImage", "bg_fight.jpg")).convert("RGBA").crop((0, 200, img.width, 200 + img.height))
    bg.alpha_composite(img)
    for (x, y) in sorted(cells):
        v = (x * 7 + y * 3) % 6 + 1
        bg.alpha_composite(pieces.piece(v), (24 + x * 68, img.height - (24 + y * 68 + 68)))
    os.makedirs(out_dir, exist_ok=True)
    save_png(bg, os.path.join(out_dir, "board_preview.png"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--preview", default=os.path.join(HERE, "preview"), help="folder for the board preview")
    ap.add_argument("--only", default="", help="only entries whose path contains this text")
    a = ap.parse_args()

    entries = [e for e in catalogue.entries() if a.only in e[0]]
    names = {}
    for rel, *_ in catalogue.entries():
        base = os.path.basename(rel)
        if base in names:
            sys.exit("make_art: %s is made twice (%s, %s); names must be unique across folders" % (base, names[base], rel))
        names[base] = rel

    written = []
    with ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for files in pool.map(make, entries):
            written += files
    verify(written)
    if a.only:
        print("make_art: wrote %d files" % len(written))
        return

    listing = os.path.join(HERE, "outputs.txt")
    old = set()
    if os.path.exists(listing):
        with open(listing, encoding="utf-8") as f:
            old = {line.strip() for line in f if line.strip()}
    for rel in sorted(old - set(written)):
        p = os.path.join(CONTENT, rel)
        if os.path.exists(p):
            os.remove(p)
    _write_text(listing, "".join(r + "\n" for r in sorted(written)))

    # a name must not collide with a file someone else ships under another folder
    mine = {os.path.basename(r) for r in written}
    for folder, _, files in os.walk(CONTENT):
        for fname in files:
            rel = os.path.relpath(os.path.join(folder, fname), CONTENT)
            if fname in mine and rel not in written:
                print("make_art: warning: %s also exists as %s" % (fname, rel), file=sys.stderr)

    import docgen
    docgen.write(os.path.join(ROOT, "docs", "art.md"), catalogue.entries())
    preview_board(a.preview)
    print("make_art: wrote %d files" % len(written))


if __name__ == "__main__":
    main()
