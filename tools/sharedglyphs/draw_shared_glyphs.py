#!/usr/bin/python3
"""Draws the program's shared glyph strip, resources/SHAREDGLYPHS.png.

Layout: glyphs 0-25 are 16 x 16 pixels at x = 16 * i, glyphs 26-36 are 21 x 16 at
x = 21 * i - 130; pixels in the key colour (red 0x80, green 0x80, blue 0) are transparent.
Every glyph keeps its top-left pixel in the key colour, because the hyper box takes that
pixel as the colour to leave out.

Glyph roles:
  0-4   no user draws them; a neutral dot
  5-9   sound event rows: custom sound, custom sound (event disabled), scheme sound,
        scheme sound (event disabled), disabled event without a sound
  10-12 status icons: safe copy created, restored from a safe copy, encrypted
  13    the spelling mark of language lists
  14-20 report icons: spell checker available, remove, edit, delete, include into the
        style, expand, collapse
  21    no user draws it; a neutral dot
  22-24 colour mode, notifications, notifications with one unread
  25    no user draws it; a neutral dot
  26-30 spell-check states: off, not started, complete, words without a language,
        possible misspellings
  31-36 the six steps of the checking animation

Plain python3, no imaging library: the PNG is written with zlib and struct.
Usage: draw_shared_glyphs.py [STRIP.png] [--preview PREVIEW.png]"""
import argparse
import math
import os
import struct
import zlib

KEY = (0x80, 0x80, 0x00)
INK = (0x40, 0x40, 0x40)
GREY = (0x90, 0x90, 0x90)
LIGHT = (0xD0, 0xD0, 0xD0)
PAPER = (0xFF, 0xFF, 0xFF)
BLUE = (0x20, 0x60, 0xC0)
GREEN = (0x20, 0x98, 0x38)
RED = (0xD0, 0x20, 0x20)
ORANGE = (0xE0, 0x80, 0x00)
GOLD = (0xE0, 0xB0, 0x30)

NARROW_GLYPHS = 26
NARROW_WIDTH = 16
WIDE_WIDTH = 21
WIDE_OFFSET = 130
HEIGHT = 16
GLYPH_COUNT = 37


class Glyph:
    def __init__(self, width):
        self.width = width
        self.pixels = [[KEY] * width for _ in range(HEIGHT)]

    def dot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < HEIGHT:
            self.pixels[y][x] = color

    def line(self, x0, y0, x1, y1, color):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for s in range(steps + 1):
            t = s / steps if steps else 0
            self.dot(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), color)

    def fill(self, x0, y0, x1, y1, color):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, color)

    def frame(self, x0, y0, x1, y1, color):
        self.line(x0, y0, x1, y0, color)
        self.line(x0, y1, x1, y1, color)
        self.line(x0, y0, x0, y1, color)
        self.line(x1, y0, x1, y1, color)

    def disc(self, cx, cy, r, color):
        for y in range(HEIGHT):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, color)

    def ring(self, cx, cy, r, color, keep=lambda x, y: True):
        for y in range(HEIGHT):
            for x in range(self.width):
                if abs(math.hypot(x - cx, y - cy) - r) < 0.5 and keep(x, y):
                    self.dot(x, y, color)

    def outline(self, color):
        """Darkens the edge of every drawn shape: pixels that touch the key colour."""
        edge = [(x, y) for y in range(HEIGHT) for x in range(self.width)
                if self.pixels[y][x] != KEY and self.touches_key(x, y)]
        for x, y in edge:
            self.pixels[y][x] = color

    def touches_key(self, x, y):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if not (0 <= nx < self.width and 0 <= ny < HEIGHT) or self.pixels[ny][nx] == KEY:
                return True
        return False


# Marks shared by several glyphs, each drawn at an offset.

def check(g, x, y, color):
    """A tick 8 wide and 6 high, two pixels thick."""
    for d in (0, 1):
        g.line(x, y + 3 + d, x + 2, y + 5 + d, color)
        g.line(x + 2, y + 5 + d, x + 7, y + d, color)


def cross(g, x, y, size, color):
    for d in (0, 1):
        g.line(x + d, y, x + size - 1, y + size - 1 - d, color)
        g.line(x + size - 1 - d, y, x, y + size - 1 - d, color)


def question(g, x, y, color):
    shape = [".XXX.", "XX.XX", "...XX", "..XX.", "..X..", "..X..", ".....", "..X.."]
    for py, row in enumerate(shape):
        for px, c in enumerate(row):
            if c == "X":
                g.dot(x + px, y + py, color)


