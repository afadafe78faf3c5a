#!/usr/bin/env python3
"""Draws the game's desktop icon: a yellow excavator digging into a heap of earth, on a
rounded square of sky, 256 x 256, antialiased by 4 x 4 supersampling. Standard library only.

    tools/make_icon.py packaging/digsite.png
"""
import math
import struct
import sys
import zlib

SIZE = 256
SS = 4  # samples per pixel along each axis


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by, w):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - w


def polygon(x, y, pts):
    inside = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


EDGE = (24, 44, 78)
EARTH = (126, 82, 44)
EARTH_TOP = (160, 110, 60)
STEEL = (46, 44, 48)
BODY = (250, 170, 20)
GLASS = (150, 200, 230)

# The machine, in icon pixels (y down): tracks, cab, boom from the cab up and over, the stick
# down to the bucket biting the heap.
PIVOT = (96, 150)
ELBOW = (150, 62)
WRIST = (196, 128)
BUCKET = [(182, 124), (214, 120), (222, 150), (200, 168), (186, 150)]


def colour(x, y):
    if rounded_box(x, y, 128, 128, 120, 120, 44) > 0:
        return None
    t = max(0.0, min(1.0, (y - 8) / 200))
    c = (int(92 + 70 * t), int(150 + 50 * t), int(214 + 20 * t))  # the sky, lighter downwards
    if rounded_box(x, y, 128, 128, 120, 120, 44) > -7:
        return EDGE
    # The heap the bucket digs into.
    if (x - 214) ** 2 / 80 ** 2 + (y - 238) ** 2 / 62 ** 2 < 1:
        c = EARTH_TOP if y < 190 else EARTH
    # Ground line.
    if y > 206:
        c = EARTH
    # Tracks and the upper body.
    if rounded_box(x, y, 82, 196, 58, 13, 12) < 0:
        c = STEEL
    for wx in (38, 62, 86, 110, 126):
        if math.hypot(x - wx, y - 196) < 6:
            c = (110, 110, 116)
    if rounded_box(x, y, 84, 164, 50, 20, 6) < 0:
        c = BODY
    if rounded_box(x, y, 58, 134, 24, 22, 6) < 0:
        c = BODY
    if rounded_box(x, y, 60, 130, 15, 13, 3) < 0:
        c = GLASS
    # Boom and stick: a dark outline round the yellow steel.
    for (a, b) in ((PIVOT, ELBOW), (ELBOW, WRIST)):
        if segment(x, y, *a, *b, 14) < 0:
            c = STEEL
    for (a, b) in ((PIVOT, ELBOW), (ELBOW, WRIST)):
        if segment(x, y, *a, *b, 9) < 0:
            c = BODY
    if polygon(x, y, BUCKET):
        c = STEEL
    for (px, py) in (PIVOT, ELBOW, WRIST):
        if math.hypot(x - px, y - py) < 5:
            c = STEEL
    return c


def main(out):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = colour(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (SS * SS)])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
