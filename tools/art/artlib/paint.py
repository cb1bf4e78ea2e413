"""Drawing helpers: supersampled shapes, candy shading, gradients and text.

Everything is drawn at SS times the output size and reduced at the end, which
gives smooth edges without an anti-aliasing rasteriser.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

_font_cache = {}


def font(size):
    key = int(size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_PATH, key, index=0)
    return _font_cache[key]


def rgb(hexcode):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


# ---- masks (all in supersampled pixels unless noted) ----

def blank_mask(w, h):
    return Image.new("L", (w, h), 0)


def mask_ellipse(w, h, box):
    m = blank_mask(w, h)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def mask_rrect(w, h, box, radius):
    m = blank_mask(w, h)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def mask_polygon(w, h, points):
    m = blank_mask(w, h)
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_points(cx, cy, r, n, rot=-90.0):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def heart_points(cx, cy, size, steps=180):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 16.0, cy - (y + 2.5) * size / 16.0))
    return pts


def soften(mask, radius):
    """Rounds the corners of a hard mask: blur, then a steep ramp around half."""
    if radius <= 0:
        return mask
    b = mask.filter(ImageFilter.GaussianBlur(radius))
    return b.point(lambda v: 0 if v < 100 else 255 if v > 156 else int((v - 100) * 255 / 56))


def grow(mask, radius):
    """Dilates a mask by about radius pixels (smooth edge)."""
    b = mask.filter(ImageFilter.GaussianBlur(radius * 0.5))
    return b.point(lambda v: 0 if v < 6 else 255 if v > 40 else int((v - 6) * 255 / 34))


def shrink(mask, radius):
    inv = ImageChops.invert(mask)
    return ImageChops.invert(grow(inv, radius))


def offset(mask, dx, dy):
    """Shifts a mask without wrapping what leaves one side round to the other."""
    out = Image.new(mask.mode, mask.size, 0)
    out.paste(mask, (int(dx), int(dy)))
    return out


def mul_mask(a, b):
    return ImageChops.multiply(a, b)


def scale_mask(mask, f):
    return mask.point(lambda v: int(v * f))


# ---- gradients ----

def gradient_map(gray, stops):
    """Maps an L image through colour stops [(pos 0..1, (r,g,b)), ...] to RGB."""
    lut = [[], [], []]
    for v in range(256):
        t = v / 255.0
        for i in range(len(stops) - 1):
            p0, c0 = stops[i]
            p1, c1 = stops[i + 1]
            if t <= p1 or i == len(stops) - 2:
                u = 0.0 if p1 == p0 else min(1.0, max(0.0, (t - p0) / (p1 - p0)))
                c = mix(c0, c1, u)
                break
        for ch in range(3):
            lut[ch].append(c[ch])
    return Image.merge("RGB", [gray.point(lut[ch]) for ch in range(3)])


def radial(w, h, cx, cy, r):
    """L image: 0 at (cx, cy) growing linearly to 255 at distance r and beyond."""
    base = Image.radial_gradient("L")  # 256 x 256; distance 128 from the centre reads about 180
    base = base.point(lambda v: min(255, int(v * 255 / 180.0)))
    size = max(2, int(r * 2))
    g = base.resize((size, size), Image.BILINEAR)
    out = Image.new("L", (w, h), 255)
    out.paste(g, (int(cx - size / 2), int(cy - size / 2)))
    return out


def linear(w, h, y0=0.0, y1=None, horizontal=False):
    """L image: 0 at y0 to 255 at y1 (rows), or columns when horizontal."""
    length = w if horizontal else h
    if y1 is None:
        y1 = length
    vals = []
    for i in range(length):
        t = (i - y0) / float(max(1e-6, y1 - y0))
        vals.append(int(max(0, min(255, round(t * 255)))))
    if horizontal:
        row = Image.new("L", (w, 1))
        row.putdata(vals)
        return row.resize((w, h), Image.NEAREST)
    col = Image.new("L", (1, h))
    col.putdata(vals)
    return col.resize((w, h), Image.NEAREST)


def fill(size, colour, mask=None):
    img = Image.new("RGBA", size, colour + (255,) if len(colour) == 3 else colour)
    if mask is not None:
        img.putalpha(mask)
    return img


def with_alpha(rgb_img, mask):
    out = rgb_img.convert("RGBA")
    out.putalpha(mask)
    return out


def over(dst, src, pos=(0, 0)):
    """Alpha-composites src onto dst in place."""
    if src.mode != "RGBA":
        src = src.convert("RGBA")
    dst.alpha_composite(src, (int(pos[0]), int(pos[1])))
    return dst


def shadow(mask, dx, dy, blur, alpha, colour=(40, 20, 60)):
    m = offset(mask, dx, dy).filter(ImageFilter.GaussianBlur(blur))
    return fill(mask.size, colour, scale_mask(m, alpha))


def glossy(mask, base, light=None, dark=None, outline=None, outline_w=None,
           highlight=0.75, rim=True, light_pos=(0.36, 0.30), shadow_alpha=0.35):
    """A shaded candy body for a mask: radial light, darker rim, outline, gloss."""
    w, h = mask.size
    bbox = mask.getbbox() or (0, 0, w, h)
    bw, bh = bbox[2] - bbox[0], bbox[3] - bbox[1]
    light = light or lighter(base, 0.55)
    dark = dark or darker(base, 0.35)
    outline = outline or darker(base, 0.55)
    ow = outline_w if outline_w is not None else max(2, int(min(bw, bh) * 0.035))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    outer = grow(mask, ow)
    if shadow_alpha > 0:
        over(out, shadow(outer, 0, ow * 1.2, ow * 1.5, shadow_alpha))
    over(out, fill((w, h), outline, outer))
    cx = bbox[0] + bw * light_pos[0]
    cy = bbox[1] + bh * light_pos[1]
    g = radial(w, h, cx, cy, max(bw, bh) * 1.34)
    body = gradient_map(g, [(0.0, light), (0.45, base), (1.0, dark)])
    if rim:
        edge = mask.filter(ImageFilter.GaussianBlur(max(bw, bh) * 0.06))
        shade = edge.point(lambda v: int(165 + 90 * v / 255))
        body = ImageChops.multiply(body, Image.merge("RGB", [shade] * 3))
    over(out, with_alpha(body, mask))
    if highlight > 0:
        hl = mask_ellipse(w, h, (bbox[0] + bw * 0.18, bbox[1] + bh * 0.08,
                                 bbox[0] + bw * 0.62, bbox[1] + bh * 0.40))
        hl = mul_mask(hl.filter(ImageFilter.GaussianBlur(max(bw, bh) * 0.03)), shrink(mask, ow * 1.5))
        over(out, fill((w, h), (255, 255, 255), scale_mask(hl, highlight)))
        dot = mask_ellipse(w, h, (bbox[0] + bw * 0.66, bbox[1] + bh * 0.64,
                                  bbox[0] + bw * 0.78, bbox[1] + bh * 0.74))
        dot = mul_mask(dot.filter(ImageFilter.GaussianBlur(max(bw, bh) * 0.015)), mask)
        over(out, fill((w, h), (255, 255, 255), scale_mask(dot, highlight * 0.45)))
    return out


def down(img, w=None, h=None):
    """Reduces a supersampled picture to its output size."""
    if w is None:
        w, h = img.width // SS, img.height // SS
    return img.resize((w, h), Image.LANCZOS)


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


# ---- text ----

def text_mask(text, size, stroke=0):
    f = font(size)
    l, t, r, b = f.getbbox(text, stroke_width=stroke)
    m = Image.new("L", (r - l + 2, b - t + 2), 0)
    ImageDraw.Draw(m).text((-l + 1, -t + 1), text, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
    return m


def word_art(text, size, top, bottom, outline, outline_w, shadow_col=(60, 20, 60), glow=None):
    """Bold outlined text with a vertical gradient fill; returns an RGBA picture."""
    big = size * SS
    ow = outline_w * SS
    inner = text_mask(text, big, 0)
    pad = ow * 3
    w, h = inner.width + pad * 2, inner.height + pad * 2
    m = Image.new("L", (w, h), 0)
    m.paste(inner, (pad, pad))
    thick = grow(m, ow)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if glow:
        over(out, fill((w, h), glow, grow(m, ow * 2.2).filter(ImageFilter.GaussianBlur(ow))))
    over(out, shadow(thick, 0, ow * 0.9, ow * 0.4, 0.6, shadow_col))
    over(out, fill((w, h), outline, thick))
    bb = m.getbbox()
    g = linear(w, h, bb[1], bb[3])
    body = gradient_map(g, [(0.0, lighter(top, 0.35)), (0.35, top), (1.0, bottom)])
    over(out, with_alpha(body, m))
    hl = mul_mask(m, linear(w, h, bb[1] + (bb[3] - bb[1]) * 0.45, bb[1]).point(lambda v: int(v * 0.45)))
    over(out, fill((w, h), (255, 255, 255), hl))
    return down(out).crop(down(out).getbbox())


def draw_text(img, xy, text, size, colour, anchor="mm", stroke=0, stroke_colour=(0, 0, 0)):
    ImageDraw.Draw(img).text(xy, text, font=font(size), fill=colour, anchor=anchor,
                             stroke_width=stroke, stroke_fill=stroke_colour)


def save_png(img, path):
    img.save(path, "PNG", optimize=False, compress_level=9)


def save_jpg(img, path, quality=88):
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=False, progressive=False,
                            subsampling=0)
