"""Suit symbols and the rank letters of the card indices, drawn as our own vector shapes."""
import math

from raster import path, ellipse, stroke, oriented, transform

# ---------------------------------------------------------------------------------------------
# Suit symbols. Each lives in a box of (aspect x 1), y down; SUIT_ASPECT is the box width.

CLUBS, DIAMONDS, HEARTS, SPADES = 1, 2, 3, 4

SUIT_ASPECT = {HEARTS: 1.02, SPADES: 0.92, CLUBS: 0.98, DIAMONDS: 0.76}


def _heart():
    return [path([('M', 0.5, 0.25),
                  ('C', 0.46, 0.08, 0.36, 0.0, 0.24, 0.0),
                  ('C', 0.1, 0.0, 0.0, 0.11, 0.0, 0.29),
                  ('C', 0.0, 0.53, 0.27, 0.71, 0.5, 1.0),
                  ('C', 0.73, 0.71, 1.0, 0.53, 1.0, 0.29),
                  ('C', 1.0, 0.11, 0.9, 0.0, 0.76, 0.0),
                  ('C', 0.64, 0.0, 0.54, 0.08, 0.5, 0.25)])]


def _stem(top, half):
    return path([('M', 0.5 - half, top),
                 ('C', 0.5 - half, 0.83, 0.42, 0.95, 0.27, 1.0),
                 ('L', 0.73, 1.0),
                 ('C', 0.58, 0.95, 0.5 + half, 0.83, 0.5 + half, top)])


def _spade():
    body = path([('M', 0.5, 0.0),
                 ('C', 0.4, 0.17, 0.0, 0.33, 0.0, 0.57),
                 ('C', 0.0, 0.73, 0.12, 0.82, 0.25, 0.82),
                 ('C', 0.36, 0.82, 0.44, 0.77, 0.48, 0.7),
                 ('L', 0.52, 0.7),
                 ('C', 0.56, 0.77, 0.64, 0.82, 0.75, 0.82),
                 ('C', 0.88, 0.82, 1.0, 0.73, 1.0, 0.57),
                 ('C', 1.0, 0.33, 0.6, 0.17, 0.5, 0.0)])
    return [body, _stem(0.62, 0.04)]


def _club():
    r = 0.235
    return [ellipse(0.5, 0.245, r, r, 64), ellipse(0.262, 0.585, r, r, 64),
            ellipse(0.738, 0.585, r, r, 64), ellipse(0.5, 0.5, 0.13, 0.13, 32), _stem(0.5, 0.04)]


def _diamond():
    return [path([('M', 0.5, 0.0), ('Q', 0.67, 0.29, 1.0, 0.5), ('Q', 0.67, 0.71, 0.5, 1.0),
                  ('Q', 0.33, 0.71, 0.0, 0.5), ('Q', 0.33, 0.29, 0.5, 0.0)])]


_UNIT = {HEARTS: _heart(), SPADES: _spade(), CLUBS: _club(), DIAMONDS: _diamond()}


def suit(kind, x, y, w, h, rot180=False, valign='centre'):
    """The symbol fitted into the box (x, y, w, h) keeping its proportions, centred horizontally;
    vertically centred or resting on the box's bottom; rot180 turns it about the box's centre."""
    aspect = SUIT_ASPECT[kind]
    sh = min(h, w / aspect)
    sw = sh * aspect
    ox = x + (w - sw) / 2.0
    oy = y + (h - sh) / 2.0 if valign == 'centre' else y + h - sh
    if rot180:
        oy = y + (h - sh) / 2.0 if valign == 'centre' else y
        m = (-sw, 0, 0, -sh, ox + sw, oy + sh)
    else:
        m = (sw, 0, 0, sh, ox, oy)
    return [oriented(transform(p, m), True) for p in _UNIT[kind]]


def suit_width(kind, h):
    return SUIT_ASPECT[kind] * h


