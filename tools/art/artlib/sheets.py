"""Sprite-sheet packing: frames on shelves with 2 px padding, JSON ".plist" beside the ".png"."""
import json

from PIL import Image

PAD = 2


def pack(frames, width=None):
    """frames: {name: RGBA image}. Returns (sheet image, {name: (x, y, w, h)})."""
    names = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    widest = max(frames[n].width for n in names)
    area = sum((frames[n].width + PAD) * (frames[n].height + PAD) for n in names)
    if width is None:
        width = 64
        while width < widest + 2 * PAD or width * width < area * 1.15:
            width *= 2
    rects = {}
    x = y = PAD
    shelf = 0
    for n in names:
        w, h = frames[n].size
        if x + w + PAD > width:
            x = PAD
            y += shelf + PAD
            shelf = 0
        rects[n] = (x, y, w, h)
        x += w + PAD
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + PAD:
        height *= 2
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n, (x, y, w, h) in rects.items():
        sheet.paste(frames[n].convert("RGBA"), (x, y))
    return sheet, rects


def plist_text(texture, rects):
    frames = {}
    for n in sorted(rects):
        x, y, w, h = rects[n]
        frames[n] = {"x": x, "y": y, "w": w, "h": h, "rotated": False, "offsetX": 0, "offsetY": 0,
                     "sourceW": w, "sourceH": h}
    return json.dumps({"texture": texture, "frames": frames}, indent=1, sort_keys=False) + "\n"
