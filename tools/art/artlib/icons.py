"""Currency, goods and menu icons."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .paint import (SS, down, fill, glossy, grow, lighter, darker, linear, gradient_map, mask_ellipse,
                    mask_polygon, mask_rrect, mul_mask, over, rgb, scale_mask, shadow, shrink, soften,
                    star_points, with_alpha, radial, word_art, regular_points, offset)
from . import pieces as P


def _S(v):
    return int(round(v * SS))


class Pic:
    """A supersampled square canvas measured in 100 units, whatever its pixel size."""

    def __init__(self, size):
        self.size = size
        self.W = _S(size)
        self.img = Image.new("RGBA", (self.W, self.W), (0, 0, 0, 0))

    def u(self, v):
        return v * self.W / 100.0

    def box(self, x0, y0, x1, y1):
        return (self.u(x0), self.u(y0), self.u(x1), self.u(y1))

    def ellipse(self, *b):
        return mask_ellipse(self.W, self.W, self.box(*b))

    def rrect(self, x0, y0, x1, y1, r):
        return mask_rrect(self.W, self.W, self.box(x0, y0, x1, y1), self.u(r))

    def poly(self, pts, soft=1.0):
        return soften(mask_polygon(self.W, self.W, [(self.u(x), self.u(y)) for x, y in pts]), self.u(soft))

    def line_mask(self, pts, width, curve=True):
        m = Image.new("L", (self.W, self.W), 0)
        ImageDraw.Draw(m).line([(self.u(x), self.u(y)) for x, y in pts], fill=255, width=int(self.u(width)),
                               joint="curve" if curve else None)
        return m

    def glossy(self, m, colour, **kw):
        over(self.img, glossy(m, colour, **kw))

    def flat(self, m, colour, alpha=1.0):
        over(self.img, fill((self.W, self.W), colour, scale_mask(m, alpha) if alpha != 1.0 else m))

    def paste(self, small, x, y, scale=1.0):
        im = small.resize((max(1, int(small.width * SS * scale)), max(1, int(small.height * SS * scale))), Image.LANCZOS)
        over(self.img, im, (self.u(x) - im.width / 2, self.u(y) - im.height / 2))

    def text(self, s, x, y, size, top, bottom, outline, ow=3):
        art = word_art(s, size, top, bottom, outline, ow)
        self.paste(art, x, y)

    def done(self):
        return down(self.img)


def coin(size=64):
    p = Pic(size)
    m = p.ellipse(8, 8, 92, 92)
    p.glossy(m, rgb("ffc21a"), light=rgb("fff4a0"), dark=rgb("d88a00"), outline=rgb("8a4a00"), highlight=0.55)
    ring = ImageChops.subtract(p.ellipse(20, 20, 80, 80), p.ellipse(25, 25, 75, 75))
    p.flat(ring, rgb("c07a00"), 0.8)
    p.glossy(p.poly(star_points(50, 51, 22, 10, 5)), rgb("ffe060"), outline=rgb("b06a00"), highlight=0.3, shadow_alpha=0.0)
    return p.done()


def diamond(size=64):
    p = Pic(size)
    outline = [(28, 18), (72, 18), (92, 40), (50, 90), (8, 40)]
    m = p.poly(outline, 1.2)
    p.glossy(m, rgb("34c8ff"), light=rgb("d8f6ff"), dark=rgb("1068d0"), outline=rgb("0a3a8a"), highlight=0.3)
    fac = p.line_mask([(8, 40), (92, 40)], 2.2) 
    for seg in ([(28, 18), (38, 40), (50, 90)], [(72, 18), (62, 40), (50, 90)], [(38, 40), (50, 18), (62, 40)]):
        fac = ImageChops.lighter(fac, p.line_mask(seg, 2.0))
    p.flat(mul_mask(fac, shrink(m, p.u(2))), (255, 255, 255), 0.55)
    p.flat(p.poly([(30, 22), (48, 22), (38, 38)], 0.5), (255, 255, 255), 0.6)
    return p.done()


def bolt_mask(p, cx=50, cy=50, s=1.0):
    pts = [(56, 8), (24, 56), (46, 56), (38, 92), (76, 40), (54, 40), (66, 8)]
    return p.poly([(cx + (x - 50) * s, cy + (y - 50) * s) for x, y in pts], 1.2)


def stamina(size=64):
    p = Pic(size)
    m = p.ellipse(6, 6, 94, 94)
    p.glossy(m, rgb("36c45a"), outline=rgb("106a2a"), highlight=0.45)
    p.glossy(bolt_mask(p, 50, 52, 0.8), rgb("ffe040"), light=rgb("fffac0"), outline=rgb("9a5a00"), highlight=0.3, shadow_alpha=0.2)
    return p.done()


def key(size=64, colour=rgb("ffc21a")):
    p = Pic(size)
    ring = ImageChops.subtract(p.ellipse(8, 10, 48, 50), p.ellipse(19, 21, 37, 39))
    shaft = p.rrect(40, 25, 92, 36, 4)
    teeth = ImageChops.lighter(p.rrect(72, 30, 80, 52, 2), p.rrect(84, 30, 92, 46, 2))
    m = ImageChops.lighter(ImageChops.lighter(ring, shaft), teeth)
    m = m.rotate(-35, resample=Image.BICUBIC, center=(p.W / 2, p.W / 2))
    m = offset(m, 0, int(p.u(12)))
    p.glossy(m, colour, light=lighter(colour, 0.6), outline=darker(colour, 0.55), highlight=0.5)
    return p.done()


def gear(size=64):
    p = Pic(size)
    m = Image.new("L", (p.W, p.W), 0)
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        cx, cy = 50 + 36 * math.cos(a), 50 + 36 * math.sin(a)
        m = ImageChops.lighter(m, p.ellipse(cx - 9, cy - 9, cx + 9, cy + 9))
    m = ImageChops.lighter(m, p.ellipse(16, 16, 84, 84))
    m = ImageChops.subtract(m, p.ellipse(37, 37, 63, 63))
    p.glossy(soften(m, p.u(1)), rgb("8aa8c8"), outline=rgb("2a4a6a"), highlight=0.5)
    return p.done()


def tick(size=64):
    p = Pic(size)
    m = p.line_mask([(18, 52), (40, 74), (84, 26)], 16)
    p.glossy(soften(m, p.u(1)), rgb("3ed050"), outline=rgb("0a6a1a"), highlight=0.4)
    return p.done()


def cross(size=64):
    p = Pic(size)
    m = ImageChops.lighter(p.line_mask([(22, 22), (78, 78)], 16), p.line_mask([(22, 78), (78, 22)], 16))
    p.glossy(soften(m, p.u(1)), rgb("ff4a4a"), outline=rgb("8a0a1a"), highlight=0.4)
    return p.done()


def red_dot(size=32):
    p = Pic(size)
    p.glossy(p.ellipse(8, 8, 92, 92), rgb("ff3030"), outline=(255, 255, 255), highlight=0.5)
    p.flat(ImageChops.lighter(p.rrect(44, 22, 56, 60, 5), p.ellipse(43, 66, 57, 80)), (255, 255, 255))
    return p.done()


def count_badge(size=64):
    """A glossy red disc with a white rim; a number is drawn on it."""
    p = Pic(size)
    p.glossy(p.ellipse(6, 6, 94, 94), rgb("ff4a5a"), outline=(255, 255, 255), highlight=0.45)
    return p.done()


def plus(size=56):
    p = Pic(size)
    p.glossy(p.ellipse(6, 6, 94, 94), rgb("3ed050"), outline=rgb("0a6a1a"), highlight=0.5)
    p.flat(ImageChops.lighter(p.rrect(42, 22, 58, 78, 5), p.rrect(22, 42, 78, 58, 5)), (255, 255, 255))
    return p.done()


def lock(size=64):
    p = Pic(size)
    sh = ImageChops.subtract(p.rrect(26, 8, 74, 60, 24), p.rrect(36, 18, 64, 60, 14))
    p.glossy(sh, rgb("c8d0dc"), outline=rgb("3a4252"), highlight=0.4, shadow_alpha=0.0)
    body = p.rrect(16, 42, 84, 92, 10)
    p.glossy(body, rgb("ffb400"), outline=rgb("7a4a00"), highlight=0.5)
    p.flat(ImageChops.lighter(p.ellipse(44, 56, 56, 68), p.rrect(47, 62, 53, 80, 2)), rgb("6a3a00"))
    return p.done()


def shop(size=72):
    p = Pic(size)
    bag = p.rrect(16, 34, 84, 92, 10)
    handle = ImageChops.subtract(p.ellipse(32, 12, 68, 52), p.ellipse(39, 19, 61, 45))
    p.glossy(handle, rgb("d05a8a"), highlight=0.0, shadow_alpha=0.0)
    p.glossy(bag, rgb("ff6aa8"), outline=rgb("8a1a4a"), highlight=0.5)
    p.glossy(p.poly(star_points(50, 62, 16, 7, 5)), rgb("ffe060"), outline=rgb("9a5a00"), highlight=0.3, shadow_alpha=0.0)
    return p.done()


def backpack(size=72):
    p = Pic(size)
    p.glossy(p.rrect(18, 20, 82, 92, 18), rgb("3aa0ff"), outline=rgb("0a3a8a"), highlight=0.5)
    p.glossy(p.rrect(30, 56, 70, 86, 8), rgb("6ac0ff"), outline=rgb("0a3a8a"), highlight=0.2, shadow_alpha=0.0)
    strap = ImageChops.subtract(p.rrect(36, 6, 64, 30, 10), p.rrect(42, 12, 58, 30, 6))
    p.glossy(strap, rgb("2a80e0"), highlight=0.0, shadow_alpha=0.0)
    p.flat(p.rrect(46, 64, 54, 72, 2), rgb("ffd040"))
    return p.done()


def wheel(size=72):
    p = Pic(size)
    cols = [rgb("ff4a5a"), rgb("ffd02a"), rgb("3cc84a"), rgb("2f9bff"), rgb("a05cf0"), rgb("ff9a1c")]
    disc = p.ellipse(8, 8, 92, 92)
    over(p.img, shadow(disc, 0, p.u(2), p.u(2), 0.3))
    p.flat(grow(disc, p.u(2)), rgb("6a2a5a"))
    for i, c in enumerate(cols):
        seg = Image.new("L", (p.W, p.W), 0)
        ImageDraw.Draw(seg).pieslice(p.box(8, 8, 92, 92), i * 60 - 90, i * 60 - 30, fill=255)
        p.flat(seg, c)
    p.glossy(p.ellipse(40, 40, 60, 60), rgb("ffe060"), outline=rgb("8a4a00"), highlight=0.5, shadow_alpha=0.0)
    p.flat(p.poly([(44, 2), (56, 2), (50, 16)], 0.5), rgb("ffffff"))
    hl = p.ellipse(20, 12, 60, 36).filter(ImageFilter.GaussianBlur(p.u(2)))
    p.flat(mul_mask(hl, disc), (255, 255, 255), 0.35)
    return p.done()


def clipboard(size=72):
    p = Pic(size)
    p.glossy(p.rrect(16, 12, 84, 94, 10), rgb("ffa030"), outline=rgb("7a3a00"), highlight=0.3)
    p.flat(p.rrect(24, 22, 76, 88, 4), rgb("fffaf0"))
    p.glossy(p.rrect(36, 6, 64, 20, 4), rgb("9aa8b8"), outline=rgb("3a4252"), highlight=0.3, shadow_alpha=0.0)
    for i, y in enumerate((36, 54, 72)):
        p.flat(p.rrect(44, y - 3, 70, y + 3, 3), rgb("c0a890"))
        p.flat(soften(p.line_mask([(29, y), (33, y + 5), (40, y - 5)], 4), p.u(0.5)), rgb("3ab04a"))
    return p.done()


def gift(size=72, colour=rgb("ff4a6a")):
    p = Pic(size)
    box = p.rrect(14, 44, 86, 92, 6)
    lid = p.rrect(8, 32, 92, 50, 5)
    p.glossy(box, colour, highlight=0.3)
    p.glossy(lid, lighter(colour, 0.1), highlight=0.4, shadow_alpha=0.1)
    rib = ImageChops.lighter(p.rrect(44, 32, 56, 92, 0), p.rrect(8, 32, 92, 40, 0))
    rib = mul_mask(rib, ImageChops.lighter(box, lid))
    p.flat(rib, rgb("ffe040"))
    bow = ImageChops.lighter(p.ellipse(22, 12, 50, 36), p.ellipse(50, 12, 78, 36))
    p.glossy(bow, rgb("ffe040"), outline=rgb("9a5a00"), highlight=0.4, shadow_alpha=0.1)
    return p.done()


def trophy(size=72):
    p = Pic(size)
    cup = ImageChops.lighter(p.poly([(22, 10), (78, 10), (74, 40), (60, 58), (40, 58), (26, 40)], 4), p.rrect(44, 54, 56, 74, 2))
    handles = ImageChops.subtract(ImageChops.lighter(p.ellipse(6, 14, 34, 44), p.ellipse(66, 14, 94, 44)),
                                  ImageChops.lighter(p.ellipse(12, 20, 28, 38), p.ellipse(72, 20, 88, 38)))
    p.glossy(handles, rgb("f0b020"), highlight=0.0, shadow_alpha=0.0)
    p.glossy(cup, rgb("ffc21a"), light=rgb("fff4a0"), outline=rgb("8a4a00"), highlight=0.6)
    p.glossy(p.rrect(28, 74, 72, 92, 4), rgb("a05a2a"), outline=rgb("4a2000"), highlight=0.3)
    p.flat(p.poly(star_points(50, 30, 12, 5, 5)), rgb("fff8c0"))
    return p.done()


def versus(size=72):
    p = Pic(size)
    disc = p.ellipse(6, 6, 94, 94)
    p.glossy(disc, rgb("ff4a5a"), outline=rgb("3a1030"), highlight=0.0)
    half = Image.new("L", (p.W, p.W), 0)
    ImageDraw.Draw(half).polygon([(p.u(62), 0), (p.W, 0), (p.W, p.W), (p.u(38), p.W)], fill=255)
    p.flat(mul_mask(half, shrink(disc, p.u(1))), rgb("2f8cff"))
    hl = p.ellipse(18, 10, 70, 40).filter(ImageFilter.GaussianBlur(p.u(2)))
    p.flat(mul_mask(hl, disc), (255, 255, 255), 0.4)
    p.text("VS", 50, 52, max(10, int(size * 0.36)), rgb("ffffff"), rgb("ffe080"), rgb("3a1030"), 2)
    return p.done()


def chest(size=72):
    p = Pic(size)
    p.glossy(p.rrect(10, 44, 90, 90, 6), rgb("c07a3a"), outline=rgb("4a2000"), highlight=0.2)
    lid = ImageChops.lighter(p.rrect(10, 24, 90, 50, 6), p.ellipse(10, 10, 90, 44))
    lid = mul_mask(lid, p.rrect(10, 14, 90, 50, 0))
    p.glossy(lid, rgb("d88a4a"), outline=rgb("4a2000"), highlight=0.4)
    for x in (22, 72):
        p.flat(p.rrect(x, 14, x + 6, 90, 1), rgb("ffc21a"))
    p.glossy(p.rrect(42, 40, 58, 60, 3), rgb("ffd040"), outline=rgb("7a4a00"), highlight=0.4, shadow_alpha=0.0)
    return p.done()


def star_badge(size=72):
    p = Pic(size)
    p.glossy(p.poly(star_points(50, 48, 44, 21, 5), 2), rgb("ffcc1a"), light=rgb("fff8b0"), outline=rgb("9a4a00"), highlight=0.6)
    rib = ImageChops.lighter(p.poly([(30, 70), (42, 70), (34, 96), (26, 88)], 0.5), p.poly([(58, 70), (70, 70), (74, 88), (66, 96)], 0.5))
    p.glossy(rib, rgb("ff4a6a"), highlight=0.0, shadow_alpha=0.1)
    return p.done()


def music_note(size=64):
    p = Pic(size)
    m = ImageChops.lighter(ImageChops.lighter(p.ellipse(14, 62, 42, 86), p.ellipse(58, 54, 86, 78)),
                           ImageChops.lighter(p.rrect(34, 16, 42, 76, 2), p.rrect(78, 8, 86, 68, 2)))
    m = ImageChops.lighter(m, p.poly([(34, 16), (86, 8), (86, 22), (34, 30)], 0.5))
    p.glossy(m, rgb("a05cf0"), outline=rgb("3a0a6a"), highlight=0.4)
    return p.done()


def speaker(size=64):
    p = Pic(size)
    m = p.poly([(12, 38), (30, 38), (52, 18), (52, 82), (30, 62), (12, 62)], 2)
    p.glossy(m, rgb("2f9bff"), outline=rgb("0a3a8a"), highlight=0.4)
    for r in (14, 26):
        arc = Image.new("L", (p.W, p.W), 0)
        ImageDraw.Draw(arc).arc(p.box(52 - r, 50 - r, 52 + r, 50 + r), -50, 50, fill=255, width=int(p.u(6)))
        p.flat(arc, rgb("0a3a8a"))
    return p.done()


def clock(size=64):
    p = Pic(size)
    p.glossy(p.ellipse(6, 6, 94, 94), rgb("ffffff"), light=(255, 255, 255), dark=rgb("d8e0f0"), outline=rgb("2a4a8a"), highlight=0.2)
    p.flat(ImageChops.lighter(p.line_mask([(50, 50), (50, 22)], 7), p.line_mask([(50, 50), (70, 58)], 7)), rgb("2a4a8a"))
    p.flat(p.ellipse(45, 45, 55, 55), rgb("ff4a4a"))
    return p.done()


def shield(size=64):
    p = Pic(size)
    m = p.poly([(50, 6), (88, 20), (84, 58), (50, 94), (16, 58), (12, 20)], 4)
    p.glossy(m, rgb("3ab0a0"), outline=rgb("0a4a4a"), highlight=0.5)
    p.flat(soften(p.line_mask([(32, 50), (46, 64), (70, 36)], 9), p.u(0.5)), (255, 255, 255))
    return p.done()


def info(size=64):
    p = Pic(size)
    p.glossy(p.ellipse(6, 6, 94, 94), rgb("2f9bff"), outline=rgb("0a3a8a"), highlight=0.5)
    p.flat(ImageChops.lighter(p.ellipse(43, 20, 57, 34), p.rrect(43, 40, 57, 80, 5)), (255, 255, 255))
    return p.done()


def grid4(size=64):
    p = Pic(size)
    cols = [rgb("ff4a5a"), rgb("ffd02a"), rgb("3cc84a"), rgb("2f9bff")]
    for i, c in enumerate(cols):
        x, y = 10 + (i % 2) * 42, 10 + (i // 2) * 42
        p.glossy(p.rrect(x, y, x + 38, y + 38, 10), c, highlight=0.5)
    return p.done()


def film(size=64):
    p = Pic(size)
    p.glossy(p.rrect(6, 22, 70, 78, 10), rgb("ff5a8a"), outline=rgb("7a0a3a"), highlight=0.4)
    p.glossy(p.poly([(70, 42), (94, 26), (94, 74), (70, 58)], 2), rgb("ff5a8a"), outline=rgb("7a0a3a"), highlight=0.2)
    p.flat(p.poly([(30, 36), (52, 50), (30, 64)], 1), (255, 255, 255))
    return p.done()


def home(size=64):
    p = Pic(size)
    p.glossy(p.poly([(50, 8), (94, 46), (80, 46), (80, 90), (20, 90), (20, 46), (6, 46)], 2), rgb("ff9a1c"), outline=rgb("7a3a00"), highlight=0.4)
    p.flat(p.rrect(40, 60, 60, 90, 4), rgb("7a3a00"))
    return p.done()


def arrow(size=64, direction="right"):
    p = Pic(size)
    m = p.poly([(14, 38), (54, 38), (54, 18), (90, 50), (54, 82), (54, 62), (14, 62)], 3)
    p.glossy(m, rgb("ffd02a"), outline=rgb("8a4a00"), highlight=0.4)
    out = p.done()
    return out if direction == "right" else out.transpose(Image.FLIP_LEFT_RIGHT)


def loading_spinner(size=96):
    p = Pic(size)
    for i in range(10):
        a = math.radians(i * 36 - 90)
        cx, cy = 50 + 36 * math.cos(a), 50 + 36 * math.sin(a)
        r = 4 + i * 0.7
        col = P.COLOURS[i % 6 + 1][1]
        p.glossy(p.ellipse(cx - r, cy - r, cx + r, cy + r), col, highlight=0.5, shadow_alpha=0.0)
    return p.done()


# ---- goods (96 x 96) ----

def _coins_stack(p):
    for i, (x, y) in enumerate(((30, 66), (62, 70), (46, 52), (46, 36))):
        m = p.ellipse(x - 22, y - 13, x + 22, y + 13)
        side = p.rrect(x - 22, y - 2, x + 22, y + 12, 8)
        p.glossy(ImageChops.lighter(m, side), rgb("e89a00"), outline=rgb("8a4a00"), highlight=0.0, shadow_alpha=0.2)
        p.glossy(m, rgb("ffc21a"), light=rgb("fff4a0"), outline=rgb("8a4a00"), highlight=0.5, shadow_alpha=0.0)
        p.flat(p.poly(star_points(x, y, 7, 3, 5), 0.3), rgb("ffe880"))


def _gems_pile(p):
    for (x, y, s, c) in ((30, 40, 0.5, rgb("ff5aa8")), (70, 40, 0.5, rgb("3cd878")), (50, 58, 0.66, rgb("34c8ff"))):
        pts = [(28, 18), (72, 18), (92, 40), (50, 90), (8, 40)]
        m = p.poly([(x + (px - 50) * s, y + (py - 50) * s) for px, py in pts], 1)
        p.glossy(m, c, light=lighter(c, 0.7), outline=darker(c, 0.6), highlight=0.4)
        p.flat(p.poly([(x - 20 * s, y - 28 * s), (x, y - 28 * s), (x - 10 * s, y - 10 * s)], 0.3), (255, 255, 255), 0.6)


def _spoon(p):
    m = ImageChops.lighter(p.ellipse(48, 8, 84, 46), p.poly([(56, 38), (64, 44), (24, 90), (14, 84)], 2))
    p.glossy(m, rgb("e0e8f0"), light=(255, 255, 255), dark=rgb("98a8b8"), outline=rgb("3a4a5a"), highlight=0.7)
    p.flat(p.ellipse(54, 14, 78, 40), rgb("b8c4d0"), 0.6)
    p.glossy(p.poly([(26, 70), (34, 76), (22, 90), (12, 84)], 2), rgb("ff6aa8"), highlight=0.3, shadow_alpha=0.0)


def _swap(p):
    for (flip, col) in ((False, rgb("3cc84a")), (True, rgb("ff9a1c"))):
        arc = Image.new("L", (p.W, p.W), 0)
        ImageDraw.Draw(arc).arc(p.box(14, 20, 86, 84), 200 if not flip else 20, 330 if not flip else 150, fill=255, width=int(p.u(13)))
        if not flip:
            head = p.poly([(74, 18), (92, 44), (66, 46)], 1)
        else:
            head = p.poly([(26, 86), (8, 58), (34, 56)], 1)
        p.glossy(ImageChops.lighter(arc, head), col, outline=darker(col, 0.5), highlight=0.4)


def _wand(p):
    p.glossy(p.poly([(18, 88), (12, 82), (58, 36), (64, 42)], 1.5), rgb("8a5ae0"), outline=rgb("2a0a5a"), highlight=0.4)
    p.glossy(p.poly(star_points(66, 32, 26, 11, 5), 1.5), rgb("ffd02a"), light=rgb("fff8c0"), outline=rgb("9a5a00"), highlight=0.6)
    for (x, y, r) in ((26, 28, 6), (86, 66, 5), (40, 14, 4)):
        p.flat(p.poly(star_points(x, y, r, r * 0.35, 4), 0.2), rgb("fff6a0"))


def _badge(p, text, colour):
    p.glossy(p.poly(star_points(50, 52, 46, 34, 12), 2), colour, outline=darker(colour, 0.55), highlight=0.5)
    p.text(text, 50, 54, int(p.size * 0.3), rgb("ffffff"), rgb("fff0b0"), darker(colour, 0.6), 3)


def _shoe(p, text):
    m = ImageChops.lighter(p.rrect(20, 30, 50, 76, 12), p.rrect(20, 56, 84, 80, 12))
    p.glossy(m, rgb("ff5a5a"), outline=rgb("7a0a1a"), highlight=0.4)
    p.flat(p.rrect(18, 76, 86, 86, 4), rgb("ffffff"))
    p.text(text, 62, 34, int(p.size * 0.28), rgb("ffffff"), rgb("c8ffb0"), rgb("1a6a1a"), 3)


def _piece_cross(p):
    p.paste(P.piece(1), 50, 50, 1.15)
    p.paste(P.mark("cross"), 50, 50, 1.15)


def _bomb(p):
    p.paste(P.bomb_glow(96, False), 50, 52, 0.9)
    p.paste(P.fuben_bomb(), 50, 52, 1.15)


def _colour_ball(p):
    p.paste(P.colour_bomb(), 50, 50, 1.25)


def _x2(p):
    _badge(p, "x2", rgb("ff7a1a"))


def _crown(p):
    m = p.poly([(12, 78), (12, 30), (32, 52), (50, 20), (68, 52), (88, 30), (88, 78)], 3)
    p.glossy(m, rgb("ffc21a"), light=rgb("fff4a0"), outline=rgb("8a4a00"), highlight=0.5)
    for (x, y, c) in ((30, 66, rgb("ff4a5a")), (50, 66, rgb("34c8ff")), (70, 66, rgb("3cc84a"))):
        p.glossy(p.ellipse(x - 6, y - 6, x + 6, y + 6), c, highlight=0.6, shadow_alpha=0.0)
    p.text("VIP", 50, 88, int(p.size * 0.2), rgb("ffffff"), rgb("ffe0f0"), rgb("8a1a4a"), 2)


def _ticket(p, colour, text=None, emblem=None):
    m = p.rrect(8, 24, 92, 76, 10)
    for y in (50,):
        m = ImageChops.subtract(m, p.ellipse(0, y - 9, 16, y + 9))
        m = ImageChops.subtract(m, p.ellipse(84, y - 9, 100, y + 9))
    p.glossy(m, colour, outline=darker(colour, 0.55), highlight=0.4)
    dash = Image.new("L", (p.W, p.W), 0)
    d = ImageDraw.Draw(dash)
    for y in range(28, 74, 8):
        d.line([(p.u(30), p.u(y)), (p.u(30), p.u(y + 4))], fill=255, width=int(p.u(2)))
    p.flat(dash, (255, 255, 255), 0.7)
    if emblem is not None:
        p.paste(emblem, 62, 50, 0.62 * p.size / 96.0)
    if text:
        p.text(text, 62 if emblem is None else 76, 50 if emblem is None else 66, int(p.size * (0.24 if emblem is None else 0.2)),
               rgb("ffffff"), rgb("fff0c0"), darker(colour, 0.6), 2)


def goods(goods_id, size=96):
    p = Pic(size)
    if goods_id == 1000:
        _coins_stack(p)
    elif goods_id == 1001:
        _gems_pile(p)
    elif goods_id == 1002:
        _spoon(p)
    elif goods_id == 1003:
        _swap(p)
    elif goods_id == 1004:
        _wand(p)
    elif goods_id == 1005:
        _badge(p, "+1", rgb("3cc84a"))
    elif goods_id == 1006:
        _shoe(p, "+5")
    elif goods_id == 1007:
        _shoe(p, "+3")
    elif goods_id == 1008:
        _piece_cross(p)
    elif goods_id == 1009:
        p.paste(stamina(96), 50, 50, 1.0)
    elif goods_id == 1010:
        _crown(p)
    elif goods_id == 1011:
        _bomb(p)
    elif goods_id == 1012:
        _colour_ball(p)
    elif goods_id == 1013:
        _x2(p)
    elif goods_id == 2001:
        _ticket(p, rgb("ff5aa8"), "券")
    elif 2002 <= goods_id <= 2007:
        golden = goods_id % 2 == 1
        kind = (goods_id - 2002) // 2
        colour = rgb("ffc21a") if golden else [rgb("2f9bff"), rgb("a05cf0"), rgb("3cc84a")][kind]
        if kind == 0:
            _ticket(p, colour, None, coin(64))
        elif kind == 1:
            _ticket(p, colour, None, diamond(64))
        else:
            _ticket(p, colour, "10")
        if golden:
            for (x, y, r) in ((14, 22, 8), (88, 78, 6), (90, 26, 4)):
                p.flat(p.poly(star_points(x, y, r, r * 0.35, 4), 0.2), (255, 255, 255))
    elif goods_id == 3001:
        p.paste(key(96), 50, 50, 1.0)
    else:
        raise ValueError(goods_id)
    return p.done()


GOODS_IDS = [1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
             2001, 2002, 2003, 2004, 2005, 2006, 2007, 3001]

GOODS_WHAT = {
    1000: "gold", 1001: "diamonds", 1002: "spoon (breaks one piece)", 1003: "exchange (swap any two)",
    1004: "buff (magic wand)", 1005: "add-effect (+1 badge)", 1006: "+5 steps", 1007: "+3 steps (take-tool)",
    1008: "row/column piece (take-tool)", 1009: "stamina", 1010: "VIP", 1011: "bomb (take-tool)",
    1012: "colour bomb (take-tool)", 1013: "double score (take-tool)", 2001: "gift voucher",
    2002: "gold-draw card", 2003: "gold-draw golden card", 2004: "diamond-draw card",
    2005: "diamond-draw golden card", 2006: "ten-draw card", 2007: "ten-draw golden card",
    3001: "golden key",
}


def waypoint(kind, size=84):
    """Map way points: "open" (pink), "locked" (grey with a lock), "key" (gold, star4 reached)."""
    p = Pic(size)
    col = {"open": rgb("ff5aa8"), "locked": rgb("9a98a8"), "key": rgb("ffc21a")}[kind]
    base = p.ellipse(10, 22, 90, 92)
    p.glossy(base, darker(col, 0.25), highlight=0.0)
    top = p.ellipse(10, 10, 90, 82)
    p.glossy(top, col, light=lighter(col, 0.6), outline=darker(col, 0.55), highlight=0.6)
    ring = ImageChops.subtract(p.ellipse(20, 19, 80, 73), p.ellipse(25, 24, 75, 68))
    p.flat(ring, (255, 255, 255), 0.55)
    if kind == "locked":
        p.paste(lock(40), 50, 46, 1.0)
    if kind == "key":
        p.paste(key(48), 50, 46, 0.95)
    return p.done()


def marker(size=88):
    """The player's pin on the map: a heart-shaped candy in a drop."""
    p = Pic(size)
    drop = ImageChops.lighter(p.ellipse(16, 4, 84, 72), p.poly([(22, 52), (78, 52), (50, 96)], 2))
    p.glossy(drop, rgb("ff4a7a"), outline=rgb("7a0a2a"), highlight=0.5)
    p.flat(p.ellipse(28, 16, 72, 60), (255, 255, 255))
    p.paste(P.piece(6), 50, 40, 0.55)
    return p.done()


def path_dot(size=22):
    p = Pic(size)
    p.glossy(p.ellipse(10, 10, 90, 90), rgb("fff6e8"), light=(255, 255, 255), dark=rgb("f0d0b0"), outline=rgb("c08a6a"), highlight=0.5)
    return p.done()
