"""A small anti-aliasing vector painter for the card pictures (standard library only).

Shapes are lists of closed polygons in pixel coordinates (x right, y down). Coverage is exact
horizontally and sampled on SUB scanlines per pixel row vertically; the non-zero winding rule joins
polygons of the same orientation and lets an opposite one cut a hole.
"""
import math

SUB = 8  # scanlines per pixel row


# ---------------------------------------------------------------------------------------------
# Geometry helpers

def signed_area(poly):
    a = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        a += x0 * y1 - x1 * y0
    return a / 2.0


def oriented(poly, positive=True):
    """The polygon with the given orientation (positive: clockwise on screen, y down)."""
    if (signed_area(poly) >= 0) != positive:
        return list(reversed(poly))
    return list(poly)


def bezier3(p0, p1, p2, p3, n):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        mt = 1 - t
        a, b, c, d = mt * mt * mt, 3 * mt * mt * t, 3 * mt * t * t, t * t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def bezier2(p0, p1, p2, n):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        mt = 1 - t
        pts.append((mt * mt * p0[0] + 2 * mt * t * p1[0] + t * t * p2[0],
                    mt * mt * p0[1] + 2 * mt * t * p1[1] + t * t * p2[1]))
    return pts


def path(cmds, n=24):
    """Flattens a path of ('M', x, y), ('L', x, y), ('Q', cx, cy, x, y), ('C', c1x, c1y, c2x, c2y, x, y)
    into a list of points (open; close it by using it as a polygon)."""
    pts = []
    cur = None
    for c in cmds:
        op = c[0]
        if op == 'M':
            cur = (c[1], c[2])
            pts.append(cur)
        elif op == 'L':
            cur = (c[1], c[2])
            pts.append(cur)
        elif op == 'Q':
            seg = bezier2(cur, (c[1], c[2]), (c[3], c[4]), n)
            pts.extend(seg)
            cur = seg[-1]
        elif op == 'C':
            seg = bezier3(cur, (c[1], c[2]), (c[3], c[4]), (c[5], c[6]), n)
            pts.extend(seg)
            cur = seg[-1]
        else:
            raise ValueError(op)
    # drop a closing point equal to the start
    if len(pts) > 2 and abs(pts[0][0] - pts[-1][0]) < 1e-9 and abs(pts[0][1] - pts[-1][1]) < 1e-9:
        pts.pop()
    return pts


def ellipse(cx, cy, rx, ry, n=None, a0=0.0, a1=2 * math.pi):
    """Points of an ellipse (or of an arc from angle a0 to a1, angles clockwise on screen)."""
    if n is None:
        n = max(16, int(abs(a1 - a0) * max(rx, ry) * 2.0))
        n = min(n, 160)
    full = abs(abs(a1 - a0) - 2 * math.pi) < 1e-9
    count = n if full else n + 1
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(count)]


def circle(cx, cy, r, n=None):
    return ellipse(cx, cy, r, r, n)


def transform(pts, m):
    """Applies the affine matrix m = (a, b, c, d, e, f): x' = a x + b y + e, y' = c x + d y + f."""
    a, b, c, d, e, f = m
    return [(a * x + b * y + e, c * x + d * y + f) for (x, y) in pts]


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def _offset_open(pts, hw):
    """Left and right offset lines of an open polyline without sharp turns."""
    n = len(pts)
    left, right = [], []
    for i in range(n):
        if i == 0:
            dx, dy = pts[1][0] - pts[0][0], pts[1][1] - pts[0][1]
            l = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / l, dx / l
            scale = 1.0
        elif i == n - 1:
            dx, dy = pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]
            l = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / l, dx / l
            scale = 1.0
        else:
            ax, ay = pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]
            bx, by = pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]
            la = math.hypot(ax, ay) or 1.0
            lb = math.hypot(bx, by) or 1.0
            n1 = (-ay / la, ax / la)
            n2 = (-by / lb, bx / lb)
            nx, ny = n1[0] + n2[0], n1[1] + n2[1]
            ln = math.hypot(nx, ny) or 1.0
            nx, ny = nx / ln, ny / ln
            cosh = nx * n1[0] + ny * n1[1]
            scale = 1.0 / max(cosh, 0.5)
        left.append((pts[i][0] + nx * hw * scale, pts[i][1] + ny * hw * scale))
        right.append((pts[i][0] - nx * hw * scale, pts[i][1] - ny * hw * scale))
    return left, right


def _turn(a, b, c):
    ax, ay = b[0] - a[0], b[1] - a[1]
    bx, by = c[0] - b[0], c[1] - b[1]
    la, lb = math.hypot(ax, ay), math.hypot(bx, by)
    if la == 0 or lb == 0:
        return 0.0
    cosv = (ax * bx + ay * by) / (la * lb)
    return math.acos(max(-1.0, min(1.0, cosv)))