def neutral(g):
    g.disc((g.width - 1) / 2, 7.5, 2, GREY)


def speaker(g, color):
    g.fill(1, 6, 3, 9, color)
    for x in range(4, 8):
        g.line(x, 6 - (x - 4), x, 9 + (x - 4), color)


def note(g, color):
    g.disc(10.5, 11.5, 1.6, color)
    g.line(12, 3, 12, 11, color)
    g.line(12, 3, 14, 5, color)
    g.line(12, 4, 14, 6, color)


def waves(g, color):
    g.ring(7, 7.5, 4, color, lambda x, y: x >= 10 and 5 <= y <= 10)
    g.ring(7, 7.5, 7, color, lambda x, y: x >= 12 and 3 <= y <= 12)


def page(g, x0, color, lines):
    g.fill(x0, 1, x0 + 9, 14, PAPER)
    g.frame(x0, 1, x0 + 9, 14, color)
    for y in range(4, 13, 2):
        g.line(x0 + 2, y, x0 + 7, y, lines)


def cycle_arrow(g, cx, cy, r, color):
    """A circle open at its top right, its head at the top pointing right."""
    g.ring(cx, cy, r, color, lambda x, y: not (x > cx and y < cy))
    g.ring(cx, cy, r - 1, color, lambda x, y: not (x > cx and y < cy))
    for d in range(3):
        g.line(cx + d, cy - r - 2 + d, cx + d, cy - r + 1 - d, color)


def bell(g):
    rows = {2: (7, 8), 3: (6, 9), 4: (5, 10), 5: (5, 10), 6: (4, 11), 7: (4, 11), 8: (4, 11),
            9: (4, 11), 10: (3, 12), 11: (2, 13)}
    for y, (x0, x1) in rows.items():
        g.line(x0, y, x1, y, GOLD)
    g.outline(INK)
    g.fill(7, 12, 8, 13, INK)


def box(g, color):
    g.fill(3, 3, 11, 11, PAPER)
    g.frame(3, 3, 11, 11, color)
    g.line(5, 7, 9, 7, INK)


# The glyphs by number.

def sound(custom, enabled):
    def draw(g):
        color = INK if enabled else GREY
        speaker(g, color)
        if custom:
            note(g, BLUE if enabled else GREY)
        else:
            waves(g, BLUE if enabled else GREY)
    return draw


def no_sound(g):
    speaker(g, GREY)
    cross(g, 10, 5, 5, RED)


def safe_copy(g):
    page(g, 1, INK, GREY)
    check(g, 7, 8, GREEN)


def restored(g):
    page(g, 0, INK, GREY)
    g.disc(11, 10, 4.6, PAPER)
    cycle_arrow(g, 11, 10, 4, BLUE)


def encrypted(g):
    g.ring(7.5, 6, 3.5, INK, lambda x, y: y <= 7)
    g.ring(7.5, 6, 2.5, INK, lambda x, y: y <= 7)
    g.fill(3, 7, 12, 14, GOLD)
    g.outline(INK)
    g.fill(7, 9, 8, 11, INK)


