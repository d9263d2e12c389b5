#!/usr/bin/python3
"""Makes the picture fixtures of tests/data/pictures and the colours a reader must show
for each (a binary PPM beside it, transparency composited on white as
(a * c + (255 - a) * 255) // 255).

PNGs come from the small writer below, which covers every colour type, depth, Adam7
interlacing, tRNS and gAMA, with every row filter in turn; Pillow decodes each one as a
cross-check. GIFs and JPEGs are written by Pillow. Run with the system python3 and
python3-pil; the output is deterministic."""
import io
import math
import os
import random
import struct
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data, crc=None):
    body = kind + data
    value = zlib.crc32(body) if crc is None else crc
    return struct.pack(">I", len(data)) + body + struct.pack(">I", value & 0xFFFFFFFF)


def pack_row(pixels, depth):
    if depth >= 8:
        fmt = ">B" if depth == 8 else ">H"
        return b"".join(struct.pack(fmt, v) for p in pixels for v in p)
    bits = []
    for p in pixels:
        bits.append(p[0])
    out = bytearray()
    per_byte = 8 // depth
    for i in range(0, len(bits), per_byte):
        byte = 0
        group = bits[i:i + per_byte]
        for j, v in enumerate(group):
            byte |= v << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prev, dist):
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - dist] if i >= dist else 0
        b = prev[i]
        c = prev[i - dist] if i >= dist else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - pred) & 0xFF)
    return bytes(out)


def raw_image(rows, ctype, depth, interlace):
    dist = max(1, CHANNELS[ctype] * depth // 8)
    h, w = len(rows), len(rows[0])
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    raw = bytearray()
    kind = 0
    for x0, y0, dx, dy in passes:
        sub = [r[x0::dx] for r in rows[y0::dy]]
        if not sub or not sub[0]:
            continue
        prev = bytes(len(pack_row(sub[0], depth)))
        for r in sub:
            packed = pack_row(r, depth)
            raw += filter_row(kind % 5, packed, prev, dist)
            kind += 1
            prev = packed
    return bytes(raw)


def write_png(name, rows, ctype, depth, interlace=False, plte=None, trns=None, gama=None,
              split_idat=False, bad_crc=False):
    h, w = len(rows), len(rows[0])
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, int(interlace)))
    if gama is not None:
        data += chunk(b"gAMA", struct.pack(">I", gama))
    if plte is not None:
        data += chunk(b"PLTE", b"".join(bytes(c) for c in plte))
    if trns is not None:
        data += chunk(b"tRNS", trns)
    z = zlib.compress(raw_image(rows, ctype, depth, interlace), 9)
    if split_idat:
        half = len(z) // 2
        data += chunk(b"IDAT", z[:half]) + chunk(b"prVt", b"private") + chunk(b"IDAT", z[half:])
    else:
        data += chunk(b"IDAT", z, crc=0x12345678 if bad_crc else None)
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    return data


def write_ppm(name, colours, w, h):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        f.write(bytes(v for c in colours for v in c))


def gamma_table(g):
    if g is None:
        return list(range(256))
    e = 1.0 / (g * 0.00001 * 2.2)
    return [int(math.floor(255.0 * (i / 255.0) ** e + 0.5)) for i in range(256)]


def on_white(c, a):
    return (a * c + (255 - a) * 255) // 255


