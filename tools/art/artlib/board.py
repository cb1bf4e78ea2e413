"""Board tiles and the frame pieces drawn around the board's cells.

Frame geometry (cell 68 x 68, band T = 10 px outside the cells):
- "board0_edge.png"    34 x 10: the band along half a side, drawn for a top side
                       (its bottom row touches the cell, its top row is outside).
- "board0_inside.png"  34 x 34: an L of two bands along its left and bottom sides,
                       for a concave corner; its lower-left corner is the vertex.
- "board0_outside.png" 68 x 68, centred on the vertex: the two half-bands and the
                       rounded outer corner, drawn for a cell's top-right corner.
`place()` gives the rotation and position of each piece; `compose()` lays out a
whole board the way the game does, which is how the preview is made.
"""
import math

from PIL import Image, ImageDraw

from .paint import SS, down, rgb, mix, fill, over, mask_rrect, shrink, scale_mask, radial, gradient_map, with_alpha

CELL = 68
HALF = 34
T = 10

TILE_COLOURS = {
    "board0_rect.png": (rgb("f6f2ff"), 214),
    "board0_rect1.png": (rgb("e2d8fa"), 214),
    "board0_rect_Player.png": (rgb("ff6f8c"), 236),
    "board0_rect_Enemy.png": (rgb("4f9bff"), 236),
}

# band colour across its thickness: 0 at the cell side, 1 at the outside
BAND = [(0.0, rgb("7a2a78")), (0.14, rgb("7a2a78")), (0.2, rgb("ff6aae")), (0.42, rgb("ffb8dc")),
        (0.55, rgb("fff4fa")), (0.68, rgb("ff9ccd")), (0.84, rgb("e8489a")), (0.88, rgb("7a2a78")), (1.0, rgb("7a2a78"))]


def _band_colour(t):
    for i in range(len(BAND) - 1):
        p0, c0 = BAND[i]
        p1, c1 = BAND[i + 1]
        if t <= p1:
            return mix(c0, c1, 0 if p1 == p0 else (t - p0) / (p1 - p0))
    return BAND[-1][1]


def _render(w, h, dist):
    """Draws a band picture from dist(x, y) (distance in px from the cell side, y up)."""
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    px = img.load()
    for row in range(H):
        y = (H - 1 - row + 0.5) / SS
        for col in range(W):
            x = (col + 0.5) / SS
            d = dist(x, y)
            if d is None or d < 0 or d > T:
                continue
            c = _band_colour(d / T)
            px[col, row] = c + (255,)
    return down(img)


def tile(name):
    colour, alpha = TILE_COLOURS[name]
    W = CELL * SS
    img = Image.new("RGBA", (W, W), colour + (alpha,))
    inner = mask_rrect(W, W, (SS * 5, SS * 5, W - SS * 5, W - SS * 5), SS * 12)
    g = radial(W, W, W * 0.35, W * 0.3, W * 1.27)
    body = gradient_map(g, [(0, mix(colour, (255, 255, 255), 0.55)), (1, colour)])
    soft = with_alpha(body, scale_mask(inner.filter(__import__("PIL.ImageFilter", fromlist=["x"]).GaussianBlur(SS * 3)), 0.5))
    over(img, soft)
    return down(img)


def edge():
    return _render(HALF, T, lambda x, y: y)


def inside():
    def dist(x, y):
        d = min(x, y)
        # round the corner that points into the empty cell a little
        if x < T and y < T:
            r = 3.0
            if x > T - r and y > T - r:
                dx, dy = x - (T - r), y - (T - r)
                if math.hypot(dx, dy) > r:
                    return None
        return d
    return _render(HALF, HALF, dist)


def outside():
    def dist(x, y):
        dx, dy = max(0.0, x - HALF), max(0.0, y - HALF)
        if dx == 0 and dy == 0:
            return None
        return math.hypot(dx, dy)
    return _render(CELL, CELL, dist)