def spelling(g):
    check(g, 4, 1, GREEN)
    for x in range(1, 15):
        g.dot(x, 12 + (x // 2) % 2, RED)


def checker_available(g):
    g.fill(3, 1, 12, 12, BLUE)
    g.line(4, 13, 12, 13, PAPER)
    g.outline(INK)
    g.line(3, 13, 3, 14, INK)
    g.line(4, 14, 12, 14, INK)
    g.line(12, 13, 12, 14, INK)
    check(g, 4, 3, PAPER)


def remove(g):
    cross(g, 3, 3, 10, RED)


def edit(g):
    for d in (-1, 0, 1):
        g.line(5 + d, 12, 13 + d, 4, ORANGE)
        g.line(5, 12 + d, 13, 4 + d, ORANGE)
    g.fill(12, 2, 14, 4, RED)
    g.outline(INK)
    g.line(2, 14, 4, 12, INK)
    g.dot(3, 14, INK)
    g.dot(2, 13, INK)


def delete(g):
    g.line(6, 1, 9, 1, INK)
    g.line(2, 3, 13, 3, INK)
    g.line(5, 2, 10, 2, INK)
    g.fill(4, 4, 11, 14, LIGHT)
    g.frame(4, 4, 11, 14, INK)
    for x in (6, 9):
        g.line(x, 6, x, 12, GREY)


def include(g):
    g.line(2, 9, 2, 14, INK)
    g.line(2, 14, 13, 14, INK)
    g.line(13, 9, 13, 14, INK)
    g.fill(7, 1, 8, 7, GREEN)
    for y, half in ((7, 3), (8, 2), (9, 1), (10, 0)):
        g.line(7 - half, y, 8 + half, y, GREEN)


def expand(g):
    box(g, GREY)
    g.line(7, 5, 7, 9, INK)


def collapse(g):
    box(g, GREY)


def color_mode(g):
    g.disc(7.5, 7.5, 6, PAPER)
    for y in range(HEIGHT):
        for x in range(8):
            if g.pixels[y][x] == PAPER:
                g.pixels[y][x] = INK
    g.outline(INK)


def notifications(g):
    bell(g)


def unread(g):
    bell(g)
    g.disc(12, 3, 2.3, RED)


def spell_state(indicator):
    def draw(g):
        page(g, 1, GREY if indicator is None else INK, LIGHT)
        if indicator is not None:
            indicator(g)
        else:
            g.ring(16, 10, 3.5, GREY)
            g.line(14, 12, 18, 8, GREY)
    return draw


def not_started(g):
    for x in (13, 16, 19):
        g.fill(x, 12, x + 1, 13, GREY)


def complete(g):
    check(g, 12, 6, GREEN)


def no_language(g):
    question(g, 14, 5, ORANGE)


def misspellings(g):
    cross(g, 13, 6, 7, RED)


def busy(step):
    def draw(g):
        for k in range(6):
            angle = math.radians(60 * k - 90)
            x = round(15.5 + 3.5 * math.cos(angle))
            y = round(8.5 + 3.5 * math.sin(angle))
            g.fill(x, y, x + 1, y + 1, BLUE if k == step else LIGHT)
    return draw


GLYPHS = ([neutral] * 5 +
          [sound(True, True), sound(True, False), sound(False, True), sound(False, False),
           no_sound, safe_copy, restored, encrypted, spelling, checker_available, remove,
           edit, delete, include, expand, collapse, neutral, color_mode, notifications,
           unread, neutral] +
          [spell_state(s) for s in (None, not_started, complete, no_language,
                                    misspellings)] +
          [spell_state(busy(step)) for step in range(6)])
assert len(GLYPHS) == GLYPH_COUNT


def glyph_x(index):
    return NARROW_WIDTH * index if index < NARROW_GLYPHS else WIDE_WIDTH * index - WIDE_OFFSET


def glyph_width(index):
    return NARROW_WIDTH if index < NARROW_GLYPHS else WIDE_WIDTH


def draw_strip():
    width = glyph_x(GLYPH_COUNT - 1) + glyph_width(GLYPH_COUNT - 1)
    rows = [[KEY] * width for _ in range(HEIGHT)]
    for index, draw in enumerate(GLYPHS):
        g = Glyph(glyph_width(index))
        draw(g)
        assert g.pixels[0][0] == KEY, index
        for y in range(HEIGHT):
            rows[y][glyph_x(index):glyph_x(index) + g.width] = g.pixels[y]
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def preview(rows, scale=8, per_line=10):
    """The glyphs enlarged on white, each numbered under its cell."""
    cell_w, cell_h = (WIDE_WIDTH + 2) * scale, (HEIGHT + 2) * scale + 12
    lines = (GLYPH_COUNT + per_line - 1) // per_line
    out = [[PAPER] * (cell_w * per_line) for _ in range(cell_h * lines)]
    for index in range(GLYPH_COUNT):
        left = (index % per_line) * cell_w + scale
        top = (index // per_line) * cell_h + scale
        for y in range(HEIGHT * scale):
            for x in range(glyph_width(index) * scale):
                out[top + y][left + x] = rows[y // scale][glyph_x(index) + x // scale]
        for n, digit in enumerate(str(index)):
            for bit, on in enumerate(DIGITS[int(digit)]):
                if on == "1":
                    for dy in (0, 1):
                        for dx in (0, 1):
                            out[top + HEIGHT * scale + 2 + (bit // 3) * 2 + dy][
                                left + n * 8 + (bit % 3) * 2 + dx] = INK
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the shared glyph strip.")
    parser.add_argument("strip", nargs="?",
                        default=os.path.join(here, "..", "..", "resources", "SHAREDGLYPHS.png"))
    parser.add_argument("--preview", help="also write the glyphs enlarged and numbered here")
    args = parser.parse_args()
    rows = draw_strip()
    write_png(args.strip, rows)
    if args.preview:
        write_png(args.preview, preview(rows))


if __name__ == "__main__":
    main()
