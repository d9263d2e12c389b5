#!/usr/bin/python3
"""Makes the metafile fixtures of tests/data/pictures: each drawing as an EMF and as a WMF
(mf-NAME.emf, mf-NAME.wmf) with the same shapes in the same places, and a reference
rendering of the WMF (mf-NAME.png) drawn by wmf2svg (libwmf-bin) and rsvg-convert
(librsvg2-bin). The EMF is compared with its WMF twin's reference, as Debian has no EMF
converter. The EMF pictures of the shared corpus (emf-*.emf, copied out of their DOCX
packages) get references drawn by Inkscape's EMF import (emf-*.png, at their natural
size); Inkscape is needed only to remake those. Run with the system python3 and
python3-pil; the metafiles are deterministic."""
import os
import re
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 160, 120


def rgb(r, g, b):
    return r | g << 8 | b << 16


def dib(width, height, colour_at):
    """A bottom-up 24-bit DIB: header and pixel rows."""
    row = (width * 3 + 3) // 4 * 4
    pixels = b""
    for y in reversed(range(height)):
        line = b"".join(bytes((c & 255, c >> 8 & 255, c >> 16 & 255))
                        for c in (colour_at(x, y) for x in range(width)))
        pixels += line + b"\0" * (row - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header, pixels


def checker(x, y):
    return 0xFF8000 if (x + y) % 2 else 0x0080FF  # 0xRRGGBB


class Emf:
    def __init__(self):
        self.records = []
        self.handles = 1

    def rec(self, kind, data):
        self.records.append(struct.pack("<II", kind, 8 + len(data)) + data)

    def pen(self, width, colour, style=0):
        self.rec(38, struct.pack("<IIiiI", self.handles, style, width, 0, colour))
        return self.select_new()

    def brush(self, colour, style=0, hatch=0):
        self.rec(39, struct.pack("<IIII", self.handles, style, colour, hatch))
        return self.select_new()

    def select_new(self):
        self.rec(37, struct.pack("<I", self.handles))
        self.handles += 1

    def box(self, kind, l, t, r, b):
        self.rec(kind, struct.pack("<iiii", l, t, r, b))

    def poly16(self, kind, points):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        data = struct.pack("<iiiiI", min(xs), min(ys), max(xs), max(ys), len(points))
        self.rec(kind, data + b"".join(struct.pack("<hh", *p) for p in points))

    def arc(self, kind, box, start, end):
        self.rec(kind, struct.pack("<iiiiiiii", *box, *start, *end))

    def stretch(self, x, y, w, h, bw, bh):
        header, pixels = dib(bw, bh, checker)
        fixed = struct.pack("<iiiiiiiiiiIIIIIIii", 0, 0, 0, 0, x, y, 0, 0, bw, bh, 80,
                            len(header), 80 + len(header), len(pixels), 0, 0x00CC0020, w, h)
        self.rec(81, fixed[:] + header + pixels)

    def map_window(self, wext, hext):
        self.rec(17, struct.pack("<I", 8))  # anisotropic
        self.rec(9, struct.pack("<ii", wext, hext))
        self.rec(11, struct.pack("<ii", WIDTH, HEIGHT))

    def bytes(self):
        body = b"".join(self.records) + struct.pack("<IIIII", 14, 20, 0, 16, 20)
        frame = (0, 0, round(WIDTH * 2540 / 96), round(HEIGHT * 2540 / 96))
        size = 88 + len(body)
        header = struct.pack("<II", 1, 88) + struct.pack("<iiii", 0, 0, WIDTH - 1, HEIGHT - 1)
        header += struct.pack("<iiii", *frame)
        header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, size, len(self.records) + 2,
                              self.handles, 0, 0, 0, 0, 1920, 1440, 508, 381)
        return header + body


