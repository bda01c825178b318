"""Writes pictures as XPM (with a limited palette) and, for looking at them, as PNG."""
import struct
import zlib

# One character per pixel: printable ASCII without the quote and the backslash.
CHARS = [chr(c) for c in range(35, 127) if chr(c) not in '\\"?']  # 90 characters (no trigraphs)
CHARS.insert(0, ' ')


def _dist(a, b):
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db


def _median_cut(colours, count):
    """colours: dict colour -> pixel count. Returns up to count representative colours."""
    boxes = [list(colours.items())]
    while len(boxes) < count:
        # split the box with the largest weighted spread
        best, best_score, best_ch = None, -1, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for ch in range(3):
                vals = [c[ch] for c, _ in box]
                spread = max(vals) - min(vals)
                score = spread * sum(n for _, n in box) ** 0.5
                if score > best_score:
                    best, best_score, best_ch = i, score, ch
        if best is None or best_score <= 0:
            break
        box = sorted(boxes.pop(best), key=lambda cn: cn[0][best_ch])
        total = sum(n for _, n in box)
        acc, cut = 0, 1
        for k, (_, n) in enumerate(box):
            acc += n
            if acc >= total / 2:
                cut = max(1, min(len(box) - 1, k + 1))
                break
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    reps = []
    for box in boxes:
        total = sum(n for _, n in box)
        reps.append(tuple(int(round(sum(c[ch] * n for c, n in box) / total)) for ch in range(3)))
    return reps


def quantize(pixels, anchors, limit):
    """Maps every pixel to a palette of at most limit colours that holds the anchor colours exactly.
    Returns (palette, index rows)."""
    hist = {}
    for row in pixels:
        for p in row:
            hist[p] = hist.get(p, 0) + 1
    palette = []
    for a in anchors:
        if a in hist and a not in palette:
            palette.append(a)
    rest = {c: n for c, n in hist.items() if c not in palette}
    if len(rest) + len(palette) <= limit:
        palette.extend(rest.keys())
    elif rest:
        palette.extend(c for c in _median_cut(rest, limit - len(palette)) if c not in palette)
    lookup = {}
    index = {c: i for i, c in enumerate(palette)}
    for c in hist:
        if c in index:
            lookup[c] = index[c]
        else:
            lookup[c] = min(range(len(palette)), key=lambda i: _dist(c, palette[i]))
    return palette, [[lookup[p] for p in row] for row in pixels]


def write_xpm(path, name, pixels, anchors=(), limit=len(CHARS), comment=None):
    palette, rows = quantize(pixels, list(anchors), limit)
    h, w = len(pixels), len(pixels[0])
    out = ['/* XPM */']
    if comment:
        out.append('/* %s */' % comment)
    out.append('static const char *const %s[] = {' % name)
    out.append('"%d %d %d 1",' % (w, h, len(palette)))
    for i, c in enumerate(palette):
        out.append('"%s c #%02X%02X%02X",' % (CHARS[i], c[0], c[1], c[2]))
    for k, row in enumerate(rows):
        out.append('"%s"%s' % (''.join(CHARS[i] for i in row), ',' if k < h - 1 else ''))
    out.append('};')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')
    return [[palette[i] for i in row] for row in rows]


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p)

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)
