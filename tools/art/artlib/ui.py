"""Buttons, panels, bars, sliders, check boxes and stars for the layouts."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .paint import (SS, down, fill, glossy, grow, lighter, darker, linear, gradient_map, mask_ellipse,
                    mask_polygon, mask_rrect, mul_mask, over, rgb, scale_mask, shadow, shrink, soften,
                    star_points, with_alpha, mix, radial)

BUTTON_COLOURS = {
    "green": rgb("3cc84a"),
    "orange": rgb("ff9a1c"),
    "blue": rgb("2f9bff"),
    "red": rgb("ff4a5a"),
    "purple": rgb("a05cf0"),
    "yellow": rgb("ffd02a"),
    "grey": rgb("a8a8b4"),
}


def _S(v):
    return int(round(v * SS))


def _pill(w, h, base, pressed, radius=None, outline_w=3.0):
    W, H = _S(w), _S(h)
    r = _S(radius if radius is not None else h * 0.42)
    drop = 0 if pressed else 5
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    top = _S(3) + (_S(3) if pressed else 0)
    body = mask_rrect(W, H, (_S(3), top, W - _S(3), H - _S(3 + drop)), r)
    lip = mask_rrect(W, H, (_S(3), top + _S(4), W - _S(3), H - _S(3)), r)
    over(img, shadow(lip, 0, _S(1), _S(2), 0.3))
    over(img, fill((W, H), darker(base, 0.5), grow(lip, _S(outline_w))))
    over(img, fill((W, H), darker(base, 0.3), lip))
    over(img, fill((W, H), darker(base, 0.5), grow(body, _S(outline_w * 0.4))))
    bb = body.getbbox()
    g = linear(W, H, bb[1], bb[3])
    face = base if not pressed else darker(base, 0.12)
    grad = gradient_map(g, [(0, lighter(face, 0.35)), (0.5, face), (1, darker(face, 0.12))])
    over(img, with_alpha(grad, body))
    gloss = mask_rrect(W, H, (bb[0] + _S(10), bb[1] + _S(4), bb[2] - _S(10), bb[1] + (bb[3] - bb[1]) * 0.45), r * 0.7)
    gloss = gloss.filter(ImageFilter.GaussianBlur(_S(1.5)))
    over(img, fill((W, H), (255, 255, 255), scale_mask(mul_mask(gloss, body), 0.42 if not pressed else 0.25)))
    d = ImageDraw.Draw(img)
    d.ellipse((bb[0] + _S(12), bb[1] + _S(6), bb[0] + _S(22), bb[1] + _S(12)), fill=(255, 255, 255, 170))
    return down(img)


def button(colour, w, h, pressed=False):
    return _pill(w, h, BUTTON_COLOURS[colour], pressed)


def round_button(colour, size, pressed=False):
    return _pill(size, size, BUTTON_COLOURS[colour], pressed, radius=size * 0.5 - 3)


def _glyph_on(img, mask_fn, colour=(255, 255, 255), outline=None):
    W, H = img.width * SS, img.height * SS
    m = mask_fn(W, H)
    big = img.resize((W, H), Image.LANCZOS)
    if outline:
        over(big, fill((W, H), outline, grow(m, _S(2.5))))
    over(big, fill((W, H), colour, m))
    return down(big)


def close_button(pressed=False, size=68):
    base = round_button("red", size, pressed)
    dy = 3 if pressed else 0

    def m(W, H):
        mk = Image.new("L", (W, H), 0)
        d = ImageDraw.Draw(mk)
        c = W / 2
        cy = H / 2 - _S(2) + _S(dy)
        a = W * 0.18
        d.line([(c - a, cy - a), (c + a, cy + a)], fill=255, width=_S(7))
        d.line([(c - a, cy + a), (c + a, cy - a)], fill=255, width=_S(7))
        return soften(mk, _S(1))
    return _glyph_on(base, m, outline=rgb("a01a2a"))


def back_button(pressed=False, size=76):
    base = round_button("orange", size, pressed)
    dy = 3 if pressed else 0

    def m(W, H):
        c = W / 2
        cy = H / 2 - _S(2) + _S(dy)
        a = W * 0.2
        return soften(mask_polygon(W, H, [(c - a * 1.1, cy), (c + a * 0.5, cy - a), (c + a * 0.5, cy - a * 0.4), (c + a * 1.1, cy - a * 0.4),
                                            (c + a * 1.1, cy + a * 0.4), (c + a * 0.5, cy + a * 0.4), (c + a * 0.5, cy + a)]), _S(1.5))
    return _glyph_on(base, m, outline=rgb("9a4a00"))


def pause_button(pressed=False, size=72):
    base = round_button("blue", size, pressed)
    dy = 3 if pressed else 0

    def m(W, H):
        mk = Image.new("L", (W, H), 0)
        d = ImageDraw.Draw(mk)
        c = W / 2
        cy = H / 2 - _S(2) + _S(dy)
        d.rounded_rectangle((c - W * 0.16, cy - W * 0.17, c - W * 0.05, cy + W * 0.17), radius=_S(2), fill=255)
        d.rounded_rectangle((c + W * 0.05, cy - W * 0.17, c + W * 0.16, cy + W * 0.17), radius=_S(2), fill=255)
        return mk
    return _glyph_on(base, m, outline=rgb("1a4a9a"))


def panel(w, h, style="popup"):
    """Rounded pop-up backgrounds: a cream card in a candy-pink frame."""
    W, H = _S(w), _S(h)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    r = _S(34 if style == "popup" else 20)
    outer = mask_rrect(W, H, (_S(4), _S(4), W - _S(4), H - _S(8)), r)
    over(img, shadow(outer, 0, _S(4), _S(3), 0.35))
    if style == "popup":
        frame_col, face_top, face_bot = rgb("ff7ab4"), rgb("fffaf0"), rgb("ffeeda")
    elif style == "inner":
        frame_col, face_top, face_bot = rgb("f0c89a"), rgb("fff2dc"), rgb("fbe2c0")
    elif style == "item":
        frame_col, face_top, face_bot = rgb("e8b0d0"), rgb("ffffff"), rgb("fdf0f6")
    else:  # hud
        frame_col, face_top, face_bot = rgb("7a4ac8"), rgb("b48cff"), rgb("8a5ae0")
    over(img, fill((W, H), darker(frame_col, 0.45), grow(outer, _S(2))))
    g = linear(W, H, 0, H)
    over(img, with_alpha(gradient_map(g, [(0, lighter(frame_col, 0.3)), (1, darker(frame_col, 0.1))]), outer))
    bw = _S(12 if style == "popup" else 6)
    inner = mask_rrect(W, H, (_S(4) + bw, _S(4) + bw, W - _S(4) - bw, H - _S(8) - bw), max(_S(6), r - bw))
    over(img, fill((W, H), darker(frame_col, 0.35), grow(inner, _S(1.5))))
    over(img, with_alpha(gradient_map(g, [(0, face_top), (1, face_bot)]), inner))
    if style == "popup":  # a row of candy dots along the frame
        d = ImageDraw.Draw(img)
        n = max(4, int(w / 60))
        for i in range(n):
            x = _S(4) + r + (W - 2 * (_S(4) + r)) * i / float(n - 1)
            for y in (_S(4) + bw / 2, H - _S(8) - bw / 2):
                d.ellipse((x - _S(3), y - _S(3), x + _S(3), y + _S(3)), fill=(255, 255, 255, 200))
    hl = mask_rrect(W, H, (_S(20), _S(4) + bw + _S(4), W - _S(20), _S(4) + bw + _S(14)), _S(6)).filter(ImageFilter.GaussianBlur(_S(2)))
    over(img, fill((W, H), (255, 255, 255), scale_mask(mul_mask(hl, inner), 0.5)))
    return down(img)


def flat_panel(w, h, colour, alpha, radius):
    W, H = _S(w), _S(h)
    m = mask_rrect(W, H, (0, 0, W - 1, H - 1), _S(radius))
    return down(fill((W, H), colour, scale_mask(m, alpha)))


def title_ribbon(w=460, h=100):
    W, H = _S(w), _S(h)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    base = rgb("ff5a9a")
    tails = []
    for s in (-1, 1):
        x0 = W / 2 + s * (W / 2 - _S(4))
        x1 = W / 2 + s * (W / 2 - _S(70))
        tails.append(mask_polygon(W, H, [(x0, H * 0.3), (x1, H * 0.3), (x1, H * 0.9), (x0, H * 0.9), (x0 - s * _S(22), H * 0.6)]))
    for t in tails:
        over(img, glossy(t, darker(base, 0.2), highlight=0.0, shadow_alpha=0.3))
    body = mask_rrect(W, H, (_S(50), _S(8), W - _S(50), H - _S(22)), _S(14))
    over(img, glossy(body, base, highlight=0.0, shadow_alpha=0.3, light_pos=(0.5, 0.1)))
    hl = mask_rrect(W, H, (_S(66), _S(14), W - _S(66), _S(30)), _S(8)).filter(ImageFilter.GaussianBlur(_S(2)))
    over(img, fill((W, H), (255, 255, 255), scale_mask(hl, 0.45)))
    return down(img)


def bar(w, h, kind, colour=None):
    """kind "bg": a sunken track; "fill": the coloured part (same size as the track)."""
    W, H = _S(w), _S(h)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    r = H / 2 - _S(1)
    m = mask_rrect(W, H, (_S(1), _S(1), W - _S(1), H - _S(1)), r)
    if kind == "bg":
        over(img, fill((W, H), rgb("5a2a6a"), m))
        inner = shrink(m, _S(2.5))
        g = linear(W, H, 0, H)
        over(img, with_alpha(gradient_map(g, [(0, rgb("3a1a48")), (1, rgb("7a5a8a"))]), inner))
        return down(img)
    base = colour
    inner = shrink(m, _S(3))
    g = linear(W, H, 0, H)
    over(img, with_alpha(gradient_map(g, [(0, lighter(base, 0.45)), (0.45, base), (1, darker(base, 0.2))]), inner))
    stripe = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(stripe)
    step = _S(h * 1.2)
    x = -H
    while x < W + H:
        d.polygon([(x, H), (x + H * 0.5, H), (x + H, 0), (x + H * 0.5, 0)], fill=255)
        x += step
    over(img, fill((W, H), (255, 255, 255), scale_mask(mul_mask(stripe, inner), 0.18)))
    hl = mask_rrect(W, H, (_S(6), _S(4), W - _S(6), H * 0.42), r * 0.5)
    over(img, fill((W, H), (255, 255, 255), scale_mask(mul_mask(hl, inner), 0.4)))
    return down(img)


def slider_thumb(size=48):
    W = _S(size)
    m = mask_ellipse(W, W, (_S(5), _S(4), W - _S(5), W - _S(6)))
    img = glossy(m, rgb("ffb020"), highlight=0.8)
    return down(img)


def checkbox(on, size=60):
    W = _S(size)
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    m = mask_rrect(W, W, (_S(5), _S(5), W - _S(5), W - _S(7)), _S(12))
    over(img, glossy(m, rgb("fff4e8"), light=(255, 255, 255), dark=rgb("f0d8c0"), outline=rgb("a06a3a"), highlight=0.3))
    if on:
        tick = Image.new("L", (W, W), 0)
        ImageDraw.Draw(tick).line([(W * 0.25, W * 0.5), (W * 0.43, W * 0.68), (W * 0.78, W * 0.26)], fill=255, width=_S(7), joint="curve")
        over(img, fill((W, W), rgb("1a7a2a"), grow(tick, _S(2))))
        over(img, fill((W, W), rgb("4ade5a"), tick))
    return down(img)


def star(size, full):
    W = _S(size)
    c = W / 2
    m = soften(mask_polygon(W, W, star_points(c, c + W * 0.04, W * 0.47, W * 0.22, 5)), W * 0.03)
    if full:
        img = glossy(m, rgb("ffcc1a"), light=rgb("fff8b0"), dark=rgb("e88a00"), outline=rgb("9a4a00"), highlight=0.75)
    else:
        img = glossy(m, rgb("7a6a8a"), light=rgb("a898b8"), dark=rgb("4a3a5a"), outline=rgb("2a1a3a"), highlight=0.2)
        inner = shrink(m, W * 0.12)
        over(img, fill((W, W), rgb("3a2a4a"), scale_mask(inner, 0.45)))
    return down(img)


def tab(pressed, w=160, h=66):
    W, H = _S(w), _S(h)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    m = mask_rrect(W, H + _S(30), (_S(3), _S(3), W - _S(3), H + _S(28)), _S(20)).crop((0, 0, W, H))
    base = rgb("ff7ab4") if pressed else rgb("d8b8e0")
    over(img, fill((W, H), darker(base, 0.45), grow(m, _S(2))))
    g = linear(W, H, 0, H)
    over(img, with_alpha(gradient_map(g, [(0, lighter(base, 0.4)), (1, base)]), m))
    return down(img)


def speech_bubble(w=360, h=150):
    W, H = _S(w), _S(h)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    body = mask_rrect(W, H, (_S(4), _S(4), W - _S(4), H - _S(30)), _S(30))
    tail = mask_polygon(W, H, [(_S(60), H - _S(34)), (_S(100), H - _S(34)), (_S(44), H - _S(4))])
    m = ImageChops.lighter(body, tail)
    over(img, shadow(m, 0, _S(3), _S(3), 0.3))
    over(img, fill((W, H), rgb("c07aa0"), grow(m, _S(3))))
    over(img, fill((W, H), rgb("fffdf8"), m))
    return down(img)


def divider(w=480, h=8):
    W, H = _S(w), _S(h)
    g = linear(W, H, 0, W, horizontal=True).point(lambda v: int(255 * (1 - abs(v - 127.5) / 127.5) ** 0.6))
    m = mask_rrect(W, H, (0, _S(2), W, H - _S(2)), _S(2))
    return down(fill((W, H), rgb("e0a8c8"), mul_mask(g, m)))


def slot(size, bright=False):
    W = _S(size)
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    m = mask_rrect(W, W, (_S(3), _S(3), W - _S(3), W - _S(3)), _S(size * 0.2))
    col = rgb("fff0c0") if bright else rgb("f3e6ff")
    over(img, fill((W, W), rgb("b890d0") if not bright else rgb("ffb000"), grow(m, _S(1))))
    inner = shrink(m, _S(3))
    g = radial(W, W, W / 2, W * 0.4, W * 0.99)
    over(img, with_alpha(gradient_map(g, [(0, (255, 255, 255)), (1, col)]), inner))
    if bright:
        glow = ImageChops.subtract(grow(m, _S(6)), m).filter(ImageFilter.GaussianBlur(_S(3)))
        over(img, fill((W, W), rgb("fff080"), glow))
    return down(img)


def _bulb(d, on):
    """One round lamp of diameter d (output pixels), lit or dark."""
    pad = int(d * 0.5) if on else 2
    W = _S(d + 2 * pad)
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    c0, c1 = _S(pad), _S(pad + d)
    m = mask_ellipse(W, W, (c0, c0, c1, c1))
    if on:
        halo = grow(m, _S(d * 0.35)).filter(ImageFilter.GaussianBlur(_S(d * 0.25)))
        over(img, fill((W, W), rgb("fff27a"), scale_mask(halo, 0.75)))
        over(img, glossy(m, rgb("ffe040"), light=rgb("fffff0"), highlight=0.8, shadow_alpha=0.0))
    else:
        over(img, glossy(m, rgb("b07a52"), highlight=0.35, shadow_alpha=0.0))
    return down(img)


def lamp_ring(size, big, on, inset=19, per_side=16):
    """Lamps along the border of a square board: the big ones at even places, the small at odd,
    so the two pictures laid over each other make one alternating chain."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = 22 if big else 14
    bulb = _bulb(d, on)
    side = size - 2 * inset
    places = []
    for i in range(per_side - 1):
        t = inset + side * i / float(per_side - 1)
        places += [(t, inset), (size - inset, t), (size - t, size - inset), (inset, size - t)]
    for k, (x, y) in enumerate(places):
        if (k // 4 + k % 4) % 2 == (0 if big else 1):
            img.alpha_composite(bulb, (int(round(x - bulb.width / 2)), int(round(y - bulb.height / 2))))
    return img


def screen_glow(size):
    """A warm glow around a square screen, drawn behind it when a prize is won."""
    W = _S(size)
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    m = mask_rrect(W, W, (_S(10), _S(10), W - _S(10), W - _S(10)), _S(size * 0.12))
    over(img, fill((W, W), rgb("fff080"), m.filter(ImageFilter.GaussianBlur(_S(6)))))
    over(img, fill((W, W), rgb("ffffff"), scale_mask(shrink(m, _S(8)).filter(ImageFilter.GaussianBlur(_S(4))), 0.6)))
    return down(img)
