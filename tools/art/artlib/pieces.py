"""The board's pieces, special marks and blockers (68 x 68 unless noted)."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .paint import (SS, canvas, down, fill, glossy, grow, heart_points, lighter, darker, mask_ellipse,
                    mask_polygon, mask_rrect, mul_mask, over, radial, regular_points, rgb,
                    scale_mask, shrink, soften, star_points, gradient_map, with_alpha, linear, mix,
                    shadow, blank_mask, offset)

CELL = 68

# value -> (file stem, base colour)
COLOURS = {
    1: ("hong", rgb("ff3347")),
    2: ("huang", rgb("ffc814")),
    3: ("kafei", rgb("9a5a32")),
    4: ("lan", rgb("2a86ff")),
    5: ("lv", rgb("2fc24a")),
    6: ("zi", rgb("a646f0")),
}


def _S(v):
    return int(round(v * SS))


def piece_mask(value, size=CELL):
    """The silhouette of a colour, in supersampled pixels of a size x size picture."""
    w = h = _S(size)
    c = w / 2.0
    k = size / 68.0
    if value == 1:  # round
        r = _S(27 * k)
        return mask_ellipse(w, h, (c - r, c - r + _S(1 * k), c + r, c + r + _S(1 * k)))
    if value == 2:  # star
        pts = star_points(c, c + _S(2 * k), _S(31 * k), _S(15.5 * k), 5)
        return soften(mask_polygon(w, h, pts), _S(2.6 * k))
    if value == 3:  # square
        a = _S(24 * k)
        return mask_rrect(w, h, (c - a, c - a, c + a, c + a), _S(9 * k))
    if value == 4:  # diamond
        pts = [(c, c - _S(29 * k)), (c + _S(25 * k), c), (c, c + _S(29 * k)), (c - _S(25 * k), c)]
        return soften(mask_polygon(w, h, pts), _S(2.4 * k))
    if value == 5:  # hexagon
        pts = regular_points(c, c, _S(28 * k), 6, rot=0)
        return soften(mask_polygon(w, h, pts), _S(2.4 * k))
    if value == 6:  # heart
        return soften(mask_polygon(w, h, heart_points(c, c + _S(1 * k), _S(27 * k))), _S(1.5 * k))
    raise ValueError(value)


def _details(value, img, mask, base):
    """Per-shape touches that make each piece read as a sweet, not a token."""
    w, h = img.size
    c = w / 2.0
    d = ImageDraw.Draw(img)
    if value == 1:  # a swirl of lighter lines, like a boiled sweet
        sw = Image.new("L", (w, h), 0)
        sd = ImageDraw.Draw(sw)
        for i in range(3):
            a0 = i * 120
            pts = []
            for s in range(40):
                t = s / 39.0
                r = _S(4 + 20 * t)
                a = math.radians(a0 + t * 150)
                pts.append((c + r * math.cos(a), c + _S(1) + r * math.sin(a)))
            sd.line(pts, fill=255, width=_S(3))
        sw = mul_mask(sw.filter(ImageFilter.GaussianBlur(_S(0.6))), shrink(mask, _S(3)))
        over(img, fill((w, h), lighter(base, 0.45), scale_mask(sw, 0.55)))
    elif value == 3:  # chocolate segments
        inner = shrink(mask, _S(6))
        grid = Image.new("L", (w, h), 0)
        gd = ImageDraw.Draw(grid)
        gd.line([(c, 0), (c, h)], fill=255, width=_S(2))
        gd.line([(0, c), (w, c)], fill=255, width=_S(2))
        grid = mul_mask(grid, inner)
        over(img, fill((w, h), darker(base, 0.45), scale_mask(grid, 0.75)))
        hl = mul_mask(_shift(grid, _S(1), _S(1)), inner)
        over(img, fill((w, h), lighter(base, 0.5), scale_mask(hl, 0.45)))
    elif value == 4:  # facets
        fac = Image.new("L", (w, h), 0)
        fd = ImageDraw.Draw(fac)
        top, right, bottom, left = (c, c - _S(29)), (c + _S(25), c), (c, c + _S(29)), (c - _S(25), c)
        ic = (c, c - _S(3))
        for p in (top, right, bottom, left):
            fd.line([ic, p], fill=255, width=_S(1.2))
        fac = mul_mask(fac, shrink(mask, _S(3)))
        over(img, fill((w, h), lighter(base, 0.6), scale_mask(fac, 0.5)))
    elif value == 5:  # an inner bevel ring
        ring = _sub(shrink(mask, _S(6)), shrink(mask, _S(8)))
        over(img, fill((w, h), lighter(base, 0.55), scale_mask(ring, 0.55)))
    elif value == 2:  # a soft centre glow
        g = mask_ellipse(w, h, (c - _S(9), c - _S(6), c + _S(9), c + _S(12))).filter(ImageFilter.GaussianBlur(_S(4)))
        over(img, fill((w, h), lighter(base, 0.7), scale_mask(mul_mask(g, mask), 0.5)))


def _shift(m, dx, dy):
    return offset(m, dx, dy)


def _sub(a, b):
    return ImageChops.subtract(a, b)


def piece(value, size=CELL):
    stem, base = COLOURS[value]
    m = piece_mask(value, size)
    img = glossy(m, base, highlight=0.8)
    _details(value, img, m, base)
    return down(img)


def piece_select(size=CELL):
    """A bright ring laid over the selected piece."""
    w = _S(size)
    c = w / 2
    ring = Image.new("L", (w, w), 0)
    ImageDraw.Draw(ring).rounded_rectangle((_S(2), _S(2), w - _S(2), w - _S(2)), radius=_S(14), outline=255, width=_S(4))
    glow = ring.filter(ImageFilter.GaussianBlur(_S(3)))
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    over(img, fill((w, w), rgb("fff3a0"), glow))
    over(img, fill((w, w), (255, 255, 255), ring))
    return down(img)


def piece_hint(size=CELL):
    """A soft white pulse shown under a hinted piece."""
    w = _S(size)
    c = w / 2
    g = radial(w, w, c, c, _S(34)).point(lambda v: int(max(0, 255 - v) * 0.85))
    return down(fill((w, w), (255, 255, 230), g))


def _beam(w, h, horizontal=True, colour=(255, 255, 255)):
    """A glowing bar with arrow tips, used for row and column marks."""
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    c = w / 2
    t = _S(5)
    L = _S(23)
    d.rounded_rectangle((c - L, c - t, c + L, c + t), radius=t, fill=255)
    for s in (-1, 1):
        tip = c + s * _S(31)
        base = c + s * _S(20)
        d.polygon([(tip, c), (base, c - _S(10)), (base, c + _S(10))], fill=255)
    m = soften(m, _S(1))
    if not horizontal:
        m = m.rotate(90)
    return m


def mark(kind, size=CELL):
    """Overlays for special pieces: "row", "col", "cross"."""
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    masks = []
    if kind in ("row", "cross"):
        masks.append(_beam(w, w, True))
    if kind in ("col", "cross"):
        masks.append(_beam(w, w, False))
    for m in masks:
        over(img, fill((w, w), rgb("5a2a6a"), grow(m, _S(2.5))))
    for m in masks:
        glow = grow(m, _S(4)).filter(ImageFilter.GaussianBlur(_S(3)))
        over(img, fill((w, w), rgb("fff6b0"), scale_mask(glow, 0.6)))
    for m in masks:
        g = linear(w, w, w * 0.42, w * 0.58, horizontal=(kind == "col"))
        body = gradient_map(g, [(0, (255, 255, 255)), (0.5, rgb("fff0a0")), (1, rgb("ffb830"))])
        over(img, with_alpha(body, m))
    return down(img)


def bomb_glow(size=96, strong=False):
    """The halo drawn behind a bomb piece (and a bigger, hotter one for the big bomb)."""
    w = _S(size)
    c = w / 2
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    r = _S(size * 0.5)
    g = radial(w, w, c, c, r).point(lambda v: int(max(0, 255 - v) ** 1.0 * (0.95 if strong else 0.8)))
    col = rgb("ff7a1a") if strong else rgb("ffb020")
    over(img, fill((w, w), col, g))
    # rays
    rays = Image.new("L", (w, w), 0)
    rd = ImageDraw.Draw(rays)
    n = 12 if strong else 8
    for i in range(n):
        a = math.radians(i * 360.0 / n + 15)
        a1, a2 = a - 0.09, a + 0.09
        rd.polygon([(c, c), (c + r * math.cos(a1), c + r * math.sin(a1)), (c + r * math.cos(a2), c + r * math.sin(a2))], fill=255)
    rays = mul_mask(rays.filter(ImageFilter.GaussianBlur(_S(2))), g)
    over(img, fill((w, w), rgb("fff4c0"), scale_mask(rays, 0.8)))
    if strong:
        ring = Image.new("L", (w, w), 0)
        ImageDraw.Draw(ring).ellipse((c - r * 0.72, c - r * 0.72, c + r * 0.72, c + r * 0.72), outline=255, width=_S(3))
        over(img, fill((w, w), (255, 255, 255), scale_mask(ring.filter(ImageFilter.GaussianBlur(_S(1.5))), 0.9)))
    return down(img)


def colour_bomb(size=CELL):
    """A ball of many colours with sprinkles: the colour bomb."""
    w = _S(size)
    c = w / 2
    r = _S(27)
    m = mask_ellipse(w, w, (c - r, c - r, c + r, c + r))
    img = glossy(m, rgb("5a3a2a"), light=rgb("8a5a40"), dark=rgb("2a1810"), highlight=0.0)
    sprinkles = [1, 2, 4, 5, 6, 3]
    k = 0
    for ring_r, n in ((_S(19), 12), (_S(10), 6)):
        for i in range(n):
            a = math.radians(i * 360.0 / n + (15 if n == 6 else 0))
            x, y = c + ring_r * math.cos(a), c + ring_r * math.sin(a)
            col = COLOURS[sprinkles[k % 6]][1]
            k += 1
            sm = Image.new("L", (w, w), 0)
            ang = a + math.pi / 3
            dx, dy = _S(4) * math.cos(ang), _S(4) * math.sin(ang)
            ImageDraw.Draw(sm).line([(x - dx, y - dy), (x + dx, y + dy)], fill=255, width=_S(3.4))
            over(img, fill((w, w), lighter(col, 0.15), sm))
    hl = mask_ellipse(w, w, (c - r * 0.7, c - r * 0.85, c + r * 0.2, c - r * 0.2)).filter(ImageFilter.GaussianBlur(_S(2)))
    over(img, fill((w, w), (255, 255, 255), scale_mask(mul_mask(hl, m), 0.55)))
    return down(img)


def beam(length, thick, colour=rgb("fff3b0")):
    """A long glowing beam for row and column sweeps (horizontal)."""
    w, h = length, thick
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    g = linear(1, h, 0, h).resize((w, h))
    prof = g.point(lambda v: int(255 * max(0.0, 1 - abs(v - 127.5) / 127.5) ** 1.6))
    ends = linear(w, 1, 0, w, horizontal=True).point(lambda v: int(255 * min(1.0, min(v, 255 - v) / 30.0)))
    ends = ends.resize((w, h))
    a = mul_mask(prof, ends)
    over(img, fill((w, h), colour, a))
    core = prof.point(lambda v: 255 if v > 200 else int(v * 0.3))
    over(img, fill((w, h), (255, 255, 255), mul_mask(core, ends)))
    return img


def whitepoint(size=32):
    w = size
    g = radial(w, w, w / 2, w / 2, w / 2).point(lambda v: int(255 * max(0.0, 1 - v / 255.0) ** 1.5))
    return fill((w, w), (255, 255, 255), g)


# ---- blockers ----

def balloon(size=CELL):
    w = _S(size)
    c = w / 2
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    s = Image.new("L", (w, w), 0)
    ImageDraw.Draw(s).line([(c, _S(50)), (c - _S(3), _S(57)), (c + _S(2), _S(62)), (c, _S(66))], fill=255, width=_S(1.6))
    over(img, fill((w, w), rgb("6a4a7a"), s))
    m = mask_ellipse(w, w, (c - _S(21), _S(4), c + _S(21), _S(50)))
    knot = mask_polygon(w, w, [(c, _S(48)), (c - _S(4), _S(54)), (c + _S(4), _S(54))])
    m = soften(Image.composite(Image.new("L", (w, w), 255), m, knot), _S(1))
    body = glossy(m, rgb("ff5fa8"), highlight=0.85)
    over(img, body)
    # a little band of stars so it differs from any piece
    band = mul_mask(mask_rrect(w, w, (0, _S(30), w, _S(36)), _S(2)), shrink(m, _S(2.5)))
    over(img, fill((w, w), rgb("ffe0f0"), scale_mask(band, 0.65)))
    return down(img)


def wooden_box(hp, size=CELL):
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    a, b = _S(4), w - _S(4)
    m = mask_rrect(w, w, (a, a, b, b), _S(7))
    wood = rgb("c98a4b")
    over(img, shadow(m, 0, _S(2), _S(2), 0.4))
    over(img, fill((w, w), darker(wood, 0.55), m))
    inner = shrink(m, _S(3))
    g = linear(w, w, 0, w)
    body = gradient_map(g, [(0, lighter(wood, 0.25)), (1, darker(wood, 0.15))])
    over(img, with_alpha(body, inner))
    d = ImageDraw.Draw(img)
    grain = darker(wood, 0.3) + (150,)
    for i in range(1, 4):
        y = a + (b - a) * i / 4
        d.line([(a + _S(4), y), (b - _S(4), y)], fill=darker(wood, 0.45) + (255,), width=_S(1.6))
        d.line([(a + _S(4), y + _S(1.2)), (b - _S(4), y + _S(1.2))], fill=lighter(wood, 0.35) + (200,), width=_S(1))
    for i in range(4):
        y0 = a + (b - a) * i / 4 + _S(4)
        for j in range(2):
            x = a + _S(10 + 22 * j + 7 * (i % 2))
            d.arc((x, y0, x + _S(12), y0 + _S(6)), 200, 340, fill=grain, width=_S(1))
    frame = mask_rrect(w, w, (a + _S(3), a + _S(3), b - _S(3), b - _S(3)), _S(5))
    frame_in = mask_rrect(w, w, (a + _S(8), a + _S(8), b - _S(8), b - _S(8)), _S(3))
    fr = ImageChops.subtract(frame, frame_in)
    over(img, fill((w, w), darker(wood, 0.2), fr))
    diag = Image.new("L", (w, w), 0)
    ImageDraw.Draw(diag).line([(a + _S(8), a + _S(8)), (b - _S(8), b - _S(8))], fill=255, width=_S(6))
    diag = mul_mask(diag, frame_in)
    over(img, fill((w, w), darker(wood, 0.1), diag))
    ed = ImageDraw.Draw(img)
    for (x, y) in ((a + _S(6), a + _S(6)), (b - _S(6), a + _S(6)), (a + _S(6), b - _S(6)), (b - _S(6), b - _S(6))):
        ed.ellipse((x - _S(2), y - _S(2), x + _S(2), y + _S(2)), fill=rgb("e8e0d0") + (255,), outline=rgb("604020") + (255,), width=_S(0.6))
    if hp <= 1:  # cracks
        cr = Image.new("L", (w, w), 0)
        cd = ImageDraw.Draw(cr)
        cd.line([(w * 0.28, a + _S(2)), (w * 0.4, w * 0.3), (w * 0.33, w * 0.45), (w * 0.52, w * 0.62), (w * 0.47, w * 0.8)], fill=255, width=_S(2.2))
        cd.line([(w * 0.4, w * 0.3), (w * 0.6, w * 0.25), (w * 0.72, w * 0.12)], fill=255, width=_S(1.8))
        cd.line([(w * 0.52, w * 0.62), (w * 0.7, w * 0.66), (b - _S(2), w * 0.58)], fill=255, width=_S(1.8))
        over(img, fill((w, w), rgb("3a2010"), mul_mask(cr, m)))
        over(img, fill((w, w), lighter(wood, 0.5), mul_mask(_shift(cr, _S(1), _S(1)), scale_mask(m, 0.4))))
    return down(img)


def ice(level, size=CELL):
    """Ice laid over a piece: more layers are whiter and more opaque."""
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    a, b = _S(3), w - _S(3)
    m = mask_rrect(w, w, (a, a, b, b), _S(10))
    alpha = {1: 0.38, 2: 0.6, 3: 0.82}[level]
    g = linear(w, w, 0, w)
    body = gradient_map(g, [(0, rgb("f4fbff")), (1, rgb("9fd2ff"))])
    over(img, with_alpha(body, scale_mask(m, alpha)))
    edge = _sub(m, shrink(m, _S(2.5)))
    over(img, fill((w, w), rgb("e8f8ff"), scale_mask(edge, 0.95)))
    d = Image.new("L", (w, w), 0)
    dd = ImageDraw.Draw(d)
    dd.line([(w * 0.2, w * 0.42), (w * 0.42, w * 0.2)], fill=255, width=_S(3))
    dd.line([(w * 0.24, w * 0.58), (w * 0.58, w * 0.24)], fill=255, width=_S(2))
    if level >= 2:
        dd.line([(w * 0.6, w * 0.82), (w * 0.82, w * 0.6)], fill=255, width=_S(2.5))
    over(img, fill((w, w), (255, 255, 255), scale_mask(mul_mask(d, m), 0.8)))
    if level >= 2:  # cracks of frost
        cr = Image.new("L", (w, w), 0)
        cd = ImageDraw.Draw(cr)
        cd.line([(w * 0.5, w * 0.5), (w * 0.3, w * 0.75), (w * 0.22, w * 0.9)], fill=255, width=_S(1))
        cd.line([(w * 0.5, w * 0.5), (w * 0.78, w * 0.45), (w * 0.9, w * 0.3)], fill=255, width=_S(1))
        cd.line([(w * 0.5, w * 0.5), (w * 0.55, w * 0.15)], fill=255, width=_S(1))
        over(img, fill((w, w), rgb("6ab0e8"), scale_mask(mul_mask(cr, m), 0.7)))
    # layer count dots along the top edge
    dd2 = ImageDraw.Draw(img)
    for i in range(level):
        x = w / 2 + (i - (level - 1) / 2.0) * _S(9)
        dd2.ellipse((x - _S(2.5), _S(6), x + _S(2.5), _S(11)), fill=(255, 255, 255, 240), outline=rgb("5aa0e0") + (255,), width=_S(0.8))
    return down(img)


def lock_frame(size=CELL):
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    chain = Image.new("L", (w, w), 0)
    cd = ImageDraw.Draw(chain)
    n = 6
    for side in range(4):
        for i in range(n):
            t = (i + 0.5) / n
            if side == 0:
                x, y = _S(4) + t * (w - _S(8)), _S(5)
            elif side == 1:
                x, y = w - _S(5), _S(4) + t * (w - _S(8))
            elif side == 2:
                x, y = _S(4) + t * (w - _S(8)), w - _S(5)
            else:
                x, y = _S(5), _S(4) + t * (w - _S(8))
            hor = side in (0, 2)
            if (i % 2 == 0) == hor:
                cd.ellipse((x - _S(4.5), y - _S(2.6), x + _S(4.5), y + _S(2.6)), outline=255, width=_S(1.8))
            else:
                cd.ellipse((x - _S(2.6), y - _S(4.5), x + _S(2.6), y + _S(4.5)), outline=255, width=_S(1.8))
    over(img, fill((w, w), rgb("303848"), grow(chain, _S(1.2))))
    g = linear(w, w, 0, w)
    metal = gradient_map(g, [(0, rgb("f0f4f8")), (0.5, rgb("a8b4c4")), (1, rgb("6a7888"))])
    over(img, with_alpha(metal, chain))
    # padlock at the bottom centre
    c = w / 2
    body = mask_rrect(w, w, (c - _S(9), w - _S(21), c + _S(9), w - _S(6)), _S(3))
    shackle = Image.new("L", (w, w), 0)
    ImageDraw.Draw(shackle).arc((c - _S(6), w - _S(29), c + _S(6), w - _S(15)), 180, 360, fill=255, width=_S(2.6))
    ImageDraw.Draw(shackle).line([(c - _S(4.8), w - _S(22)), (c - _S(4.8), w - _S(19))], fill=255, width=_S(2.6))
    ImageDraw.Draw(shackle).line([(c + _S(4.8), w - _S(22)), (c + _S(4.8), w - _S(19))], fill=255, width=_S(2.6))
    over(img, fill((w, w), rgb("303848"), grow(shackle, _S(1))))
    over(img, fill((w, w), rgb("c8d0dc"), shackle))
    over(img, glossy(body, rgb("ffb400"), highlight=0.6, shadow_alpha=0.3))
    kh = ImageDraw.Draw(img)
    kh.ellipse((c - _S(2), w - _S(16), c + _S(2), w - _S(12)), fill=rgb("5a3a00") + (255,))
    kh.rectangle((c - _S(0.8), w - _S(13), c + _S(0.8), w - _S(9.5)), fill=rgb("5a3a00") + (255,))
    return down(img)


def grid_cover(hp, size=CELL):
    """A jelly floor under the piece; more hit points = deeper colour and a thicker rim."""
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    a, b = _S(1), w - _S(1)
    m = mask_rrect(w, w, (a, a, b, b), _S(8))
    base = {1: rgb("ff9ec8"), 2: rgb("ff70b0"), 3: rgb("e64a98")}[hp]
    alpha = {1: 0.55, 2: 0.7, 3: 0.85}[hp]
    g = radial(w, w, w * 0.35, w * 0.3, w * 1.27)
    body = gradient_map(g, [(0, lighter(base, 0.45)), (0.6, base), (1, darker(base, 0.15))])
    over(img, with_alpha(body, scale_mask(m, alpha)))
    rimw = {1: 2.0, 2: 3.0, 3: 4.0}[hp]
    rim = _sub(m, shrink(m, _S(rimw)))
    over(img, fill((w, w), darker(base, 0.25), scale_mask(rim, 0.9)))
    hl = mask_rrect(w, w, (_S(8), _S(6), w - _S(30), _S(14)), _S(4)).filter(ImageFilter.GaussianBlur(_S(1.5)))
    over(img, fill((w, w), (255, 255, 255), scale_mask(hl, 0.55)))
    # bubbles so levels differ in shape too
    d = ImageDraw.Draw(img)
    spots = [(0.72, 0.72), (0.26, 0.78), (0.78, 0.3)][:hp]
    for (x, y) in spots:
        d.ellipse((w * x - _S(4), w * y - _S(4), w * x + _S(4), w * y + _S(4)), fill=lighter(base, 0.5) + (200,), outline=darker(base, 0.2) + (220,), width=_S(1))
    return down(img)


def gate(entry, size=CELL):
    """A portal strip at the lower edge (entry, pieces sink in) or upper edge (exit)."""
    w, h = _S(size), _S(26)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    col = rgb("34d0ff") if entry else rgb("ffa030")
    oval = mask_ellipse(w, h, (_S(4), _S(7), w - _S(4), h - _S(7)))
    glow = grow(oval, _S(4)).filter(ImageFilter.GaussianBlur(_S(3)))
    over(img, fill((w, h), col, scale_mask(glow, 0.8)))
    g = radial(w, h, w / 2, h / 2, w * 0.5)
    body = gradient_map(g, [(0, rgb("ffffff")), (0.35, lighter(col, 0.3)), (1, darker(col, 0.3))])
    over(img, with_alpha(body, oval))
    ring = _sub(oval, shrink(oval, _S(2)))
    over(img, fill((w, h), (255, 255, 255), ring))
    d = ImageDraw.Draw(img)
    for dx in (-14, 0, 14):
        x = w / 2 + _S(dx)
        y0, y1 = (_S(9), _S(16)) if entry else (_S(16), _S(9))
        d.polygon([(x - _S(4), y0), (x + _S(4), y0), (x, y1)], fill=(255, 255, 255, 235))
    return down(img)


def balloon_exit(size=CELL):
    """The mark under a balloon exit: a green ribbon with a down arrow."""
    w, h = _S(size), _S(30)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    m = mask_rrect(w, h, (_S(6), _S(14), w - _S(6), h - _S(2)), _S(6))
    over(img, glossy(m, rgb("3ed07a"), highlight=0.5, shadow_alpha=0.25))
    arrow = soften(mask_polygon(w, h, [(w / 2 - _S(11), _S(2)), (w / 2 + _S(11), _S(2)), (w / 2, _S(17))]), _S(1))
    over(img, glossy(arrow, rgb("ffffff"), light=(255, 255, 255), dark=rgb("d0f0e0"), outline=rgb("1a8a4a"), highlight=0.0, shadow_alpha=0.0))
    d = ImageDraw.Draw(img)
    for i in range(3):
        x = w / 2 + (i - 1) * _S(14)
        d.ellipse((x - _S(2), _S(20), x + _S(2), _S(24)), fill=(255, 255, 255, 220))
    return down(img)


def bonus_cell(size=CELL):
    """A golden frame with a coin: the add-effect cell."""
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    m = mask_rrect(w, w, (_S(2), _S(2), w - _S(2), w - _S(2)), _S(9))
    frame = _sub(m, shrink(m, _S(4)))
    glow = frame.filter(ImageFilter.GaussianBlur(_S(3)))
    over(img, fill((w, w), rgb("ffe070"), scale_mask(glow, 0.9)))
    g = linear(w, w, 0, w)
    gold = gradient_map(g, [(0, rgb("fff6c0")), (0.5, rgb("ffc830")), (1, rgb("c08000"))])
    over(img, with_alpha(gold, frame))
    # small coins in the corners
    d = ImageDraw.Draw(img)
    for (x, y) in ((0.16, 0.16), (0.84, 0.16), (0.16, 0.84), (0.84, 0.84)):
        cx, cy = w * x, w * y
        d.ellipse((cx - _S(5), cy - _S(5), cx + _S(5), cy + _S(5)), fill=rgb("ffd23a") + (255,), outline=rgb("a06a00") + (255,), width=_S(1))
        d.ellipse((cx - _S(2), cy - _S(2.6), cx - _S(0.4), cy - _S(1)), fill=(255, 255, 255, 220))
    return down(img)


def fuben_bomb(size=CELL):
    w = _S(size)
    c = w / 2
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    m = mask_ellipse(w, w, (c - _S(23), c - _S(17), c + _S(23), c + _S(29)))
    cap = mask_rrect(w, w, (c + _S(6), c - _S(24), c + _S(18), c - _S(12)), _S(2)).rotate(-35, center=(c + _S(12), c - _S(18)))
    over(img, glossy(cap, rgb("8890a0"), highlight=0.4, shadow_alpha=0.0))
    over(img, glossy(m, rgb("3a3a58"), light=rgb("8a8ab8"), highlight=0.8))
    fuse = Image.new("L", (w, w), 0)
    ImageDraw.Draw(fuse).line([(c + _S(14), c - _S(22)), (c + _S(20), c - _S(28)), (c + _S(24), c - _S(27))], fill=255, width=_S(2.4))
    over(img, fill((w, w), rgb("c89050"), fuse))
    spark = Image.new("L", (w, w), 0)
    sx, sy = c + _S(25), c - _S(28)
    ImageDraw.Draw(spark).polygon(star_points(sx, sy, _S(6), _S(2.5), 6), fill=255)
    over(img, fill((w, w), rgb("ffe040"), grow(spark, _S(1.5)).filter(ImageFilter.GaussianBlur(_S(1)))))
    over(img, fill((w, w), (255, 255, 255), spark))
    return down(img)


def gift_box(value, level, size=CELL):
    """A Fuben gift piece: a box in the colour of its value; bigger reward, richer box."""
    stem, base = COLOURS[value]
    w = _S(size)
    c = w / 2
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    if level >= 3:
        g = radial(w, w, c, c + _S(2), _S(36)).point(lambda v: int(255 * min(1.0, (max(0, 255 - v) / 255.0) * 1.6)))
        over(img, fill((w, w), rgb("fff08a"), g))
    half = {1: 19, 2: 22, 3: 24}[level]
    box = mask_rrect(w, w, (c - _S(half), c - _S(half - 10), c + _S(half), c + _S(half + 4)), _S(5))
    lid = mask_rrect(w, w, (c - _S(half + 3), c - _S(half - 4), c + _S(half + 3), c - _S(half - 14)), _S(4))
    over(img, glossy(box, base, highlight=0.35, shadow_alpha=0.35))
    over(img, glossy(lid, lighter(base, 0.1), highlight=0.5, shadow_alpha=0.2))
    ribbon_col = {1: rgb("ffffff"), 2: rgb("ffe45a"), 3: rgb("ffcc00")}[level]
    if value == 2 and level > 1:  # gold on a yellow box would vanish
        ribbon_col = rgb("ff4a8a") if level == 2 else rgb("e8307a")
    rib = Image.new("L", (w, w), 0)
    rd = ImageDraw.Draw(rib)
    rw = _S({1: 5, 2: 6, 3: 7}[level])
    rd.rectangle((c - rw / 2, c - _S(half - 4), c + rw / 2, c + _S(half + 4)), fill=255)
    rd.rectangle((c - _S(half), c + _S(4), c + _S(half), c + _S(4) + rw * 0.8), fill=255)
    rib = ImageChops.multiply(rib, ImageChops.lighter(box, lid))
    over(img, fill((w, w), darker(ribbon_col, 0.25), grow(rib, _S(0.8))))
    over(img, fill((w, w), ribbon_col, rib))
    # bow
    bow = Image.new("L", (w, w), 0)
    bd = ImageDraw.Draw(bow)
    by = c - _S(half - 4)
    bs = _S({1: 7, 2: 9, 3: 11}[level])
    bd.ellipse((c - bs * 1.9, by - bs * 1.2, c - bs * 0.1, by + bs * 0.2), fill=255)
    bd.ellipse((c + bs * 0.1, by - bs * 1.2, c + bs * 1.9, by + bs * 0.2), fill=255)
    bd.ellipse((c - bs * 0.5, by - bs * 0.6, c + bs * 0.5, by + bs * 0.4), fill=255)
    over(img, glossy(bow, ribbon_col, highlight=0.5, shadow_alpha=0.2, outline=darker(ribbon_col, 0.4)))
    if level >= 2:
        d = ImageDraw.Draw(img)
        for (x, y, r) in ((0.15, 0.22, 3.5), (0.86, 0.3, 3), (0.8, 0.86, 2.5))[: level]:
            pts = star_points(w * x, w * y, _S(r), _S(r * 0.4), 4)
            d.polygon(pts, fill=(255, 255, 255, 240))
    return down(img)


def guide_hand(size=84):
    """A cartoon pointing hand for the guide (index finger to the upper left)."""
    w = _S(size)
    img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    m = Image.new("L", (w, w), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((_S(14), _S(4), _S(28), _S(46)), radius=_S(7), fill=255)  # finger
    d.rounded_rectangle((_S(12), _S(30), _S(62), _S(72)), radius=_S(14), fill=255)  # palm
    for i, x in enumerate((30, 42, 54)):
        d.rounded_rectangle((_S(x - 2), _S(26 + i * 2), _S(x + 10), _S(50)), radius=_S(6), fill=255)
    d.rounded_rectangle((_S(4), _S(40), _S(22), _S(58)), radius=_S(8), fill=255)  # thumb
    m = soften(m, _S(1.5))
    body = glossy(m, rgb("ffe3cc"), light=rgb("fff6ee"), dark=rgb("f0b898"), outline=rgb("8a4a3a"), highlight=0.3)
    cuff = mask_rrect(w, w, (_S(16), _S(68), _S(62), _S(80)), _S(4))
    over(img, body)
    over(img, glossy(cuff, rgb("4a90ff"), highlight=0.3, shadow_alpha=0.0))
    d2 = ImageDraw.Draw(img)
    for x in (38, 50):
        d2.line([(_S(x), _S(52)), (_S(x), _S(58))], fill=rgb("c08070") + (200,), width=_S(1))
    out = down(img).rotate(-20, resample=Image.BICUBIC, expand=True)
    return out.crop(out.getbbox())