class Wmf:
    def __init__(self, wext, hext):
        self.records = []
        self.objects = 0
        self.rec(0x020B, struct.pack("<hh", 0, 0))
        self.rec(0x020C, struct.pack("<hh", hext, wext))

    def rec(self, function, data):
        if len(data) % 2:
            data += b"\0"
        self.records.append(struct.pack("<IH", 3 + len(data) // 2, function) + data)

    def select_new(self):
        self.rec(0x012D, struct.pack("<H", self.objects))
        self.objects += 1

    def pen(self, width, colour, style=0):
        self.rec(0x02FA, struct.pack("<HhhI", style, width, 0, colour))
        self.select_new()

    def brush(self, colour, style=0, hatch=0):
        self.rec(0x02FC, struct.pack("<HIH", style, colour, hatch))
        self.select_new()

    def box(self, kind, l, t, r, b):
        function = {43: 0x041B, 42: 0x0418}[kind]
        self.rec(function, struct.pack("<hhhh", b, r, t, l))

    def poly16(self, kind, points):
        function = {86: 0x0324, 87: 0x0325}[kind]
        self.rec(function, struct.pack("<h", len(points)) +
                 b"".join(struct.pack("<hh", *p) for p in points))

    def arc(self, kind, box, start, end):
        function = {45: 0x0817, 46: 0x0830, 47: 0x081A}[kind]
        l, t, r, b = box
        self.rec(function, struct.pack("<hhhhhhhh", end[1], end[0], start[1], start[0], b, r, t, l))

    def stretch(self, x, y, w, h, bw, bh):
        header, pixels = dib(bw, bh, checker)
        self.rec(0x0F43, struct.pack("<IHhhhhhhhh", 0x00CC0020, 0, bh, bw, 0, 0, h, w, y, x) +
                 header + pixels)

    def bytes(self):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        largest = max(len(r) for r in self.records) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, self.objects, largest, 0)
        placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, WIDTH, HEIGHT, 96, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body


def shapes(mf, k):
    """Pens, brushes, rectangles, ellipses, polygons, polylines and a stretched bitmap on
    a white ground that fills the frame (wmf2svg scales what is drawn to the frame); k
    scales the logical units. wmf2svg draws arcs, chords and pies wrongly, so they are
    tested on their own."""
    mf.pen(0, rgb(255, 255, 255), 5)
    mf.brush(rgb(255, 255, 255))
    mf.box(43, 0, 0, WIDTH * k, HEIGHT * k)
    mf.pen(2 * k, rgb(0, 0, 0))
    mf.brush(rgb(220, 30, 30))
    mf.box(43, 10 * k, 10 * k, 70 * k, 50 * k)
    mf.brush(rgb(30, 30, 220))
    mf.box(42, 90 * k, 10 * k, 150 * k, 60 * k)
    mf.pen(4 * k, rgb(0, 150, 0))
    mf.brush(rgb(250, 220, 0))
    mf.poly16(86, [(10 * k, 110 * k), (40 * k, 70 * k), (70 * k, 110 * k)])
    mf.poly16(87, [(80 * k, 70 * k), (100 * k, 110 * k), (120 * k, 70 * k)])
    mf.stretch(125 * k, 102 * k, 30 * k, 16 * k, 6, 4)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def reference(name):
    wmf = os.path.join(HERE, name + ".wmf")
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "out.svg")
        subprocess.run(["wmf2svg", "--inline", "-o", svg, wmf], check=True)
        # wmf2svg leaves the xlink namespace of its inline images undeclared.
        with open(svg, encoding="latin-1") as f:
            text = f.read()
        if "xmlns:xlink" not in text:
            text = text.replace("<svg ", '<svg xmlns:xlink="http://www.w3.org/1999/xlink" ', 1)
        # Two more of its slips: polylines without "fill:none" (SVG fills them black) and
        # images both sized and transformed (scaled twice).
        text = re.sub(r'(<polyline[^>]*style=")', r'\1fill:none; ', text)
        text = re.sub(r'(<image[^>]*?)\s*transform="[^"]*"', r'\1', text)
        with open(svg, "w", encoding="latin-1") as f:
            f.write(text)
        subprocess.run(["rsvg-convert", "-b", "white", "-w", str(WIDTH), "-h", str(HEIGHT), "-o",
                        os.path.join(HERE, name + ".png"), svg], check=True)


def corpus_references():
    from PIL import Image
    for name in sorted(os.listdir(HERE)):
        if not (name.startswith("emf-") and name.endswith(".emf")):
            continue
        png = os.path.join(HERE, name[:-4] + ".png")
        with tempfile.TemporaryDirectory() as tmp:
            drawn = os.path.join(tmp, "out.png")
            subprocess.run(["inkscape", "--export-type=png", "--export-background=white",
                            "--export-background-opacity=1", "--export-filename=" + drawn,
                            os.path.join(HERE, name)], check=True, stderr=subprocess.DEVNULL)
            Image.open(drawn).convert("RGB").save(png, optimize=True)


def main():
    for name, k, mapped in (("mf-shapes", 1, False), ("mf-shapes-scaled", 10, True)):
        emf = Emf()
        if mapped:
            emf.map_window(WIDTH * k, HEIGHT * k)
        shapes(emf, k)
        write(name + ".emf", emf.bytes())
        wmf = Wmf(WIDTH * k, HEIGHT * k)
        shapes(wmf, k)
        write(name + ".wmf", wmf.bytes())
        reference(name)
    corpus_references()


if __name__ == "__main__":
    main()