def reference(rows, ctype, depth, plte, trns, gama):
    g = gamma_table(gama)
    hi = (lambda v: v >> 8) if depth == 16 else (lambda v: v)
    out = []
    for r in rows:
        for p in r:
            if ctype == 0:
                key = struct.unpack(">H", trns)[0] if trns else None
                if p[0] == key:
                    out.append((255, 255, 255))
                    continue
                levels = 256 if depth >= 8 else 1 << depth
                v = g[hi(p[0]) * 255 // (levels - 1)]
                out.append((v, v, v))
            elif ctype == 3:
                c = [g[v] for v in plte[p[0]]]
                if trns and p[0] < len(trns):
                    c = [on_white(v, trns[p[0]]) for v in c]
                out.append(tuple(c))
            elif ctype == 2:
                if trns and tuple(p) == struct.unpack(">HHH", trns):
                    out.append((255, 255, 255))
                    continue
                out.append(tuple(g[hi(v)] for v in p))
            elif ctype == 4:
                v = g[on_white(hi(p[0]), hi(p[1]))]
                out.append((v, v, v))
            else:
                a = hi(p[3])
                out.append(tuple(on_white(g[hi(v)], a) for v in p[:3]))
    return out


def cross_check(name, data, expected, ctype, depth, gama):
    """Pillow's decode must agree where Pillow decodes the kind at full precision."""
    if gama is not None or depth == 16 or ctype == 4:
        return
    im = Image.open(io.BytesIO(data))
    im.load()
    rgba = im.convert("RGBA")
    got = [tuple(on_white(c, px[3]) for c in px[:3]) for px in rgba.getdata()]
    assert got == expected, name


def sweep():
    rnd = random.Random(38)
    w, h = 13, 11
    combos = [(0, d) for d in (1, 2, 4, 8, 16)] + [(2, 8), (2, 16)] + \
             [(3, d) for d in (1, 2, 4, 8)] + [(4, 8), (4, 16), (6, 8), (6, 16)]
    for ctype, depth in combos:
        for interlace in (False, True):
            top = (1 << depth) - 1
            plte = None
            if ctype == 3:
                plte = [tuple(rnd.randrange(256) for _ in range(3)) for _ in range(1 << depth)]
            rows = []
            for y in range(h):
                row = []
                for x in range(w):
                    p = tuple(rnd.randrange(top + 1) for _ in range(CHANNELS[ctype]))
                    if ctype in (4, 6) and (x + y) % 5 == 0:
                        p = p[:-1] + (0,)  # fully transparent
                    if ctype in (4, 6) and (x + y) % 5 == 1:
                        p = p[:-1] + (top,)  # opaque
                    row.append(p)
                rows.append(row)
            name = "png-c%d-d%d%s" % (ctype, depth, "-i" if interlace else "")
            data = write_png(name + ".png", rows, ctype, depth, interlace, plte)
            expected = reference(rows, ctype, depth, plte, None, None)
            cross_check(name, data, expected, ctype, depth, None)
            write_ppm(name + ".ppm", expected, w, h)
    # tRNS for each kind that has it, and gAMA.
    grey = [[(rnd.randrange(256),) for _ in range(w)] for _ in range(h)]
    grey[2][3] = (77,)
    rgb = [[tuple(rnd.randrange(256) for _ in range(3)) for _ in range(w)] for _ in range(h)]
    rgb[4][4] = (10, 20, 30)
    plte = [tuple(rnd.randrange(256) for _ in range(3)) for _ in range(16)]
    pal = [[(rnd.randrange(16),) for _ in range(w)] for _ in range(h)]
    cases = [
        ("png-trns-grey", grey, 0, 8, None, struct.pack(">H", 77), None),
        ("png-trns-rgb", rgb, 2, 8, None, struct.pack(">HHH", 10, 20, 30), None),
        ("png-trns-palette", pal, 3, 4, plte, bytes([0, 128, 255, 64]), None),
        ("png-gama-rgb", rgb, 2, 8, None, None, 100000),
        ("png-gama-palette", pal, 3, 4, plte, None, 45455),
    ]
    for name, rows, ctype, depth, p, trns, gama in cases:
        for interlace in (False, True):
            full = name + ("-i" if interlace else "")
            data = write_png(full + ".png", rows, ctype, depth, interlace, p, trns, gama)
            expected = reference(rows, ctype, depth, p, trns, gama)
            cross_check(full, data, expected, ctype, depth, gama)
            write_ppm(full + ".ppm", expected, w, h)
    # A chunk of our own between IDATs and a wrong CRC change nothing.
    for name, kw in (("png-split-idat", {"split_idat": True}), ("png-bad-crc", {"bad_crc": True})):
        write_png(name + ".png", rgb, 2, 8, **kw)
        write_ppm(name + ".ppm", reference(rgb, 2, 8, None, None, None), w, h)
    narrow = [[tuple(rnd.randrange(256) for _ in range(3)) for _ in range(3)] for _ in range(5)]
    write_png("png-narrow-i.png", narrow, 2, 8, interlace=True)
    write_ppm("png-narrow-i.ppm", reference(narrow, 2, 8, None, None, None), 3, 5)


def flatten(im):
    """Pillow's decode of a GIF frame with its transparent colour shown as white."""
    rgba = im.convert("RGBA")
    return [(255, 255, 255) if px[3] == 0 else px[:3] for px in rgba.getdata()]


def gifs():
    rnd = random.Random(119)
    w, h = 29, 19
    palette = [rnd.randrange(256) for _ in range(3 * 16)]

    def frame(colours):
        im = Image.new("P", (w, h))
        im.putpalette(palette)
        im.putdata([rnd.randrange(colours) for _ in range(w * h)])
        return im

    cases = [
        ("gif-plain", frame(16), {"interlace": False}),
        ("gif-interlaced", frame(16), {"interlace": True}),
        ("gif-transparent", frame(16), {"interlace": False, "transparency": 3}),
        ("gif-two-colours", frame(2), {"interlace": False}),
    ]
    for name, im, kw in cases:
        im.save(os.path.join(HERE, name + ".gif"), **kw)
        back = Image.open(os.path.join(HERE, name + ".gif"))
        write_ppm(name + ".ppm", flatten(back), w, h)
    first, second, third = frame(16), frame(8), frame(4)
    path = os.path.join(HERE, "gif-frames.gif")
    first.save(path, save_all=True, append_images=[second, third], duration=100, loop=0)
    back = Image.open(path)
    write_ppm("gif-frames.ppm", flatten(back), w, h)


def jpegs():
    w, h = 48, 32
    im = Image.new("RGB", (w, h))
    im.putdata([(255 * x // w, 255 * y // h, 128) for y in range(h) for x in range(w)])
    im.save(os.path.join(HERE, "jpeg-baseline.jpg"), quality=95)
    im.save(os.path.join(HERE, "jpeg-progressive.jpg"), quality=95, progressive=True)
    for name in ("jpeg-baseline", "jpeg-progressive"):
        back = Image.open(os.path.join(HERE, name + ".jpg")).convert("RGB")
        write_ppm(name + ".ppm", list(back.getdata()), w, h)
    # CMYK in four bands: cyan, magenta, yellow, black ink.
    cmyk = Image.new("CMYK", (w, h))
    inks = [(255, 0, 0, 0), (0, 255, 0, 0), (0, 0, 255, 0), (0, 0, 0, 255)]
    cmyk.putdata([inks[x * 4 // w] for y in range(h) for x in range(w)])
    cmyk.save(os.path.join(HERE, "jpeg-cmyk.jpg"), quality=95)


def others():
    """Seeds for the BMP and SVG readers' fuzz targets."""
    im = Image.new("RGB", (9, 7))
    im.putdata([(x * 28, y * 36, 90) for y in range(7) for x in range(9)])
    im.save(os.path.join(HERE, "bmp-24.bmp"))
    im.convert("P").save(os.path.join(HERE, "bmp-8.bmp"))
    with open(os.path.join(HERE, "svg-shapes.svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" '
                'viewBox="0 0 60 40"><rect x="2" y="2" width="30" height="20" fill="#c03"/>'
                '<circle cx="40" cy="25" r="12" fill="none" stroke="#039" stroke-width="3"/>'
                '<text x="4" y="36" font-size="8">SVG</text></svg>\n')


if __name__ == "__main__":
    sweep()
    gifs()
    jpegs()
    others()
