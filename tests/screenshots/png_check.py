#!/usr/bin/env python3
"""Checks on the game's screenshots, standard library only (no image packages).

    png_check.py size FILE W H                    the picture is W x H
    png_check.py varied FILE MIN_COLOURS          at least that many distinct colours
    png_check.py count FILE COLOUR [X Y W H] OP N pixels near a colour in a rectangle
        COLOUR is a name below; the rectangle is in pixels from the top-left (default: all);
        OP is one of >= <= (for example ">= 500")
    png_check.py differs FILE X Y W H R G B OP N
        pixels in the rectangle that are not near colour R G B, compared with OP N
    png_check.py changed FILE OTHER X Y W H OP N
        pixels in the rectangle that differ between two pictures made in the same run
Exit status 0 when the check holds; otherwise one line saying what was found.
"""
import struct
import sys
import zlib

# Loose colour classes, robust to lighting and Mesa versions.
COLOURS = {
    "yellow": lambda r, g, b: r > 170 and 110 < g < 230 and b < 90 and r - b > 120,
    "olive": lambda r, g, b: 60 < g < 170 and r < g and b < g - 25 and g - b > 30,
    "red": lambda r, g, b: r > 150 and g < 70 and b < 70,
    "blue": lambda r, g, b: b > 150 and r < 70 and g < 110,
    "green": lambda r, g, b: g > 150 and r < 80 and b < 80,
    "smoke": lambda r, g, b: r < 90 and g < 90 and b < 90 and abs(r - b) < 20,
    # The ad stand-in's off-white cards (banner, native ad), not pure white text.
    "paper": lambda r, g, b: r > 235 and g > 230 and 215 < b < 250 and r - b >= 3,
    "orange": lambda r, g, b: r > 200 and 80 < g < 140 and b < 70,
    # Button labels: white text, not the cream of the ad cards or the sand.
    "white": lambda r, g, b: r > 225 and g > 225 and b > 225 and abs(r - b) < 12,
}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB/RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def pixels(img, x=0, y=0, rw=None, rh=None):
    w, h, bpp, rows = img
    rw = w - x if rw is None else rw
    rh = h - y if rh is None else rh
    for yy in range(max(0, y), min(h, y + rh)):
        row = rows[yy]
        for xx in range(max(0, x), min(w, x + rw)):
            o = xx * bpp
            yield row[o], row[o + 1], row[o + 2]


def main(argv):
    cmd, path = argv[1], argv[2]
    img = read_png(path)
    w, h = img[0], img[1]
    if cmd == "size":
        ok = (w, h) == (int(argv[3]), int(argv[4]))
        msg = "%s is %dx%d" % (path, w, h)
    elif cmd == "varied":
        seen = set()
        for p in pixels(img):
            seen.add(p)
        ok = len(seen) >= int(argv[3])
        msg = "%s has %d distinct colours" % (path, len(seen))
    elif cmd == "count":
        test = COLOURS[argv[3]]
        rest = argv[4:]
        rect = [int(v) for v in rest[:4]] if len(rest) == 6 else [0, 0, w, h]
        op, n = rest[-2], int(rest[-1])
        got = sum(1 for r, g, b in pixels(img, *rect) if test(r, g, b))
        ok = got >= n if op == ">=" else got <= n
        msg = "%s: %d %s pixels in %s (wanted %s %d)" % (path, got, argv[3], rect, op, n)
    elif cmd == "differs":
        x, y, rw, rh, br, bg, bb = [int(v) for v in argv[3:10]]
        op, n = argv[10], int(argv[11])
        got = sum(1 for r, g, b in pixels(img, x, y, rw, rh)
                  if abs(r - br) + abs(g - bg) + abs(b - bb) > 30)
        ok = got >= n if op == ">=" else got <= n
        msg = "%s: %d pixels in [%d %d %d %d] differ from (%d %d %d) (wanted %s %d)" % (
            path, got, x, y, rw, rh, br, bg, bb, op, n)
    elif cmd == "changed":
        other = read_png(argv[3])
        x, y, rw, rh = [int(v) for v in argv[4:8]]
        op, n = argv[8], int(argv[9])
        got = sum(1 for p, q in zip(pixels(img, x, y, rw, rh), pixels(other, x, y, rw, rh))
                  if sum(abs(a - b) for a, b in zip(p, q)) > 30)
        ok = got >= n if op == ">=" else got <= n
        msg = "%s and %s: %d pixels in [%d %d %d %d] differ (wanted %s %d)" % (
            path, argv[3], got, x, y, rw, rh, op, n)
    else:
        print("unknown check " + cmd)
        return 2
    if not ok:
        print("FAIL " + msg)
        return 1
    print("ok " + msg)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