# ---------------------------------------------------------------------------------------------
# Rank letters: stroked centre lines in a box of (width x 1), y down. s is the stroke width in
# units of the letter height; the outer edges of the strokes touch the box.

def _bowl(x0, ytop, ybot, xright):
    """A B-shaped bowl: from (x0, ytop) right and round to (x0, ybot)."""
    ry = (ybot - ytop) / 2.0
    xc = xright - ry
    pts = [(x0, ytop), (xc, ytop)]
    pts += ellipse(xc, ytop + ry, xright - xc, ry, 24, -math.pi / 2, math.pi / 2)[1:]
    pts.append((x0, ybot))
    return pts


def glyph(ch, s):
    """(width, [(points, closed)]) of one character."""
    t = s / 2.0
    e = s  # how far strokes run past the top or bottom (cut off there)
    if ch == 'A':
        gw = 0.72
        ax, ay = gw / 2, t
        bl, br = t * 1.3, gw - t * 1.3

        def along(bx, y):
            return ax + (bx - ax) * (y - ay) / (1 - ay)
        yb = 0.67
        return gw, [([(along(bl, 1 + e), 1 + e), (ax, ay), (along(br, 1 + e), 1 + e)], False),
                    ([(along(bl, yb), yb), (along(br, yb), yb)], False)]
    if ch == 'K':
        gw = 0.66
        j = (t + 0.03, 0.62)
        top = (gw - t * 1.1, 0.0)
        dx, dy = top[0] - j[0], top[1] - j[1]
        up = (top[0] + dx * 0.2, top[1] + dy * 0.2)
        p = (j[0] + dx * 0.42, j[1] + dy * 0.42)
        end = (gw - t * 1.1, 1.0)
        ddx, ddy = end[0] - p[0], end[1] - p[1]
        return gw, [([(t, -e), (t, 1 + e)], False),
                    ([j, up], False),
                    ([p, (end[0] + ddx * 0.2, end[1] + ddy * 0.2)], False)]
    if ch == 'Q':
        gw = 0.76
        return gw, [(ellipse(gw / 2, 0.5, gw / 2 - t, 0.5 - t, 64), True),
                    ([(gw * 0.52, 0.64), (gw - t * 0.6, 1.0 + e * 0.3)], False)]
    if ch == 'J':
        gw = 0.52
        cy = 0.64
        arc = ellipse(gw / 2, cy, gw / 2 - t, 1 - t - cy, 32, 0.0, math.pi * 0.92)
        return gw, [([(gw - t, -e), (gw - t, cy)] + arc[1:], False)]
    if ch == 'H':
        gw = 0.62
        return gw, [([(t, -e), (t, 1 + e)], False), ([(gw - t, -e), (gw - t, 1 + e)], False),
                    ([(t, 0.49), (gw - t, 0.49)], False)]
    if ch == 'V':
        gw = 0.68
        return gw, [([(t * 0.9, -e), (gw / 2, 1 - t), (gw - t * 0.9, -e)], False)]
    if ch == 'B':
        gw = 0.58
        mid = 0.47
        return gw, [([(t, -e), (t, 1 + e)], False),
                    (_bowl(t, t, mid, gw * 0.92 - t), False),
                    (_bowl(t, mid, 1 - t, gw - t), False)]
    if ch == '1':
        gw = 0.40
        sx = gw - t - 0.01
        return gw, [([(sx, -e), (sx, 1 + e)], False),
                    ([(sx, t * 0.3), (t * 0.6, 0.3)], False)]
    if ch == '0':
        gw = 0.56
        return gw, [(ellipse(gw / 2, 0.5, gw / 2 - t, 0.5 - t, 64), True)]
    if ch == '2':
        gw = 0.56
        top = path([('M', t, 0.29),
                    ('C', t, 0.1, 0.25 * gw, t, 0.5 * gw, t),
                    ('C', 0.8 * gw, t, gw - t, 0.12, gw - t, 0.3),
                    ('C', gw - t, 0.5, 0.55 * gw, 0.62, t * 0.9, 1 - t)], 20)
        return gw, [(top, False), ([(0.0, 1 - t), (gw, 1 - t)], False)]
    if ch == '3':
        gw = 0.55
        m = 0.47
        p = path([('M', t, 0.21),
                  ('C', 0.2 * gw, 0.02, gw - t, t * 0.6, gw - t, 0.25),
                  ('C', gw - t, 0.4, 0.72 * gw, m, 0.36 * gw, m)], 20)
        q = path([('M', 0.36 * gw, m),
                  ('C', 0.8 * gw, m, gw - t, 0.55, gw - t, 0.73),
                  ('C', gw - t, 0.92, 0.72 * gw, 1 - t, 0.48 * gw, 1 - t),
                  ('C', 0.26 * gw, 1 - t, t, 0.93, t, 0.8)], 20)
        return gw, [(p, False), (q, False)]
    if ch == '4':
        gw = 0.62
        sx = gw * 0.72
        yb = 0.7
        return gw, [([(sx, -e), (sx, 1 + e)], False),
                    ([(sx + t * 0.3, t * 0.2), (t * 0.7, yb)], False),
                    ([(0.0, yb), (gw, yb)], False)]
    if ch == '5':
        gw = 0.55
        vx = t + 0.04
        bowl = path([('M', vx - 0.01, 0.47),
                     ('C', 0.3 * gw, 0.37, gw - t, 0.35, gw - t, 0.66),
                     ('C', gw - t, 0.92, 0.7 * gw, 1 - t, 0.46 * gw, 1 - t),
                     ('C', 0.26 * gw, 1 - t, t, 0.93, t, 0.82)], 20)
        return gw, [([(vx - t, t), (gw, t)], False),
                    ([(vx, t), (vx - 0.01, 0.48)], False),
                    (bowl, False)]
    if ch in '69':
        gw = 0.57
        cy = 0.34
        tail = path([('M', gw - t, cy),
                     ('L', gw - t, 0.62),
                     ('C', gw - t, 0.88, 0.72 * gw, 1 - t, 0.46 * gw, 1 - t),
                     ('C', 0.26 * gw, 1 - t, t * 1.1, 0.92, t * 1.1, 0.81)], 20)
        strokes = [(ellipse(gw / 2, cy, gw / 2 - t, cy - t, 48), True), (tail, False)]
        if ch == '6':
            strokes = [([(gw - x, 1 - y) for (x, y) in pts], c) for pts, c in strokes]
        return gw, strokes
    if ch == '8':
        gw = 0.57
        return gw, [(ellipse(gw / 2, 0.265, gw / 2 - t - 0.035, 0.265 - t, 48), True),
                    (ellipse(gw / 2, 0.725, gw / 2 - t, 0.275 - t, 48), True)]
    if ch == '7':
        gw = 0.55
        return gw, [([(0.0, t), (gw, t)], False),
                    ([(gw - t * 1.1, -e * 0.2), (0.3 * gw, 1 + e)], False)]
    raise KeyError(ch)


GAP = 0.07  # between the two characters of "10"


def label(text, x, y, w, h, s_px):
    """Polygons of a rank label centred in the box (x, y, w, h); s_px is the stroke width in
    pixels. Returns (polys, clip) where clip keeps the letters inside the box's top and bottom."""
    s = s_px / h
    parts = [glyph(c, s) for c in text]
    total = sum(p[0] for p in parts) + GAP * (len(parts) - 1)
    sx = min(1.0, w / (total * h))  # squeeze a label that would not fit
    left = x + (w - total * h * sx) / 2.0
    polys = []
    cx = 0.0
    for gw, strokes in parts:
        for pts, closed in strokes:
            m = (h * sx, 0, 0, h, left + cx * h * sx, y)
            polys += stroke(transform(pts, m), s_px, closed=closed)
        cx += gw + GAP
    return polys, (-1e9, y, 1e9, y + h)