# corner: (sx, sy) = direction of the side neighbour and of the vertical neighbour
CORNERS = {"TR": (1, 1), "TL": (-1, 1), "BR": (1, -1), "BL": (-1, -1)}


def corner_case(cells, x, y, sx, sy):
    S = (x + sx, y) in cells
    V = (x, y + sy) in cells
    D = (x + sx, y + sy) in cells
    if not S and not D and not V:
        return "outside"
    if S and not D and not V:
        return "edge_s"
    if not S and D:
        return "inside"
    if not S and not D and V:
        return "edge_v"
    return None


# rotation (clockwise degrees) of each canonical piece so that it faces its corner
OUTSIDE_ROT = {"TR": 0, "BR": 90, "BL": 180, "TL": 270}
INSIDE_ROT = {"BR": 0, "TR": 90, "TL": 180, "BL": 270}


def place(case, corner):
    """(frame, anchor, clockwise rotation, position relative to the cell centre, y up)."""
    sx, sy = CORNERS[corner]
    vx, vy = sx * HALF, sy * HALF
    if case == "outside":
        return ("board0_outside.png", (0.5, 0.5), OUTSIDE_ROT[corner], (vx, vy))
    if case == "inside":
        return ("board0_inside.png", (0.0, 0.0), INSIDE_ROT[corner], (vx, vy))
    if case == "edge_s":  # exposed side faces the vertical direction: top or bottom side
        if sy > 0:
            return ("board0_edge.png", (0.0, 0.0), 0, (vx if sx < 0 else 0, HALF))
        return ("board0_edge.png", (0.0, 0.0), 180, (vx if sx > 0 else 0, -HALF))
    if case == "edge_v":  # exposed side faces the side direction: left or right side
        if sx > 0:
            return ("board0_edge.png", (0.0, 0.0), 90, (HALF, vy if sy > 0 else 0))
        return ("board0_edge.png", (0.0, 0.0), 270, (-HALF, vy if sy < 0 else 0))
    raise ValueError(case)


def _paste_rotated(dst, img, anchor, rot, pos, origin):
    """Puts img with its anchor at pos (y up, relative to origin in dst pixels), turned clockwise."""
    w, h = img.size
    ax, ay = anchor[0] * w, anchor[1] * h  # anchor from the lower-left, y up
    # build the picture turned about its anchor
    big = Image.new("RGBA", (w * 2 + h * 2, w * 2 + h * 2), (0, 0, 0, 0))
    cxb, cyb = big.width // 2, big.height // 2
    big.alpha_composite(img, (int(cxb - ax), int(cyb - (h - ay))))
    big = big.rotate(-rot, resample=Image.NEAREST, center=(cxb, cyb))
    ox, oy = origin
    dst.alpha_composite(big, (int(ox + pos[0] - cxb), int(oy - pos[1] - cyb)))


def compose(cells, frames, camp=None):
    """Lays out the background cells as the game does; cells is a set of (x, y), y up."""
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    margin = 24
    W = (max(xs) + 1) * CELL + 2 * margin
    H = (max(ys) + 1) * CELL + 2 * margin
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for (x, y) in sorted(cells):
        cx = margin + x * CELL + HALF
        cy = H - (margin + y * CELL + HALF)
        if camp:
            name = camp.get((x, y), "board0_rect.png")
        else:
            name = "board0_rect1.png" if (x + y) % 2 else "board0_rect.png"
        out.alpha_composite(frames[name], (cx - HALF, cy - HALF))
    for (x, y) in sorted(cells):
        cx = margin + x * CELL + HALF
        cy = H - (margin + y * CELL + HALF)
        for corner, (sx, sy) in CORNERS.items():
            case = corner_case(cells, x, y, sx, sy)
            if case is None:
                continue
            name, anchor, rot, pos = place(case, corner)
            _paste_rotated(out, frames[name], anchor, rot, pos, (cx, cy))
    return out


def frames():
    out = {name: tile(name) for name in TILE_COLOURS}
    out["board0_edge.png"] = edge()
    out["board0_inside.png"] = inside()
    out["board0_outside.png"] = outside()
    return out
