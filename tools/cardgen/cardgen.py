#!/usr/bin/env python3
"""Draws Kestrovane's built-in card pictures and writes them as XPM into src/resources/cards.

    python3 tools/cardgen/cardgen.py [--out DIR] [--preview DIR]

Standard library only. Run by hand after changing a drawing; the XPM files are committed.
--preview also writes every picture as PNG (and a few composed cards) for looking at.

What is drawn, and the geometry the card image store cuts it by:
- symbol strips, 7 text sizes: grey masks, white on black; cells spade, club, diamond, heart, club,
  diamond; each symbol rests on the strip's base row;
- face atlases, 3 card sizes: 13 columns (ace, king, queen, jack, ten .. two) x 6 rows (spades,
  hearts, diamonds, clubs, blue diamonds, green clubs) of centre pictures;
- index atlases, 3 card sizes x 2 card languages: the rank label above a small suit symbol;
- back emblems, 3 card sizes: a faint pattern that the store lays over the blue back;
- link icons: a chain link, white on black, at two sizes and twice their resolution.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Canvas, circle, ellipse, oriented, path, rect, stroke, transform  # noqa: E402
from shapes import CLUBS, DIAMONDS, HEARTS, SPADES, label, suit  # noqa: E402
import xpmout  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Fixed geometry

# level: (point size, stride a, strip height b, base row c, left inset d, right trim e, strip width)
STRIPS = [
    (12, 13, 15, 10, 1, 2, 78),
    (13, 15, 18, 12, 1, 2, 90),
    (14, 17, 20, 14, 0, 2, 102),
    (17, 21, 25, 17, 1, 5, 126),
    (20, 25, 29, 20, 1, 5, 150),
    (24, 29, 34, 25, 1, 5, 174),
    (28, 34, 40, 28, 2, 5, 180),
]
STRIP_CELLS = [SPADES, CLUBS, DIAMONDS, HEARTS, CLUBS, DIAMONDS]

# size index: card (W, H), picture cell (pw, ph), index cell (iw, ih)
CARDS = [
    ((52, 72), (25, 55), (12, 24)),
    ((74, 96), (38, 77), (16, 33)),
    ((92, 130), (50, 93), (20, 50)),
]
EMBLEM = [90, 120, 150]
ICONS = [(18, 7), (21, 8), (36, 14), (42, 16)]

RANKS_EN = ['A', 'K', 'Q', 'J', '10', '9', '8', '7', '6', '5', '4', '3', '2']
RANKS_NL = ['A', 'H', 'V', 'B', '10', '9', '8', '7', '6', '5', '4', '3', '2']

# ---------------------------------------------------------------------------------------------
# Colours

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
INK = (24, 24, 30)          # black suits
RED = (208, 22, 36)         # red suits
BLUE = (18, 72, 204)        # four-colour diamonds
GREEN = (8, 134, 56)        # four-colour clubs
GOLD = (226, 172, 48)
GOLD_DARK = (160, 112, 24)
SKIN = (247, 216, 184)
HAIR = (92, 58, 34)
PANEL = (251, 246, 232)     # background of the court pictures
FEATURE = (60, 40, 36)      # eyes
CARD_BLUE = (0, 82, 156)

# atlas rows: (suit, colour, accent colour of the court figures)
ROWS = [
    (SPADES, INK, (178, 34, 48)),
    (HEARTS, RED, (36, 58, 128)),
    (DIAMONDS, RED, (36, 58, 128)),
    (CLUBS, INK, (178, 34, 48)),
    (DIAMONDS, BLUE, (178, 34, 48)),
    (CLUBS, GREEN, (178, 34, 48)),
]

FACE_ANCHORS = [WHITE, INK, RED, BLUE, GREEN, GOLD, GOLD_DARK, SKIN, HAIR, PANEL, FEATURE,
                (178, 34, 48), (36, 58, 128)]


# ---------------------------------------------------------------------------------------------
# Symbol strips

def draw_strip(level):
    pt, a, b, c, d, e, width = STRIPS[level]
    cv = Canvas(width, b, BLACK)
    cw = a - d - e
    h = c + 1 - 0.4  # from just below the top row down to the bottom of row c
    for n, kind in enumerate(STRIP_CELLS):
        x0 = n * a + d
        w = cw - 0.3
        if kind == DIAMONDS:
            w = min(w, h * 0.8)
        cv.fill(suit(kind, x0 + (cw - w) / 2.0, c + 1 - h, w, h, valign='bottom'), WHITE)
    return cv


# ---------------------------------------------------------------------------------------------
# Centre pictures: pips

def pip_layout(count):
    """(column 0 left / 1 centre / 2 right, row position 0..1) of the pips of a spot card."""
    L, C, R = 0, 1, 2
    rows4 = [0.0, 1 / 3.0, 2 / 3.0, 1.0]
    layouts = {
        2: [(C, 0.0), (C, 1.0)],
        3: [(C, 0.0), (C, 0.5), (C, 1.0)],
        4: [(L, 0.0), (R, 0.0), (L, 1.0), (R, 1.0)],
        5: [(L, 0.0), (R, 0.0), (C, 0.5), (L, 1.0), (R, 1.0)],
        6: [(L, 0.0), (R, 0.0), (L, 0.5), (R, 0.5), (L, 1.0), (R, 1.0)],
        7: [(L, 0.0), (R, 0.0), (C, 0.25), (L, 0.5), (R, 0.5), (L, 1.0), (R, 1.0)],
        8: [(L, 0.0), (R, 0.0), (C, 0.25), (L, 0.5), (R, 0.5), (C, 0.75), (L, 1.0), (R, 1.0)],
        9: [(col, r) for r in rows4 for col in (L, R)] + [(C, 0.5)],
        10: [(col, r) for r in rows4 for col in (L, R)] + [(C, 1 / 6.0), (C, 5 / 6.0)],
    }
    return layouts[count]


def draw_pips(cv, kind, colour, x, y, pw, ph, count):
    pip_w = pw * 0.34
    pip_h = pip_w * 1.1
    cols = [x + pw * 0.21, x + pw * 0.5, x + pw * 0.79]
    top = y + pip_h / 2.0 + ph * 0.025
    span = ph - pip_h - ph * 0.05
    for col, r in pip_layout(count):
        cx, cy = cols[col], top + span * r
        cv.fill(suit(kind, cx - pip_w / 2, cy - pip_h / 2, pip_w, pip_h, rot180=r > 0.5), colour)


def draw_ace(cv, kind, colour, x, y, pw, ph):
    w = pw * 0.86
    cv.fill(suit(kind, x + (pw - w) / 2, y + (ph - w * 1.1) / 2, w, w * 1.1), colour)


# ---------------------------------------------------------------------------------------------
# Centre pictures: court figures. Drawn for the upper half in cell units (width 1, half height hh)
# and turned by 180 degrees for the lower half, as on a double-ended card.

class Pen:
    def __init__(self, cv, x, y, pw, ph, flip):
        self.cv, self.x, self.y, self.pw, self.ph, self.flip = cv, x, y, pw, ph, flip
        self.hh = ph / pw / 2.0
        self.clip = (x, y, x + pw, y + ph / 2.0) if not flip else (x, y + ph / 2.0, x + pw, y + ph)

    def pt(self, u, v):
        if self.flip:
            return (self.x + (1 - u) * self.pw, self.y + self.ph - v * self.pw)
        return (self.x + u * self.pw, self.y + v * self.pw)

    def pts(self, pts):
        return [self.pt(u, v) for (u, v) in pts]

    def poly(self, pts, colour):
        self.cv.fill([oriented(self.pts(pts), True)], colour, self.clip)

    def polys(self, polys, colour):
        self.cv.fill([oriented(self.pts(p), True) for p in polys], colour, self.clip)

    def line(self, pts, width, colour, closed=False, cap='butt'):
        w = max(width * self.pw, 0.7)
        self.cv.fill(stroke(self.pts(pts), w, closed=closed, cap=cap), colour, self.clip)

    def suit(self, kind, u, v, w, h, colour):
        p0 = self.pt(u, v)
        p1 = self.pt(u + w, v + h)
        x, y = min(p0[0], p1[0]), min(p0[1], p1[1])
        self.cv.fill(suit(kind, x, y, w * self.pw, h * self.pw, rot180=self.flip), colour, self.clip)


def E(cx, cy, rx, ry, a0=0.0, a1=2 * math.pi):
    return ellipse(cx, cy, rx, ry, 40, a0, a1)


def robe(p, colour, top):
    hh = p.hh
    return path([('M', 0.04, hh + 0.02), ('L', 0.04, top + 0.16),
                 ('C', 0.04, top + 0.05, 0.12, top, 0.26, top),
                 ('L', 0.74, top),
                 ('C', 0.88, top, 0.96, top + 0.05, 0.96, top + 0.16),
                 ('L', 0.96, hh + 0.02)], 12)


def face(p, cx, cy, r, eye_y):
    p.polys([E(cx, cy, r * 0.92, r)], SKIN)
    er = max(0.022, 0.45 / p.pw)
    p.polys([E(cx - r * 0.38, eye_y, er, er * 1.2), E(cx + r * 0.38, eye_y, er, er * 1.2)], FEATURE)


def corner_pip(p, kind, colour):
    p.suit(kind, 0.07, 0.06, 0.2, 0.2, colour)


def draw_king(p, kind, colour, accent):
    hh = p.hh
    top = hh * 0.62
    head_y = hh * 0.38
    # sceptre behind the shoulder
    p.line([(0.85, hh + 0.05), (0.82, hh * 0.2)], 0.05, GOLD_DARK)
    p.polys([E(0.82, hh * 0.18, 0.065, 0.065)], GOLD)
    # mantle with an ermine front and a golden collar
    p.poly(robe(p, colour, top), colour)
    p.poly([(0.38, top + 0.06), (0.62, top + 0.06), (0.66, hh + 0.05), (0.34, hh + 0.05)], WHITE)
    for u, v in ((0.44, top + 0.2), (0.56, top + 0.2), (0.5, top + 0.32)):
        p.polys([E(u, v, 0.018, 0.03)], INK)
    p.poly(path([('M', 0.27, top + 0.01), ('L', 0.73, top + 0.01), ('L', 0.64, top + 0.09),
                 ('L', 0.36, top + 0.09)]), GOLD)
    # hair, face, beard
    p.polys([E(0.5, head_y + 0.03, 0.2, 0.19)], HAIR)
    face(p, 0.5, head_y, 0.16, head_y - 0.01)
    p.poly(path([('M', 0.37, head_y + 0.06), ('C', 0.39, head_y + 0.22, 0.46, head_y + 0.27, 0.5, head_y + 0.29),
                 ('C', 0.54, head_y + 0.27, 0.61, head_y + 0.22, 0.63, head_y + 0.06),
                 ('C', 0.58, head_y + 0.1, 0.42, head_y + 0.1, 0.37, head_y + 0.06)], 10), HAIR)
    # crown
    cb = head_y - 0.1
    p.poly([(0.3, cb + 0.02), (0.3, cb - 0.2), (0.4, cb - 0.1), (0.5, cb - 0.25), (0.6, cb - 0.1),
            (0.7, cb - 0.2), (0.7, cb + 0.02)], GOLD)
    p.line([(0.3, cb), (0.7, cb)], 0.035, GOLD_DARK)
    p.polys([E(0.5, cb - 0.07, 0.04, 0.04)], accent)
    corner_pip(p, kind, colour)


def draw_queen(p, kind, colour, accent):
    hh = p.hh
    top = hh * 0.64
    head_y = hh * 0.40
    # long hair behind
    p.polys([E(0.5, head_y + 0.09, 0.22, 0.27)], HAIR)
    # gown with a bodice in the accent colour
    p.poly(robe(p, colour, top), colour)
    p.poly([(0.34, top + 0.02), (0.66, top + 0.02), (0.58, hh + 0.05), (0.42, hh + 0.05)], accent)
    p.polys([E(0.5, top, 0.17, 0.1, 0.0, math.pi)], SKIN)
    p.line(E(0.5, top, 0.17, 0.1, 0.0, math.pi), 0.035, GOLD)
    p.polys([E(0.5, top + 0.1, 0.03, 0.03)], WHITE)
    face(p, 0.5, head_y, 0.155, head_y - 0.005)
    # tiara
    tb = head_y - 0.12
    p.poly([(0.35, tb + 0.03), (0.38, tb - 0.07), (0.44, tb - 0.03), (0.5, tb - 0.15), (0.56, tb - 0.03),
            (0.62, tb - 0.07), (0.65, tb + 0.03)], GOLD)
    p.polys([E(0.5, tb - 0.04, 0.03, 0.03)], accent)
    # a flower held at the side
    fx, fy = 0.19, hh * 0.8
    p.line([(fx + 0.02, fy + 0.02), (0.3, hh + 0.05)], 0.035, GOLD_DARK)
    for k in range(5):
        ang = -math.pi / 2 + k * 2 * math.pi / 5
        p.polys([E(fx + 0.055 * math.cos(ang), fy + 0.055 * math.sin(ang), 0.045, 0.045)], WHITE)
    p.polys([E(fx, fy, 0.035, 0.035)], GOLD)
    corner_pip(p, kind, colour)


def draw_jack(p, kind, colour, accent):
    hh = p.hh
    top = hh * 0.64
    head_y = hh * 0.46
    # halberd behind the shoulder
    p.line([(0.84, hh + 0.05), (0.84, hh * 0.2)], 0.045, GOLD_DARK)
    p.poly([(0.84, hh * 0.05), (0.91, hh * 0.21), (0.84, hh * 0.27), (0.77, hh * 0.21)], GOLD)
    # the tunic in the suit colour with a front panel in the accent colour and a golden band
    p.poly(robe(p, colour, top), colour)
    p.poly([(0.38, top), (0.62, top), (0.66, hh + 0.05), (0.34, hh + 0.05)], accent)
    p.line([(0.5, top + 0.02), (0.5, hh + 0.05)], 0.05, GOLD)
    p.line([(0.04, top + 0.2), (0.34, top + 0.2)], 0.04, GOLD)
    p.line([(0.66, top + 0.2), (0.96, top + 0.2)], 0.04, GOLD)
    p.poly(path([('M', 0.36, top - 0.01), ('L', 0.64, top - 0.01), ('L', 0.5, top + 0.1)]), WHITE)
    # neck, hair and face
    p.poly([(0.44, head_y), (0.56, head_y), (0.56, top + 0.02), (0.44, top + 0.02)], SKIN)
    p.polys([E(0.5, head_y - 0.03, 0.18, 0.16)], HAIR)
    face(p, 0.5, head_y, 0.15, head_y)
    # beret with a feather
    hb = head_y - 0.1
    p.polys([E(0.48, hb - 0.02, 0.25, 0.085)], accent)
    p.line([(0.29, hb + 0.035), (0.69, hb + 0.035)], 0.04, GOLD)
    p.poly(path([('M', 0.58, hb - 0.05), ('C', 0.68, hb - 0.2, 0.74, hb - 0.26, 0.78, hb - 0.3),
                 ('C', 0.76, hb - 0.16, 0.7, hb - 0.06, 0.58, hb - 0.05)], 10), GOLD)
    corner_pip(p, kind, colour)


COURTS = {1: draw_king, 2: draw_queen, 3: draw_jack}


def draw_court(cv, col, kind, colour, accent, x, y, pw, ph):
    cv.rect(x, y, pw, ph, PANEL)
    for flip in (False, True):
        COURTS[col](Pen(cv, x, y, pw, ph, flip), kind, colour, accent)
    # a thin golden line across the middle and a golden frame
    mid = y + ph / 2.0
    lw = max(0.7, pw * 0.03)
    cv.fill([rect(x, mid - lw / 2, pw, lw)], GOLD_DARK)
    inset = max(1.0, pw * 0.04)
    fw = max(0.7, pw * 0.025)
    cv.fill(stroke([(x + inset, y + inset), (x + pw - inset, y + inset), (x + pw - inset, y + ph - inset),
                    (x + inset, y + ph - inset)], fw, closed=True), GOLD)


def draw_face_atlas(s):
    (W, H), (pw, ph), _ = CARDS[s]
    cv = Canvas(13 * pw, 6 * ph, WHITE)
    for row, (kind, colour, accent) in enumerate(ROWS):
        for col in range(13):
            x, y = col * pw, row * ph
            if col == 0:
                draw_ace(cv, kind, colour, x, y, pw, ph)
            elif col <= 3:
                draw_court(cv, col, kind, colour, accent, x, y, pw, ph)
            else:
                draw_pips(cv, kind, colour, x, y, pw, ph, 14 - col)
    return cv


# ---------------------------------------------------------------------------------------------
# Index atlases

# size index: label box (x, y, w, h), stroke width, symbol box (x, y, w, h); within an index cell
INDEX = [
    ((1.2, 1.8, 10.8, 10.8), 1.8, (2.0, 14.0, 9.2, 8.4)),
    ((1.6, 2.4, 14.2, 14.2), 2.3, (2.8, 18.8, 11.6, 10.8)),
    ((1.8, 3.2, 17.8, 18.0), 2.9, (3.2, 24.6, 14.8, 13.8)),
]


def draw_index_atlas(s, ranks):
    _, _, (iw, ih) = CARDS[s]
    (lx, ly, lw, lh), sw, (sx, sy, ssw, ssh) = INDEX[s]
    cv = Canvas(13 * iw, 6 * ih, WHITE)
    for row, (kind, colour, _) in enumerate(ROWS):
        for col in range(13):
            x, y = col * iw, row * ih
            polys, clip = label(ranks[col], x + lx, y + ly, lw, lh, sw)
            cv.fill(polys, colour, clip)
            w = ssw if kind != DIAMONDS else ssh * 0.8
            cv.fill(suit(kind, x + sx + (ssw - w) / 2, y + sy, w, ssh), colour)
    return cv


# ---------------------------------------------------------------------------------------------
# Back emblem: the store lays it at 15 % over the blue back, showing the part from (q, q) of the
# card's size less 2q, so the design is centred on the card's centre, not the emblem's.

def draw_emblem(s):
    (W, H), _, _ = CARDS[s]
    size = EMBLEM[s]
    q = W // 10
    cv = Canvas(size, size, BLACK)
    cx, cy = W / 2.0, H / 2.0
    # a fine lattice of diamonds
    step = W / 7.0
    lw = max(0.8, W / 70.0)
    lines = []
    k = -size
    while k < 2 * size:
        lines += stroke([(k, 0), (k + size, size)], lw)
        lines += stroke([(k, size), (k + size, 0)], lw)
        k += step
    cv.fill(lines, (150, 150, 170))
    # a frame just inside the visible panel
    inset = q + max(2.0, W / 30.0)
    cv.fill(stroke([(inset, inset), (W - inset, inset), (W - inset, H - inset), (inset, H - inset)],
                   lw * 1.4, closed=True), (230, 210, 150))
    # the medallion: a dark oval with a golden ring and a fan of three cards
    rx, ry = (W - 2 * q) * 0.36, (H - 2 * q) * 0.26
    cv.fill([oriented(ellipse(cx, cy, rx, ry, 96), True)], BLACK)
    cv.fill(stroke(ellipse(cx, cy, rx, ry, 96), lw * 1.6, closed=True), (255, 220, 120))
    cw, ch = rx * 0.62, ry * 1.1
    pivot = (cx, cy + ry * 0.62)
    for ang, shade in ((-24, 170), (0, 210), (24, 255)):
        a = math.radians(ang)
        ca, sa = math.cos(a), math.sin(a)
        corners = [(-cw / 2, -ch), (cw / 2, -ch), (cw / 2, 0), (-cw / 2, 0)]
        card = [(pivot[0] + x * ca - y * sa, pivot[1] + x * sa + y * ca) for (x, y) in corners]
        cv.fill([oriented(card, True)], (shade, shade, shade))
        cv.fill(stroke(card, max(0.8, lw), closed=True), BLACK)
    # a small heart on the front card
    a = math.radians(24)
    hx, hy = 0.0, -ch * 0.62
    px, py = pivot[0] + hx * math.cos(a) - hy * math.sin(a), pivot[1] + hx * math.sin(a) + hy * math.cos(a)
    hs = cw * 0.42
    cv.fill(suit(HEARTS, px - hs / 2, py - hs / 2, hs, hs), (255, 120, 120))
    return cv


# ---------------------------------------------------------------------------------------------
# Link icon: a chain link, white on black

def draw_icon(w, h):
    cv = Canvas(w, h, BLACK)
    lw = h * 0.19
    r = (h - lw) / 2.0 - 0.1
    cy = h / 2.0
    span = w * 0.58

    def link(x0):
        x1 = x0 + span
        pts = ellipse(x0 + r, cy, r, r, 24, math.pi / 2, 3 * math.pi / 2)
        pts += ellipse(x1 - r, cy, r, r, 24, -math.pi / 2, math.pi / 2)
        return stroke(pts, lw, closed=True)
    m = lw / 2 + 0.2
    cv.fill(link(m), WHITE)
    cv.fill(link(w - m - span), WHITE)
    return cv


# ---------------------------------------------------------------------------------------------

def grey(cv):
    return [[(p[0], p[0], p[0]) for p in row] for row in cv.rgb()]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(here, '..', '..', 'src', 'resources', 'cards'))
    ap.add_argument('--preview', default=None)
    ap.add_argument('--only', default=None, help='strip, face, index, back, icon')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)

    def save(name, pixels, anchors=(), limit=len(xpmout.CHARS)):
        shown = xpmout.write_xpm(os.path.join(args.out, name + '.xpm'), name + '_xpm', pixels, anchors, limit,
                                 'drawn by tools/cardgen/cardgen.py')
        if args.preview:
            xpmout.write_png(os.path.join(args.preview, name + '.png'), shown)
        print('wrote', name, file=sys.stderr)

    greys = [(v, v, v) for v in (0, 255)]
    if args.only in (None, 'strip'):
        for level in range(7):
            save('suit_strip_%d' % level, grey(draw_strip(level)), greys, 24)
    if args.only in (None, 'icon'):
        for w, h in ICONS:
            save('link_icon_%dx%d' % (w, h), grey(draw_icon(w, h)), greys, 24)
    if args.only in (None, 'back'):
        for s in range(3):
            save('back_emblem_%d' % s, draw_emblem(s).rgb(), [BLACK], 64)
    if args.only in (None, 'index'):
        for s in range(3):
            for lang, ranks in (('en', RANKS_EN), ('nl', RANKS_NL)):
                save('index_%s_%d' % (lang, s), draw_index_atlas(s, ranks).rgb(), [WHITE, INK, RED, BLUE, GREEN])
    if args.only in (None, 'face'):
        for s in range(3):
            save('face_atlas_%d' % s, draw_face_atlas(s).rgb(), FACE_ANCHORS)


if __name__ == '__main__':
    main()
