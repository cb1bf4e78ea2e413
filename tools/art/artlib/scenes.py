"""Full-screen backgrounds (640 x 1136), clouds, mascots and word art."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .paint import (SS, down, fill, glossy, grow, lighter, darker, linear, gradient_map, mask_ellipse,
                    mask_polygon, mask_rrect, mul_mask, over, rgb, scale_mask, shadow, shrink, soften,
                    star_points, with_alpha, radial, word_art, heart_points, mix)
from . import pieces as P

W, H = 640, 1136

THEMES = {
    # name: (sky top, sky bottom, hill colours back to front, accent colours, seed)
    "main": (rgb("8fd8ff"), rgb("ffe0f4"), [rgb("b8f0c8"), rgb("8ce0a8"), rgb("ffb8d8")], [1, 2, 4, 5, 6], 11),
    "login": (rgb("ff9ecf"), rgb("ffe8c8"), [rgb("ffd0e8"), rgb("ffb0d8"), rgb("ff8ac0")], [1, 2, 6], 12),
    "loading": (rgb("7ec8ff"), rgb("d8f0ff"), [rgb("c8e8ff"), rgb("a8d8ff"), rgb("ffffff")], [4, 6, 2], 13),
    "fight": (rgb("6aa8f0"), rgb("b8e0ff"), [rgb("8ac8f8"), rgb("a8e0c8"), rgb("88d0a0")], [1, 2, 4, 5, 6], 14),
    "fuben": (rgb("6a4ab8"), rgb("ff9ac8"), [rgb("8a6ad0"), rgb("b070c8"), rgb("d870b0")], [2, 6, 1], 15),
    "tangguo": (rgb("ff9ecf"), rgb("fff0f6"), [rgb("ffc8e4"), rgb("ffa8d4"), rgb("ff88c0")], [1, 6, 2], 21),
    "bingqilin": (rgb("9ae8e0"), rgb("f0fff8"), [rgb("c8f4e8"), rgb("ffe0ec"), rgb("fff4d8")], [4, 6, 1], 22),
    "qiaokeli": (rgb("e8b88a"), rgb("fff0dc"), [rgb("c89068"), rgb("a06a48"), rgb("7a4a30")], [3, 2, 1], 23),
    "shuiguo": (rgb("ffd070"), rgb("fff8d8"), [rgb("c8f090"), rgb("98dc70"), rgb("ffb060")], [1, 2, 5], 24),
    "xiaowucha": (rgb("f0d8b8"), rgb("fffaf0"), [rgb("f8e4c8"), rgb("e8c8a0"), rgb("d0a880")], [3, 6, 2], 25),
    "xuegao": (rgb("80d8ff"), rgb("e8f8ff"), [rgb("d8f0ff"), rgb("b8e0ff"), rgb("ffffff")], [4, 1, 6], 26),
}


def _hill_mask(w, h, base_y, amp, waves, phase):
    pts = [(0, h)]
    for i in range(0, w + 1, 8):
        y = base_y + amp * math.sin(i / float(w) * math.pi * waves + phase) + amp * 0.4 * math.sin(i / float(w) * math.pi * waves * 2.3 + phase * 1.7)
        pts.append((i, y))
    pts.append((w, h))
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(pts, fill=255)
    return m


def cloud_mask(w, h, rnd, n=6):
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((w * 0.1, h * 0.5, w * 0.9, h * 0.9), radius=h * 0.2, fill=255)
    for i in range(n):
        x = w * (0.18 + 0.64 * i / float(n - 1))
        r = h * rnd.uniform(0.22, 0.38) * (1.25 if 1 <= i <= n - 2 else 0.9)
        d.ellipse((x - r, h * 0.58 - r, x + r, h * 0.58 + r), fill=255)
    return m.filter(ImageFilter.GaussianBlur(2))


def cloud(w=400, h=220, seed=3, tint=(255, 255, 255)):
    rnd = random.Random(seed)
    Wb, Hb = w * 2, h * 2
    m = cloud_mask(Wb, Hb, rnd)
    img = Image.new("RGBA", (Wb, Hb), (0, 0, 0, 0))
    over(img, shadow(m, 0, 8, 10, 0.25, (80, 100, 160)))
    g = linear(Wb, Hb, Hb * 0.2, Hb * 0.95)
    over(img, with_alpha(gradient_map(g, [(0, tint), (1, mix(tint, rgb("c8d8f0"), 0.6))]), m))
    return img.resize((w, h), Image.LANCZOS)


def _lollipop(img, x, y, r, col, rnd):
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((x - r * 0.12, y, x + r * 0.12, y + r * 3.2), radius=r * 0.1, fill=(255, 250, 240, 255), outline=(200, 180, 170, 255))
    m = mask_ellipse(img.width, img.height, (x - r, y - r, x + r, y + r))
    over(img, glossy(m, col, highlight=0.6, shadow_alpha=0.2))
    sw = Image.new("L", img.size, 0)
    sd = ImageDraw.Draw(sw)
    pts = []
    for s in range(60):
        t = s / 59.0
        a = t * math.pi * 5
        rr = r * 0.85 * t
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    sd.line(pts, fill=255, width=max(2, int(r * 0.16)))
    over(img, fill(img.size, (255, 255, 255), scale_mask(mul_mask(sw, m), 0.7)))


PROPS = {"main": "lollipop", "login": "lollipop", "loading": "lollipop", "fight": "lollipop", "fuben": "lollipop",
         "tangguo": "wrapped", "bingqilin": "cone", "qiaokeli": "chocobar", "shuiguo": "cherry",
         "xiaowucha": "cupcake", "xuegao": "popsicle"}


def prop(kind, size, col, seed):
    """A themed decoration standing on a hill; its base is the bottom centre of the picture."""
    from .icons import Pic
    p = Pic(size)
    if kind == "wrapped":
        for sx in (-1, 1):
            p.glossy(p.poly([(50 + sx * 22, 62), (50 + sx * 44, 48), (50 + sx * 44, 80)], 2), lighter(col, 0.2), highlight=0.2)
        p.glossy(p.ellipse(26, 46, 74, 82), col, highlight=0.7)
        p.flat(p.rrect(48, 82, 52, 100, 1), rgb("fff6ee"))
    elif kind == "cone":
        p.glossy(p.poly([(30, 50), (70, 50), (50, 100)], 1), rgb("e8b060"), outline=rgb("8a5a20"), highlight=0.2)
        grid = Image.new("L", (p.W, p.W), 0)
        d = ImageDraw.Draw(grid)
        for k in range(-3, 4):
            d.line([(p.u(50 + k * 10 - 20), p.u(50)), (p.u(50 + k * 10 + 20), p.u(100))], fill=140, width=int(p.u(1.5)))
            d.line([(p.u(50 + k * 10 + 20), p.u(50)), (p.u(50 + k * 10 - 20), p.u(100))], fill=140, width=int(p.u(1.5)))
        p.flat(mul_mask(grid, p.poly([(30, 50), (70, 50), (50, 100)], 1)), rgb("b07a30"))
        p.glossy(p.ellipse(26, 18, 74, 62), col, highlight=0.6)
        p.glossy(p.ellipse(44, 6, 56, 20), rgb("ff3a4a"), highlight=0.7, shadow_alpha=0.0)
    elif kind == "chocobar":
        body = p.rrect(24, 20, 76, 100, 6)
        p.glossy(body, rgb("7a4426"), outline=rgb("3a1a08"), highlight=0.3)
        for r in range(3):
            for c in range(2):
                p.glossy(p.rrect(29 + c * 24, 26 + r * 24, 47 + c * 24, 44 + r * 24, 3), rgb("8a5030"), highlight=0.3, shadow_alpha=0.0)
        p.glossy(p.rrect(20, 60, 80, 100, 4), col, highlight=0.3)
    elif kind == "cherry":
        stem = Image.new("L", (p.W, p.W), 0)
        ImageDraw.Draw(stem).line([(p.u(34), p.u(70)), (p.u(52), p.u(20)), (p.u(68), p.u(72))], fill=255, width=int(p.u(3)))
        p.flat(stem, rgb("3a8a2a"))
        p.glossy(p.ellipse(50, 12, 74, 26), rgb("4ac04a"), highlight=0.3, shadow_alpha=0.0)
        for cx in (32, 68):
            p.glossy(p.ellipse(cx - 17, 62, cx + 17, 96), rgb("ff2a44"), highlight=0.8)
    elif kind == "cupcake":
        p.glossy(p.poly([(24, 60), (76, 60), (68, 100), (32, 100)], 1), rgb("ffb0c8"), outline=rgb("a04a6a"), highlight=0.2)
        for k in range(5):
            x = 30 + k * 10
            p.flat(p.rrect(x, 64, x + 3, 98, 1), rgb("ff88aa"))
        p.glossy(ImageChops.lighter(p.ellipse(18, 36, 82, 70), p.ellipse(32, 18, 68, 50)), col, highlight=0.7)
        p.glossy(p.ellipse(44, 6, 56, 20), rgb("ff3a4a"), highlight=0.7, shadow_alpha=0.0)
    else:  # popsicle
        p.flat(p.rrect(45, 70, 55, 100, 4), rgb("e8c890"))
        p.glossy(p.rrect(28, 8, 72, 78, 20), col, highlight=0.7)
        p.flat(p.rrect(28, 40, 72, 52, 0), lighter(col, 0.5), 0.7)
    return p.done()


def background(theme):
    top, bottom, hills, accents, seed = THEMES[theme]
    rnd = random.Random(seed)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    g = linear(W, H, 0, H)
    img.paste(gradient_map(g, [(0, top), (0.65, mix(top, bottom, 0.8)), (1, bottom)]), (0, 0))
    # sun glow
    sun = radial(W, H, W * 0.78, H * 0.12, W * 0.45).point(lambda v: int(max(0, 255 - v) * 0.55))
    over(img, fill((W, H), (255, 255, 240), sun))
    # clouds
    for i in range(4):
        cw = rnd.randint(220, 340)
        c = cloud(cw, int(cw * 0.5), seed + i)
        c.putalpha(c.split()[3].point(lambda v: int(v * 0.85)))
        over(img, c, (rnd.randint(-60, W - cw + 60), rnd.randint(40, int(H * 0.42))))
    # sprinkles in the sky
    d = ImageDraw.Draw(img)
    for i in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.55)
        a = rnd.uniform(0, math.pi)
        col = lighter(P.COLOURS[rnd.choice(accents)][1], 0.45)
        d.line([(x - 5 * math.cos(a), y - 5 * math.sin(a)), (x + 5 * math.cos(a), y + 5 * math.sin(a))], fill=col + (150,), width=4)
    # hills, back to front
    for i, col in enumerate(hills):
        m = _hill_mask(W, H, H * (0.62 + 0.1 * i), 40 - i * 6, 2 + i, rnd.uniform(0, 6))
        g2 = linear(W, H, H * (0.55 + 0.1 * i), H)
        layer = with_alpha(gradient_map(g2, [(0, lighter(col, 0.2)), (1, darker(col, 0.12))]), m)
        over(img, shadow(m, 0, -6, 8, 0.12, (255, 255, 255)))
        over(img, layer)
        if i < len(hills) - 1:
            for k in range(3):
                x = rnd.uniform(40, W - 40)
                y = H * (0.6 + 0.1 * i) + rnd.uniform(10, 40)
                r = rnd.uniform(16, 26) * (1 + i * 0.25)
                col = P.COLOURS[rnd.choice(accents)][1]
                if PROPS[theme] == "lollipop":
                    _lollipop(img, x, y, r, col, rnd)
                else:
                    pr = prop(PROPS[theme], int(r * 3.2), col, rnd.randint(0, 999))
                    over(img, pr, (x - pr.width / 2, y + r * 2.2 - pr.height))
    # candy dots on the nearest hill
    for i in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(H * 0.86, H - 10)
        r = rnd.uniform(3, 7)
        d.ellipse((x - r, y - r, x + r, y + r), fill=lighter(P.COLOURS[rnd.choice(accents)][1], 0.3) + (200,))
    return img.convert("RGB")


def _face(p_img, cx, cy, s, mood, dark=rgb("3a1a2a")):
    d = ImageDraw.Draw(p_img)
    ex = s * 0.34
    ey = cy - s * 0.06
    for sx in (-1, 1):
        x = cx + sx * ex
        if mood == "happy":
            d.arc((x - s * 0.12, ey - s * 0.1, x + s * 0.12, ey + s * 0.12), 200, 340, fill=dark + (255,), width=max(2, int(s * 0.05)))
        else:
            d.ellipse((x - s * 0.09, ey - s * 0.13, x + s * 0.09, ey + s * 0.13), fill=dark + (255,))
            d.ellipse((x - s * 0.04, ey - s * 0.1, x + s * 0.03, ey - s * 0.02), fill=(255, 255, 255, 255))
        if mood == "sad":
            d.line([(x - sx * s * 0.14, ey - s * 0.26), (x + sx * s * 0.08, ey - s * 0.2)], fill=dark + (255,), width=max(2, int(s * 0.04)))
            d.ellipse((x + s * 0.02, ey + s * 0.12, x + s * 0.09, ey + s * 0.24), fill=(120, 200, 255, 230))
        bl = (cx + sx * s * 0.52, cy + s * 0.12)
        d.ellipse((bl[0] - s * 0.1, bl[1] - s * 0.05, bl[0] + s * 0.1, bl[1] + s * 0.05), fill=(255, 120, 150, 150))
    my = cy + s * 0.18
    if mood == "happy":
        d.chord((cx - s * 0.18, my - s * 0.12, cx + s * 0.18, my + s * 0.2), 0, 180, fill=rgb("c0304a") + (255,), outline=dark + (255,), width=max(2, int(s * 0.03)))
    elif mood == "sad":
        d.arc((cx - s * 0.13, my + s * 0.02, cx + s * 0.13, my + s * 0.2), 200, 340, fill=dark + (255,), width=max(2, int(s * 0.04)))
    else:
        d.arc((cx - s * 0.13, my - s * 0.1, cx + s * 0.13, my + s * 0.08), 20, 160, fill=dark + (255,), width=max(2, int(s * 0.04)))


def xiaowanzi(mood="idle", w=200, h=220):
    """The mascot: a round strawberry-sweet fellow with a leafy top and little feet."""
    Wb, Hb = w * SS, h * SS
    img = Image.new("RGBA", (Wb, Hb), (0, 0, 0, 0))
    cx = Wb / 2
    bob = 0 if mood != "happy" else -SS * 8
    body_c = rgb("ff6a8a")
    for sx in (-1, 1):
        foot = mask_ellipse(Wb, Hb, (cx + sx * Wb * 0.18 - Wb * 0.1, Hb * 0.84, cx + sx * Wb * 0.18 + Wb * 0.1, Hb * 0.96))
        over(img, glossy(foot, rgb("c0385a"), highlight=0.3))
    for sx in (-1, 1):
        ay = Hb * (0.5 if mood != "happy" else 0.3) + bob
        arm = mask_ellipse(Wb, Hb, (cx + sx * Wb * 0.38 - Wb * 0.08, ay - Hb * 0.06, cx + sx * Wb * 0.38 + Wb * 0.08, ay + Hb * 0.06))
        over(img, glossy(arm, body_c, highlight=0.3))
    body = mask_ellipse(Wb, Hb, (Wb * 0.12, Hb * 0.18 + bob, Wb * 0.88, Hb * 0.9 + bob))
    over(img, glossy(body, body_c, highlight=0.65))
    d = ImageDraw.Draw(img)
    rnd = random.Random(8)
    for i in range(14):
        x, y = rnd.uniform(Wb * 0.22, Wb * 0.78), rnd.uniform(Hb * 0.3, Hb * 0.84) + bob
        if abs(y - (Hb * 0.55 + bob)) < Hb * 0.14 and abs(x - cx) < Wb * 0.3:
            continue
        d.ellipse((x - SS * 2.5, y - SS * 4, x + SS * 2.5, y + SS * 4), fill=(255, 236, 150, 230))
    for k, a in enumerate((-40, 0, 40)):
        leaf = mask_ellipse(Wb, Hb, (cx - Wb * 0.07, Hb * 0.06 + bob, cx + Wb * 0.07, Hb * 0.26 + bob)).rotate(a, center=(cx, Hb * 0.22 + bob))
        over(img, glossy(leaf, rgb("3cc84a"), highlight=0.4, shadow_alpha=0.1))
    _face(img, cx, Hb * 0.55 + bob, Wb * 0.42, mood)
    return down(img)


def tutu(half=False, w=220, h=300):
    """The bunny friend; the half picture is head and shoulders."""
    Wb, Hb = w * SS, h * SS
    img = Image.new("RGBA", (Wb, Hb), (0, 0, 0, 0))
    cx = Wb / 2
    fur = rgb("ffffff")
    for sx in (-1, 1):
        ear = mask_ellipse(Wb, Hb, (cx + sx * Wb * 0.17 - Wb * 0.09, Hb * 0.02, cx + sx * Wb * 0.17 + Wb * 0.09, Hb * 0.36)).rotate(-sx * 10, center=(cx + sx * Wb * 0.17, Hb * 0.3))
        over(img, glossy(ear, fur, light=(255, 255, 255), dark=rgb("e0d8f0"), outline=rgb("6a5a8a"), highlight=0.2))
        inner = mask_ellipse(Wb, Hb, (cx + sx * Wb * 0.17 - Wb * 0.045, Hb * 0.06, cx + sx * Wb * 0.17 + Wb * 0.045, Hb * 0.31)).rotate(-sx * 10, center=(cx + sx * Wb * 0.17, Hb * 0.3))
        over(img, fill((Wb, Hb), rgb("ffb8d0"), inner))
    if not half:
        body = mask_ellipse(Wb, Hb, (Wb * 0.2, Hb * 0.5, Wb * 0.8, Hb * 0.97))
        over(img, glossy(body, fur, light=(255, 255, 255), dark=rgb("e0d8f0"), outline=rgb("6a5a8a"), highlight=0.2))
        belly = mask_ellipse(Wb, Hb, (Wb * 0.33, Hb * 0.64, Wb * 0.67, Hb * 0.92))
        over(img, fill((Wb, Hb), rgb("fff0f6"), belly))
    else:
        body = mask_ellipse(Wb, Hb, (Wb * 0.14, Hb * 0.62, Wb * 0.86, Hb * 1.3))
        over(img, glossy(body, fur, light=(255, 255, 255), dark=rgb("e0d8f0"), outline=rgb("6a5a8a"), highlight=0.2))
    head = mask_ellipse(Wb, Hb, (Wb * 0.14, Hb * 0.24, Wb * 0.86, Hb * 0.68))
    over(img, glossy(head, fur, light=(255, 255, 255), dark=rgb("e8e0f4"), outline=rgb("6a5a8a"), highlight=0.3))
    bow = ImageChops.lighter(mask_polygon(Wb, Hb, [(cx, Hb * 0.3), (cx - Wb * 0.16, Hb * 0.22), (cx - Wb * 0.16, Hb * 0.36)]),
                             mask_polygon(Wb, Hb, [(cx, Hb * 0.3), (cx + Wb * 0.16, Hb * 0.22), (cx + Wb * 0.16, Hb * 0.36)]))
    over(img, glossy(soften(bow, SS * 2), rgb("ff4a8a"), highlight=0.4, shadow_alpha=0.1))
    _face(img, cx, Hb * 0.48, Wb * 0.36, "idle")
    d = ImageDraw.Draw(img)
    d.ellipse((cx - SS * 6, Hb * 0.5, cx + SS * 6, Hb * 0.5 + SS * 8), fill=rgb("ff7aa0") + (255,))
    return down(img)


def banner(text, size, top, bottom, outline, glow=None):
    return word_art(text, size, top, bottom, outline, max(3, size // 10), glow=glow)


def logo(w=560, h=300):
    """The title: "Sweetnine" in candy letters above a ribbon."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    colours = [P.COLOURS[v][1] for v in (1, 2, 5, 4, 6, 1, 2, 5, 4)]
    letters = []
    for ch, col in zip("Sweetnine", colours):
        letters.append(word_art(ch, 100, col, darker(col, 0.25), rgb("ffffff"), 6, shadow_col=(90, 20, 80)))
    total = sum(l.width for l in letters) - 10 * (len(letters) - 1)
    x = (w - total) // 2
    for i, l in enumerate(letters):
        y = 40 + int(10 * math.sin(i * 0.9)) + (130 - l.height)
        rim = l.split()[3].filter(ImageFilter.MaxFilter(7))
        outline = fill(l.size, rgb("7a2a6a"), rim)
        over(img, outline, (x, y))
        over(img, l, (x, y))
        x += l.width - 10
    sub = word_art("甜蜜九宫", 40, rgb("fff6b0"), rgb("ffb020"), rgb("8a3a10"), 4)
    ribbon = Image.new("RGBA", (w, 80), (0, 0, 0, 0))
    m = mask_rrect(w * SS, 80 * SS, (w * SS * 0.2, 12 * SS, w * SS * 0.8, 70 * SS), 28 * SS)
    over(ribbon, down(glossy(m, rgb("ff5a9a"), highlight=0.3, shadow_alpha=0.3)))
    over(ribbon, sub, ((w - sub.width) // 2, (80 - sub.height) // 2 - 2))
    over(img, ribbon, (0, 196))
    return img


def sparkle_star(size=48):
    Wb = size * SS
    c = Wb / 2
    m = soften(mask_polygon(Wb, Wb, star_points(c, c, Wb * 0.48, Wb * 0.12, 4)), SS)
    img = Image.new("RGBA", (Wb, Wb), (0, 0, 0, 0))
    over(img, fill((Wb, Wb), rgb("fff4a0"), grow(m, SS * 3).filter(ImageFilter.GaussianBlur(SS * 2))))
    over(img, fill((Wb, Wb), (255, 255, 255), m))
    return down(img)
