"""Bitmap fonts (".fnt" text format + page picture) and the combo digit atlas."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .paint import font, fill, offset, over, gradient_map, linear, with_alpha, rgb, lighter
from .sheets import pack

ASCII = "".join(chr(c) for c in range(32, 127))
# The words the level titles are drawn with ("第12关").
LEVEL_WORDS = "第关"

FONTS = {
    # name: (chars, size, top colour, bottom colour, outline colour, outline width)
    "Font/shuju03": ("0123456789x+-", 24, rgb("ffffff"), rgb("ffe66a"), rgb("5a1a5a"), 3),
    "num_white": (ASCII, 34, rgb("ffffff"), rgb("d8ecff"), rgb("5a2a7a"), 3),
    "num_gold": (ASCII + LEVEL_WORDS, 44, rgb("fff6b0"), rgb("ffa820"), rgb("7a3a10"), 3),
    "num_dark": (ASCII + LEVEL_WORDS, 28, rgb("9a5a2a"), rgb("6a3410"), rgb("fff8ee"), 2),
}


def _glyph(ch, size, top, bottom, outline, ow):
    f = font(size)
    ascent, descent = f.getmetrics()
    pad = ow + 4
    adv = f.getlength(ch)
    W = int(adv) + pad * 2 + 2
    H = ascent + descent + pad * 2
    base_y = pad + ascent
    body = Image.new("L", (W, H), 0)
    ImageDraw.Draw(body).text((pad, base_y), ch, font=f, fill=255, anchor="ls")
    thick = Image.new("L", (W, H), 0)
    ImageDraw.Draw(thick).text((pad, base_y), ch, font=f, fill=255, anchor="ls", stroke_width=ow, stroke_fill=255)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    sh = offset(thick, 0, max(1, ow // 2 + 1)).point(lambda v: int(v * 0.45))
    over(img, fill((W, H), (40, 10, 40), sh))
    over(img, fill((W, H), outline, thick))
    g = linear(W, H, pad + ascent * 0.25, base_y)
    over(img, with_alpha(gradient_map(g, [(0, lighter(top, 0.3)), (0.4, top), (1, bottom)]), body))
    bbox = img.getbbox()
    return img, bbox, pad, adv, ascent, descent


def bitmap_font(name):
    chars, size, top, bottom, outline, ow = FONTS[name]
    glyphs = {}
    meta = {}
    ascent = descent = 0
    for ch in chars:
        img, bbox, pad, adv, ascent, descent = _glyph(ch, size, top, bottom, outline, ow)
        key = "%05d" % ord(ch)
        if bbox is None or ch == " ":
            meta[ch] = (None, 0, 0, int(round(adv)) + ow)
            continue
        glyphs[key] = img.crop(bbox)
        # offsets relative to the line top, which sits one outline width above the ascent
        meta[ch] = (key, bbox[0] - pad, bbox[1] - (pad - ow), int(round(adv)) + ow)
    sheet, rects = pack(glyphs, width=512 if len(glyphs) > 20 else 256)
    stem = name.split("/")[-1]
    line_h = ascent + descent + ow * 2
    base = ascent + ow
    lines = ['info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2' % (stem, size),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_h, base, sheet.width, sheet.height),
             'page id=0 file="%s.png"' % stem,
             "chars count=%d" % len(meta)]
    for ch in chars:
        key, xo, yo, adv = meta[ch]
        if key is None:
            x = y = w = h = 0
        else:
            x, y, w, h = rects[key]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, y, w, h, xo, yo, adv))
    return sheet, "\n".join(lines) + "\n"


ATLAS_ITEM = (40, 56)
ATLAS_CHARS = "0123456789"


def combo_atlas():
    """Digits in equal cells left to right, starting at '0' (for the combo counter)."""
    iw, ih = ATLAS_ITEM
    out = Image.new("RGBA", (iw * len(ATLAS_CHARS), ih), (0, 0, 0, 0))
    for i, ch in enumerate(ATLAS_CHARS):
        img, bbox, pad, adv, ascent, descent = _glyph(ch, 50, rgb("fff2a0"), rgb("ff5a20"), rgb("ffffff"), 4)
        g = img.crop(bbox)
        # keep a dark rim outside the white one so it reads on any background
        rim = Image.new("RGBA", (g.width + 4, g.height + 4), (0, 0, 0, 0))
        a = g.split()[3].filter(ImageFilter.MaxFilter(3))
        rim.paste(fill(a.size, rgb("8a1a3a"), a), (2, 2))
        rim.alpha_composite(g, (2, 2))
        g = rim
        if g.width > iw or g.height > ih:
            s = min(iw / float(g.width), ih / float(g.height))
            g = g.resize((max(1, int(g.width * s)), max(1, int(g.height * s))), Image.LANCZOS)
        out.alpha_composite(g, (i * iw + (iw - g.width) // 2, (ih - g.height) // 2))
    return out
