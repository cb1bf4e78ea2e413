"""Frame-by-frame effects for the preloaded effect sheets (deterministic)."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from .paint import SS, down, fill, over, radial, rgb, scale_mask, star_points, lighter, mul_mask
from .pieces import COLOURS


def _ease_out(t):
    return 1 - (1 - t) ** 2


def burst(n=8, size=128):
    """A hot flash that swells and fades: the common explosion."""
    out = []
    for i in range(n):
        t = (i + 1) / float(n)
        w = size * SS
        c = w / 2
        img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
        r = w * 0.5 * (0.35 + 0.65 * _ease_out(t))
        fade = 1.0 - t ** 1.5
        g = radial(w, w, c, c, r).point(lambda v, f=fade: int(max(0, 255 - v) * f))
        over(img, fill((w, w), rgb("ff9a20"), g))
        core = radial(w, w, c, c, r * 0.55).point(lambda v, f=fade: int(max(0, 255 - v) * f))
        over(img, fill((w, w), rgb("fff6c8"), core))
        rays = Image.new("L", (w, w), 0)
        d = ImageDraw.Draw(rays)
        for k in range(10):
            a = math.radians(k * 36 + i * 4)
            ln = r * (1.05 if k % 2 else 0.8)
            a1, a2 = a - 0.07, a + 0.07
            d.polygon([(c, c), (c + ln * math.cos(a1), c + ln * math.sin(a1)), (c + ln * math.cos(a2), c + ln * math.sin(a2))], fill=int(255 * fade))
        over(img, fill((w, w), (255, 255, 255), rays.filter(ImageFilter.GaussianBlur(SS * 1.5))))
        out.append(down(img))
    return out


def sparkles(n=8, size=128, seed=2):
    """Little stars flying out and twinkling."""
    rnd = random.Random(seed)
    parts = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.45, 1.0), rnd.uniform(3, 7), rnd.choice([1, 2, 4, 5, 6, 6])) for _ in range(14)]
    out = []
    for i in range(n):
        t = (i + 1) / float(n)
        w = size * SS
        c = w / 2
        img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
        fade = 1.0 - t ** 2
        for a, dist, sz, col in parts:
            r = w * 0.46 * dist * _ease_out(t)
            x, y = c + r * math.cos(a), c + r * math.sin(a)
            s = SS * sz * (1.2 - 0.5 * t)
            m = Image.new("L", (w, w), 0)
            ImageDraw.Draw(m).polygon(star_points(x, y, s, s * 0.42, 4, rot=i * 11), fill=int(255 * fade))
            over(img, fill((w, w), lighter(COLOURS[col][1], 0.45), m.filter(ImageFilter.GaussianBlur(SS))))
            over(img, fill((w, w), (255, 255, 255), m))
        out.append(down(img))
    return out


def ring(n=8, size=160):
    """A shock ring that widens and thins."""
    out = []
    for i in range(n):
        t = (i + 1) / float(n)
        w = size * SS
        c = w / 2
        img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
        r = w * 0.47 * _ease_out(t)
        width = max(SS, int(SS * 14 * (1 - t) + SS))
        m = Image.new("L", (w, w), 0)
        ImageDraw.Draw(m).ellipse((c - r, c - r, c + r, c + r), outline=int(255 * (1 - t * 0.8)), width=width)
        over(img, fill((w, w), rgb("a8e8ff"), m.filter(ImageFilter.GaussianBlur(SS * 3))))
        over(img, fill((w, w), (255, 255, 255), m.filter(ImageFilter.GaussianBlur(SS))))
        out.append(down(img))
    return out


def light_rays(n=6, size=160):
    """Slowly turning rays of light behind a gift box (loops)."""
    out = []
    for i in range(n):
        w = size * SS
        c = w / 2
        img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
        rays = Image.new("L", (w, w), 0)
        d = ImageDraw.Draw(rays)
        for k in range(12):
            a = math.radians(k * 30 + i * 30.0 / n)
            a1, a2 = a - 0.11, a + 0.11
            ln = w * 0.5
            d.polygon([(c, c), (c + ln * math.cos(a1), c + ln * math.sin(a1)), (c + ln * math.cos(a2), c + ln * math.sin(a2))], fill=255)
        falloff = radial(w, w, c, c, w * 0.5).point(lambda v: int(max(0, 255 - v)))
        rays = mul_mask(rays.filter(ImageFilter.GaussianBlur(SS * 2)), falloff)
        over(img, fill((w, w), rgb("fff0a0"), scale_mask(rays, 0.85)))
        core = radial(w, w, c, c, w * 0.22).point(lambda v: int(max(0, 255 - v) * 0.8))
        over(img, fill((w, w), (255, 255, 255), core))
        out.append(down(img))
    return out


def confetti(n=8, size=160, seed=5):
    """A gift box bursting open: a flash and confetti."""
    rnd = random.Random(seed)
    bits = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.35, 1.0), rnd.choice([1, 2, 4, 5, 6]), rnd.uniform(0, 180)) for _ in range(22)]
    out = []
    for i in range(n):
        t = (i + 1) / float(n)
        w = size * SS
        c = w / 2
        img = Image.new("RGBA", (w, w), (0, 0, 0, 0))
        if i < 4:
            f = 1 - i / 4.0
            g = radial(w, w, c, c, w * 0.3 * (0.6 + t)).point(lambda v, f=f: int(max(0, 255 - v) * f))
            over(img, fill((w, w), rgb("fff4c0"), g))
        fade = 1.0 - max(0.0, t - 0.5) * 2
        for a, dist, col, spin in bits:
            r = w * 0.46 * dist * _ease_out(t)
            x, y = c + r * math.cos(a), c + r * math.sin(a) + (t ** 2) * w * 0.08
            m = Image.new("L", (w, w), 0)
            ang = math.radians(spin + i * 40)
            dx, dy = SS * 5 * math.cos(ang), SS * 5 * math.sin(ang)
            ImageDraw.Draw(m).line([(x - dx, y - dy), (x + dx, y + dy)], fill=int(255 * fade), width=SS * 4)
            over(img, fill((w, w), COLOURS[col][1], m))
        out.append(down(img))
    return out


SHEETS = {
    "TeXiao_Baozha": burst,
    "TeXiao_Baozha02": sparkles,
    "TeXiao_Baozha03": ring,
    "TeXiao_fuben_liheguangxiao0": light_rays,
    "TeXiao_lihe_baozha": confetti,
}
