#!/usr/bin/env python3
"""Draws a contact sheet of a design package's palette images, as `velta
resource` gives them: one row a class, in the order `velta package-info` lists
them; the 16, 24 and 32 pixel bitmaps, then the three PNGs over a checker board
that shows their transparency; everything at twice its size.

    scripts/palette-sheet.py build/apps/velta/velta \\
        build/lib/velta/design/libVeltaSamplesVcl_Design280.so docs/palette-images.png
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SCALE = 2
GAP = 8
CELL = 32 * SCALE + GAP


def resource(velta, package, kind, name, folder):
    out = os.path.join(folder, name)
    subprocess.run([velta, "resource", package, kind, name, "-o", out], check=True)
    with open(out, "rb") as f:
        return f.read()


def read_bitmap(data):
    """A 4- or 8-bit uncompressed bitmap file as rows of (r, g, b, a)."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression, _, _, _, colours = struct.unpack_from("<iiHHIIiiI", data, 18)
    if bits not in (4, 8) or compression != 0:
        raise ValueError("only uncompressed 4- and 8-bit bitmaps")
    colours = colours or 1 << bits
    palette = [struct.unpack_from("BBBB", data, 54 + 4 * i) for i in range(colours)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        line = data[offset + y * stride:offset + (y + 1) * stride]
        row = []
        for x in range(width):
            index = (line[x // 2] >> (0 if x % 2 else 4)) & 15 if bits == 4 else line[x]
            b, g, r, _ = palette[index]
            row.append((r, g, b, 255))
        rows.append(row)
    return rows[::-1] if height > 0 else rows


def read_png(data):
    """An 8-bit true-colour-with-alpha or palette PNG as rows of (r, g, b, a)."""
    at, idat, palette, alpha = 8, b"", [], b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if depth != 8 or colour not in (3, 6):
        raise ValueError("only 8-bit RGBA and palette PNGs")
    bpp = 4 if colour == 6 else 1
    raw = zlib.decompress(idat)
    stride = width * bpp
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if colour == 6:
            rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        else:
            rows.append([palette[i] + ((alpha[i] if i < len(alpha) else 255),) for i in line])
    return rows


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    velta, package, out = sys.argv[1:]
    info = subprocess.run([velta, "package-info", package], check=True, capture_output=True, text=True).stdout
    names = [line.split()[2] for line in info.splitlines() if line.startswith("resource BITMAP ")]
    classes = [n for n in names if n + "16" in names and n + "32" in names]
    width = 6 * CELL + GAP
    sheet = [[(255, 255, 255)] * width for _ in range(len(classes) * CELL + GAP)]
    with tempfile.TemporaryDirectory() as folder:
        for row, name in enumerate(classes):
            cells = [read_bitmap(resource(velta, package, "BITMAP", name + s, folder)) for s in ("16", "", "32")]
            cells += [read_png(resource(velta, package, "RCDATA", name + s + "_PNG", folder))
                      for s in ("16", "", "32")]
            for column, image in enumerate(cells):
                left, top = GAP + column * CELL, GAP + row * CELL
                for y in range(len(image) * SCALE):
                    for x in range(len(image[0]) * SCALE):
                        r, g, b, a = image[y // SCALE][x // SCALE]
                        board = 204 if (x // 8 + y // 8) % 2 else 238
                        mix = lambda v: (v * a + board * (255 - a)) // 255
                        sheet[top + y][left + x] = (mix(r), mix(g), mix(b))
    write_png(out, sheet)
    print(out, ":", len(classes), "classes,", 6 * len(classes), "images")


if __name__ == "__main__":
    main()
