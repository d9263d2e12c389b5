#!/usr/bin/env python3
"""Writes the toolbar pictures that no icon theme has, in the theme's style: 22-pixel
outlines in the text colour (which the dark scheme swaps), accents in the highlight
colour, and the small signs (add, remove, previous, next, ...) that related commands
draw over a shared base picture. Run it after changing a picture; the SVGs it writes are
kept in resources/toolbarimages."""
import os
import sys

TEXT = '#232629'
HIGHLIGHT = '#3daee9'
POSITIVE = '#27ae60'
NEGATIVE = '#da4453'
NEUTRAL = '#f67400'

STYLE = ('<defs><style type="text/css" id="current-color-scheme">'
         '.ColorScheme-Text{color:%s;}.ColorScheme-Highlight{color:%s;}</style></defs>'
         % (TEXT, HIGHLIGHT))


def svg(size, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s%s</svg>\n' % (size, size, size, size, STYLE, body))


def fill(d, cls='Text', extra=''):
    return ('<path class="ColorScheme-%s" style="fill:currentColor;stroke:none" d="%s"%s/>'
            % (cls, d, extra))


def stroke(d, cls='Text', width=1, extra=''):
    return ('<path class="ColorScheme-%s" style="fill:none;stroke:currentColor;'
            'stroke-width:%s" d="%s"%s/>' % (cls, width, d, extra))


def rect(x, y, w, h, cls='Text'):
    return fill('M %s %s h %s v %s h %s z' % (x, y, w, h, -w), cls)


def lines(x1, x2, ys, cls='Text'):
    return ''.join(rect(x1, y, x2 - x1, 1, cls) for y in ys)


def hline_pattern(y, pattern, cls='Highlight', x1=3, x2=19):
    """Dashes along y: pattern is a list of (length, gap)."""
    out, x, i = [], x1, 0
    while x < x2:
        length, gap = pattern[i % len(pattern)]
        out.append(rect(x, y, min(length, x2 - x), 1, cls))
        x += length + gap
        i += 1
    return ''.join(out)


def wave(y, width=1, cls='Highlight'):
    return stroke('M 3 %s q 1 -1.5 2 0 t 2 0 t 2 0 t 2 0 t 2 0 t 2 0 t 2 0 t 2 0' % y, cls, width)


U_GLYPH = ('M 6 3 L 6 10 C 6 12.77 8.23 15 11 15 C 13.77 15 16 12.77 16 10 L 16 3 L 14 3 '
           'L 14 11 C 14 12.108 13.108 13 12 13 C 10.892 13 10 12.108 10 11 L 10 3 L 6 3 z')
S_GLYPH = ('M 11.367188 3 C 8.1558629 2.9704971 4.2894531 5.1569693 6.4394531 10.082031 L 14 '
           '10.082031 C 1.999998 7.0820318 12.000924 0.08203135 14.041016 8.0820312 L 15 '
           '8.0820312 L 15 5.3339844 C 14.984965 3.8339844 13.29398 3.0177018 11.367188 3 z '
           'M 12 12.998047 C 17.286623 18.241347 9.3666873 19.922747 7 13.998047 L 6 '
           '13.998047 L 6 16.998047 C 6.1910979 19.513847 18 20.998047 16 12.998047 L 12 '
           '12.998047 z')
A_GLYPH = ('M 4.828125 7 L 0.65429688 19 L 1.6621094 19 L 3.1582031 15 L 8.3652344 15 '
           'L 9.8554688 19 L 11 19 L 6.7695312 7 L 4.828125 7 z M 5.7675781 8.0292969 '
           'L 7.9921875 14 L 3.5332031 14 L 5.7675781 8.0292969 z')


def a_glyph(transform, cls='Text', opacity=1):
    return ('<g transform="%s" opacity="%s">%s</g>' % (transform, opacity, fill(A_GLYPH, cls)))


def underline(extra):
    return svg(22, fill(U_GLYPH) + extra)


def window(x, y, w, h):
    return stroke('M %s %s h %s v %s h %s z' % (x + .5, y + .5, w - 1, h - 1, 1 - w)) + \
        rect(x, y, w, 2, 'Highlight')


def grid_table(x, y, w, h, rows, cols):
    out = stroke('M %s %s h %s v %s h %s z' % (x + .5, y + .5, w - 1, h - 1, 1 - w))
    for r in range(1, rows):
        out += rect(x, y + r * h // rows, w, 1)
    for c in range(1, cols):
        out += rect(x + c * w // cols, y, 1, h)
    return out


def ruler_ticks(horizontal):
    out = ''
    for i, p in enumerate(range(4, 19, 2)):
        length = 4 if i % 2 == 0 else 2
        out += rect(p, 7, 1, length) if horizontal else rect(7, p, length, 1)
    frame = 'M 2.5 6.5 h 17 v 9 h -17 z' if horizontal else 'M 6.5 2.5 h 9 v 17 h -9 z'
    return stroke(frame) + out


def arrow_v(x, y1, y2, cls='Highlight'):
    """A double-headed vertical arrow from y1 to y2 centred on x."""
    return fill('M %s %s l 2 2.5 h -1.5 v %s h 1.5 l -2 2.5 l -2 -2.5 h 1.5 v %s h -1.5 z'
                % (x, y1, y2 - y1 - 5, -(y2 - y1 - 5)), cls)


def arrow_down(x, y1, y2, cls='Highlight'):
    return fill('M %s %s h 1 v %s h 1.5 l -2 2.5 l -2 -2.5 h 1.5 z' % (x - .5, y1, y2 - y1 - 2.5),
                cls)


PICTURES = {
    'Hyphenation.svg': svg(22, lines(3, 15, [5]) + rect(16, 5, 3, 1.5, 'Highlight') +
                           lines(3, 19, [10]) + lines(3, 12, [15])),
    'Pilcrow.svg': svg(22, fill('M 10 4 A 4 4 0 0 0 10 12 L 11 12 L 11 4 Z') +
                       rect(10, 4, 7, 1.5) + rect(11, 4, 1.5, 15) + rect(14.5, 4, 1.5, 15)),
    'DropCap.svg': svg(22, fill('M 6.5 3 L 3 12 L 4.6 12 L 5.4 10 L 7.6 10 L 8.4 12 L 10 12 '
                                'L 6.5 3 z M 6.5 5.8 L 7.2 8.6 L 5.8 8.6 z', 'Highlight') +
                       lines(12, 19, [4, 7, 10]) + lines(3, 19, [14, 17])),
    'HorizontalRuler.svg': svg(22, ruler_ticks(True)),
    'VerticalRuler.svg': svg(22, ruler_ticks(False)),
    'PageMargins.svg': svg(22, stroke('M 4.5 2.5 h 13 v 17 h -13 z') +
                           stroke('M 7.5 5.5 h 7 v 11 h -7 z', 'Highlight', 1,
                                  ' stroke-dasharray="1 1"')),
    'HeaderFooter.svg': svg(22, stroke('M 4.5 2.5 h 13 v 17 h -13 z') +
                            rect(6, 4, 10, 2, 'Highlight') + lines(6, 16, [9, 11, 13]) +
                            rect(6, 16, 10, 2, 'Highlight')),
    'HangingIndent.svg': svg(22, lines(3, 19, [4]) + lines(8, 19, [8, 12, 16]) +
                             fill('M 3 10 l 3 2 l -3 2 z', 'Highlight')),
    'FirstLineIndent.svg': svg(22, fill('M 3 3 l 3 2 l -3 2 z', 'Highlight') +
                               lines(8, 19, [4]) + lines(3, 19, [8, 12, 16])),
    'LineSpacingOneAndHalf.svg': svg(22, arrow_v(4.5, 3, 19) + lines(8, 19, [4, 10, 16])),
    'ParagraphSpacing.svg': svg(22, lines(3, 19, [2, 5]) + arrow_v(11, 7.5, 14.5) +
                                lines(3, 19, [17, 20])),
    'SpaceBefore.svg': svg(22, arrow_down(11, 2, 8) + lines(3, 19, [10, 13, 16, 19])),
    'SpaceAfter.svg': svg(22, lines(3, 19, [2, 5, 8, 11]) + arrow_down(11, 13, 19)),
    'Tabs.svg': svg(22, fill('M 3 8 h 9 v -2 l 3 2.5 l -3 2.5 v -2 h -9 z', 'Highlight') +
                    rect(16, 4, 1.5, 9, 'Highlight') + rect(3, 16, 16, 1) +
                    ''.join(rect(x, 17, 1, 2) for x in (3, 7, 11, 15, 18))),
    'OutlineList.svg': svg(22, rect(3, 3, 2, 2, 'Highlight') + lines(7, 19, [3.5]) +
                           rect(7, 8, 2, 2, 'Highlight') + lines(11, 19, [8.5]) +
                           rect(11, 13, 2, 2, 'Highlight') + lines(15, 19, [13.5]) +
                           rect(3, 18, 2, 2, 'Highlight') + lines(7, 19, [18.5])),
    'WordUnderline.svg': underline(hline_pattern(18, [(5, 2), (3, 2), (4, 2)])),
    'DoubleUnderline.svg': underline(lines(3, 19, [17, 19], 'Highlight')),
    'DottedUnderline.svg': underline(hline_pattern(18, [(1, 1)])),
    'DashUnderline.svg': underline(hline_pattern(18, [(3, 2)])),
    'DashDotUnderline.svg': underline(hline_pattern(18, [(4, 1), (1, 1)])),
    'WaveUnderline.svg': underline(wave(18.5)),
    'LongDashUnderline.svg': underline(hline_pattern(18, [(7, 2)])),
    'DoubleWaveUnderline.svg': underline(wave(17.5) + wave(20)),
    'HeavyWaveUnderline.svg': underline(wave(18.5, 2)),
    'DoubleStrikeout.svg': svg(22, fill(S_GLYPH) + lines(3, 19, [9.5, 12], 'Highlight')),
    'SmallCaps.svg': svg(22, a_glyph('translate(0,-3) scale(1.1)') +
                         a_glyph('translate(11.5,2.7) scale(0.8)', 'Highlight')),
    'AllCaps.svg': svg(22, a_glyph('translate(0,-1) scale(0.95)') +
                       a_glyph('translate(10.5,-1) scale(0.95)', 'Highlight')),
    'TextShadow.svg': svg(22, a_glyph('translate(4.5,-4.5) scale(1.3)', 'Highlight', 0.8) +
                          a_glyph('translate(3,-6) scale(1.3)')),
    'SectionBreak.svg': svg(22, lines(3, 19, [3, 6]) +
                            hline_pattern(10, [(2, 1)]) + hline_pattern(12, [(2, 1)]) +
                            lines(3, 19, [16, 19])),
    'SplitTable.svg': svg(22, grid_table(3, 2, 16, 7, 2, 3) + grid_table(3, 13, 16, 7, 2, 3) +
                          hline_pattern(10.5, [(2, 1)], 'Highlight', 1, 21)),
    'Cascade.svg': svg(22, window(2, 2, 12, 9) + window(5, 6, 12, 9) + window(8, 10, 12, 9)),
    'TileHorizontal.svg': svg(22, window(2, 2, 18, 8) + window(2, 12, 18, 8)),
    'TileVertical.svg': svg(22, window(2, 3, 8, 16) + window(12, 3, 8, 16)),
    'Separator.svg': svg(22, stroke('M 2.5 7.5 h 5 v 7 h -5 z') + stroke('M 14.5 7.5 h 5 v 7 h -5 z')
                         + rect(10.5, 3, 1, 16, 'Highlight')),
    'OverlongSentence.svg': svg(22, lines(3, 19, [4, 8]) +
                                fill('M 3 14 l 3 -2.5 v 2 h 10 v -2 l 3 2.5 l -3 2.5 v -2 h -10 '
                                     'v 2 z', 'Highlight') + lines(3, 11, [19])),
    'Calculator.svg': svg(22, stroke('M 5.5 2.5 h 11 v 17 h -11 z') + rect(7, 4, 8, 3, 'Highlight') +
                          ''.join(rect(7 + 3 * c, 9 + 3 * r, 2, 2) for r in range(3) for c in range(3))),
    'Thesaurus.svg': svg(22, stroke('M 4.5 3.5 h 13 v 15 h -13 z') + rect(6, 4, 1, 14) +
                         fill('M 9 8 l 2.5 -2 v 1.5 h 4 v 1 h -4 v 1.5 z', 'Highlight') +
                         fill('M 16 13 l -2.5 -2 v 1.5 h -4 v 1 h 4 v 1.5 z', 'Highlight')),
}


def sign(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" '
            'viewBox="0 0 10 10">%s</svg>\n' % body)


def sfill(d, color):
    return '<path style="fill:%s;stroke:none" d="%s"/>' % (color, d)


def sstroke(d, color, width=1.5, extra=''):
    return ('<path style="fill:none;stroke:%s;stroke-width:%s%s" d="%s"/>'
            % (color, width, extra, d))


SIGNS = {
    'add': sfill('M 4 1 h 2 v 3 h 3 v 2 h -3 v 3 h -2 v -3 h -3 v -2 h 3 z', POSITIVE),
    'remove': sfill('M 1 4 h 8 v 2 h -8 z', NEGATIVE),
    'delete': sstroke('M 2 2 L 8 8 M 8 2 L 2 8', NEGATIVE, 2),
    'prev': sfill('M 1 5 L 7 1 V 9 z', HIGHLIGHT),
    'next': sfill('M 9 5 L 3 1 V 9 z', HIGHLIGHT),
    'up': sfill('M 5 1 L 9 7 H 1 z', HIGHLIGHT),
    'down': sfill('M 5 9 L 9 3 H 1 z', HIGHLIGHT),
    'first': sfill('M 1 1 h 2 v 8 h -2 z M 3 5 L 9 1 V 9 z', HIGHLIGHT),
    'last': sfill('M 9 1 h -2 v 8 h 2 z M 7 5 L 1 1 V 9 z', HIGHLIGHT),
    'edit': sfill('M 7 0.5 L 9.5 3 L 3.5 9 L 0.5 9.5 L 1 6.5 z', HIGHLIGHT),
    'settings': sstroke('M 5 1.2 A 3.8 3.8 0 1 1 4.99 1.2', HIGHLIGHT, 2.4,
                        ';stroke-dasharray:1.6 1.4') +
                '<circle cx="5" cy="5" r="2.4" style="fill:none;stroke:%s;stroke-width:1.6"/>'
                % HIGHLIGHT,
    'zip': sstroke('M 1.5 1.5 h 7 v 7 h -7 z', NEUTRAL, 1) +
           sfill('M 4 1 h 2 v 1 h -2 z M 4 3 h 2 v 1 h -2 z M 4 5 h 2 v 2 h -2 z', NEUTRAL),
    'mail': sstroke('M 0.5 2.5 h 9 v 6 h -9 z M 0.5 2.5 L 5 6 L 9.5 2.5', HIGHLIGHT, 1),
    'web': sstroke('M 5 0.5 A 4.5 4.5 0 1 1 4.99 0.5 M 5 0.5 C 2 3 2 7 5 9.5 C 8 7 8 3 5 0.5 '
                   'M 0.5 5 H 9.5', HIGHLIGHT, 1),
    'lock': sfill('M 1.5 4.5 h 7 v 5 h -7 z', NEUTRAL) +
            sstroke('M 3 4.5 V 3 A 2 2 0 0 1 7 3 V 4.5', NEUTRAL, 1.2),
    'save': sfill('M 1 1 h 6.5 l 1.5 1.5 v 6.5 h -8 z', HIGHLIGHT) +
            sfill('M 3 1 h 4 v 2.5 h -4 z M 2.5 6 h 5 v 3 h -5 z', '#ffffff'),
    'open': sfill('M 0.5 2 h 3.5 l 1 1 h 4.5 v 6 h -9 z', HIGHLIGHT),
    'copy': sstroke('M 0.5 0.5 h 6 v 6 h -6 z', HIGHLIGHT, 1) +
            sfill('M 3 3 h 7 v 7 h -7 z', HIGHLIGHT),
    'paste': sstroke('M 1.5 1.5 h 7 v 8 h -7 z', HIGHLIGHT, 1) +
             sfill('M 3 0 h 4 v 3 h -4 z', HIGHLIGHT),
    'select': sstroke('M 1 1 h 8 v 8 h -8 z', HIGHLIGHT, 1.2, ';stroke-dasharray:2 1'),
    'update': sstroke('M 8.5 5 A 3.5 3.5 0 1 1 7 2.2', POSITIVE, 1.5) +
              sfill('M 5 0 L 9.5 0.5 L 8 4.5 z', POSITIVE),
    'swap': sfill('M 0 3 L 3 0 V 2 H 9 V 4 H 3 V 6 z M 10 7 L 7 10 V 8 H 1 V 6 H 7 V 4 z',
                  HIGHLIGHT),
    'book': sfill('M 1 1 h 3.5 v 8 h -3.5 z M 5.5 1 h 3.5 v 8 h -3.5 z', HIGHLIGHT),
    'warn': sfill('M 5 0.5 L 9.8 9.5 H 0.2 z', NEUTRAL) +
            sfill('M 4.4 3.5 h 1.2 v 3 h -1.2 z M 4.4 7.3 h 1.2 v 1.2 h -1.2 z', '#ffffff'),
    'auto': sfill('M 6 0 L 1.5 5.5 H 4.5 L 3.5 10 L 8.5 4 H 5.5 z', NEUTRAL),
    'text': sfill('M 0 1 h 10 v 1.6 h -10 z M 0 4.2 h 10 v 1.6 h -10 z M 0 7.4 h 6 v 1.6 h -6 z',
                  HIGHLIGHT),
    'check': sstroke('M 1 5 L 4 8 L 9 2', POSITIVE, 2),
    'off': sstroke('M 5 1 A 4 4 0 1 1 4.99 1 M 2.2 2.2 L 7.8 7.8', NEGATIVE, 1.4),
    'link': sstroke('M 4 3 h -1.5 a 2 2 0 0 0 0 4 h 1.5 M 6 3 h 1.5 a 2 2 0 0 1 0 4 h -1.5 '
                    'M 3.5 5 h 3', HIGHLIGHT, 1.2),
    'find': sstroke('M 4 0.8 A 3.2 3.2 0 1 1 3.99 0.8 M 6.3 6.3 L 9.3 9.3', HIGHLIGHT, 1.4),
    'go': sstroke('M 1.5 1 V 5.5 H 7', HIGHLIGHT, 1.6) + sfill('M 10 5.5 L 6.5 2.5 V 8.5 z',
                                                              HIGHLIGHT),
    'cut': sstroke('M 2.5 6.5 A 1.5 1.5 0 1 0 2.49 6.5 M 7.5 6.5 A 1.5 1.5 0 1 0 7.49 6.5 '
                   'M 3 7 L 7 0.5 M 7 7 L 3 0.5', NEGATIVE, 1.1),
    'color': sfill('M 0 0 h 10 v 3.3 h -10 z', NEGATIVE) + sfill('M 0 3.3 h 10 v 3.4 h -10 z',
                                                                 POSITIVE) +
             sfill('M 0 6.7 h 10 v 3.3 h -10 z', HIGHLIGHT),
    'sort': sfill('M 0 1 h 10 v 1.6 h -10 z M 0 4.2 h 7 v 1.6 h -7 z M 0 7.4 h 4 v 1.6 h -4 z',
                  HIGHLIGHT),
    'clock': sstroke('M 5 0.8 A 4.2 4.2 0 1 1 4.99 0.8 M 5 2.5 V 5 H 7.5', HIGHLIGHT, 1.2),
}


def main(folder):
    for name, text in PICTURES.items():
        with open(os.path.join(folder, name), 'w') as out:
            out.write(text)
    os.makedirs(os.path.join(folder, 'signs'), exist_ok=True)
    for name, text in SIGNS.items():
        with open(os.path.join(folder, 'signs', name + '.svg'), 'w') as out:
            out.write(sign(text))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'toolbarimages'))
