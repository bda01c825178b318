#!/usr/bin/env python3
"""Composes cards from the PNG previews of cardgen.py the way the card image store does, into one
sheet for looking at:  python3 tools/cardgen/preview.py PREVIEW_DIR OUT.png [zoom]"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cardgen import CARDS  # noqa: E402
from raster import Canvas, stroke, path  # noqa: E402
import xpmout  # noqa: E402


def read_png(p):
    data = open(p, 'rb').read()
    pos = 8
    w = h = 0
    idat = b''
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    rows = []
    for y in range(h):
        line = raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)]
        rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(w)])
    return rows


def rounded(W, H, r):
    k = 0.5523 * r
    return path([('M', r, 0.5), ('L', W - r, 0.5), ('C', W - r + k, 0.5, W - 0.5, r - k, W - 0.5, r),
                 ('L', W - 0.5, H - r), ('C', W - 0.5, H - r + k, W - r + k, H - 0.5, W - r, H - 0.5),
                 ('L', r, H - 0.5), ('C', r - k, H - 0.5, 0.5, H - r + k, 0.5, H - r),
                 ('L', 0.5, r), ('C', 0.5, r - k, r - k, 0.5, r, 0.5)], 8)


def main():
    d, out = sys.argv[1], sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    sheet_w = 14 * 96
    sheets = []
    for s in range(3):
        (W, H), (pw, ph), (iw, ih) = CARDS[s]
        faces = read_png(os.path.join(d, 'face_atlas_%d.png' % s))
        for lang in ('en', 'nl'):
            idx = read_png(os.path.join(d, 'index_%s_%d.png' % (lang, s)))
            for row in range(6):
                if lang == 'nl' and row not in (1, 4):
                    continue
                cv = Canvas(sheet_w, H + 6, (0, 110, 50))
                for col in range(13):
                    card = Canvas(W, H, (255, 255, 255))
                    hx, hy = (W - pw) // 2, (H - ph) // 2
                    if 1 <= col <= 3:
                        card.fill(stroke([(hx - 0.5, hy - 0.5), (hx + pw + 0.5, hy - 0.5),
                                          (hx + pw + 0.5, hy + ph + 0.5), (hx - 0.5, hy + ph + 0.5)], 1, True),
                                  (0, 0, 0))
                    for y in range(ph):
                        for x in range(pw):
                            card.px[hy + y][hx + x] = list(faces[row * ph + y][col * pw + x])
                    for y in range(ih):
                        for x in range(iw):
                            p = idx[row * ih + y][col * iw + x]
                            card.px[y][x] = list(p)
                            card.px[H - 1 - y][W - 1 - x] = list(p)
                    card.fill(stroke(rounded(W, H, W * 0.05), 1, True), (0, 0, 0))
                    cv.blit(card, 3 + col * (W + 4), 3)
                sheets.append(cv)
    total_h = sum(c.h for c in sheets)
    rows = []
    for c in sheets:
        for line in c.rgb():
            rows.append(line)
    big = []
    for line in rows:
        wide = [p for p in line for _ in range(zoom)]
        for _ in range(zoom):
            big.append(wide)
    xpmout.write_png(out, big)
    print(out, total_h)


if __name__ == '__main__':
    main()