def stroke(pts, width, closed=False, cap='butt', sharp=math.radians(35)):
    """Polygons covering a stroke of the given width along the points. Sharp corners are split and
    get a round join; a closed stroke gives an outer and an inner (hole) loop."""
    hw = width / 2.0
    # remove duplicate points
    clean = [pts[0]]
    for p in pts[1:]:
        if math.hypot(p[0] - clean[-1][0], p[1] - clean[-1][1]) > 1e-7:
            clean.append(p)
    pts = clean
    if closed:
        if math.hypot(pts[0][0] - pts[-1][0], pts[0][1] - pts[-1][1]) < 1e-7:
            pts = pts[:-1]
        ext = [pts[-1]] + pts + [pts[0], pts[1]]
        left, right = _offset_open(ext, hw)
        outer, inner = left[1:-2], right[1:-2]
        if abs(signed_area(outer)) < abs(signed_area(inner)):
            outer, inner = inner, outer
        return [oriented(outer, True), oriented(inner, False)]
    polys = []
    pieces = [[pts[0]]]
    joints = []
    for i in range(1, len(pts)):
        pieces[-1].append(pts[i])
        if 0 < i < len(pts) - 1 and _turn(pts[i - 1], pts[i], pts[i + 1]) > sharp:
            joints.append(pts[i])
            pieces.append([pts[i]])
    for piece in pieces:
        if len(piece) < 2:
            continue
        left, right = _offset_open(piece, hw)
        polys.append(oriented(left + list(reversed(right)), True))
    for j in joints:
        polys.append(oriented(circle(j[0], j[1], hw), True))
    if cap == 'round':
        polys.append(oriented(circle(pts[0][0], pts[0][1], hw), True))
        polys.append(oriented(circle(pts[-1][0], pts[-1][1], hw), True))
    return polys


# ---------------------------------------------------------------------------------------------
# Coverage

def coverage(polys, width, height, clip=None):
    """Returns (x0, y0, w, h, rows) with rows[y][x] the covered fraction of each pixel of the
    polygons' bounding box, clipped to the image and to clip = (cx0, cy0, cx1, cy1)."""
    edges = []
    minx = miny = float('inf')
    maxx = maxy = float('-inf')
    for poly in polys:
        n = len(poly)
        for i in range(n):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % n]
            minx, maxx = min(minx, x0), max(maxx, x0)
            miny, maxy = min(miny, y0), max(maxy, y0)
            if y0 == y1:
                continue
            if y0 < y1:
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), 1))
            else:
                edges.append((y1, y0, x1, (x0 - x1) / (y0 - y1), -1))
    if not edges:
        return None
    cx0, cy0, cx1, cy1 = clip if clip else (0, 0, width, height)
    cx0, cy0 = max(cx0, 0), max(cy0, 0)
    cx1, cy1 = min(cx1, width), min(cy1, height)
    bx0 = max(int(math.floor(minx)), int(math.floor(cx0)))
    by0 = max(int(math.floor(miny)), int(math.floor(cy0)))
    bx1 = min(int(math.ceil(maxx)), int(math.ceil(cx1)))
    by1 = min(int(math.ceil(maxy)), int(math.ceil(cy1)))
    if bx1 <= bx0 or by1 <= by0:
        return None
    bw, bh = bx1 - bx0, by1 - by0
    rows = [[0.0] * bw for _ in range(bh)]
    edges.sort(key=lambda e: e[0])
    active = []
    ei = 0
    inv = 1.0 / SUB
    for py in range(by0, by1):
        row = rows[py - by0]
        for j in range(SUB):
            ys = py + (j + 0.5) * inv
            if ys < cy0 or ys >= cy1:
                continue
            while ei < len(edges) and edges[ei][0] <= ys:
                active.append(edges[ei])
                ei += 1
            active = [e for e in active if e[1] > ys]
            xs = [(e[2] + (ys - e[0]) * e[3], e[4]) for e in active if e[0] <= ys]
            if not xs:
                continue
            xs.sort()
            wind = 0
            for k in range(len(xs) - 1):
                wind += xs[k][1]
                if wind == 0:
                    continue
                xa = max(xs[k][0], cx0) - bx0
                xb = min(xs[k + 1][0], cx1) - bx0
                if xb <= xa:
                    continue
                if xa < 0:
                    xa = 0.0
                if xb > bw:
                    xb = float(bw)
                ia, ib = int(xa), int(xb)
                if ia == ib:
                    row[ia] += (xb - xa) * inv
                    continue
                row[ia] += (ia + 1 - xa) * inv
                for x in range(ia + 1, min(ib, bw)):
                    row[x] += inv
                if ib < bw:
                    row[ib] += (xb - ib) * inv
    return bx0, by0, bw, bh, rows


class Canvas:
    """An RGB picture of floats 0..255."""

    def __init__(self, width, height, colour=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = [[list(colour) for _ in range(width)] for _ in range(height)]

    def fill(self, polys, colour, clip=None, opacity=1.0):
        cov = coverage(polys, self.w, self.h, clip)
        if cov is None:
            return
        x0, y0, bw, bh, rows = cov
        r, g, b = colour
        for y in range(bh):
            row = rows[y]
            line = self.px[y0 + y]
            for x in range(bw):
                a = row[x]
                if a <= 0.0005:
                    continue
                a = min(a, 1.0) * opacity
                p = line[x0 + x]
                p[0] += (r - p[0]) * a
                p[1] += (g - p[1]) * a
                p[2] += (b - p[2]) * a

    def rect(self, x, y, w, h, colour):
        self.fill([rect(x, y, w, h)], colour)

    def blit(self, other, dx, dy):
        for y in range(other.h):
            for x in range(other.w):
                if 0 <= dy + y < self.h and 0 <= dx + x < self.w:
                    self.px[dy + y][dx + x] = list(other.px[y][x])

    def rgb(self):
        return [[(int(round(min(255, max(0, p[0])))), int(round(min(255, max(0, p[1])))),
                  int(round(min(255, max(0, p[2]))))) for p in line] for line in self.px]
