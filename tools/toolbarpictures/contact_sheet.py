#!/usr/bin/env python3
"""Draws the contact sheet of the toolbar image strip: every tile at its stored 24 pixels
beside its tile number and its command's name, in columns.
Usage: contact_sheet.py <TOOLBARIMAGES.png> <resources folder> <out.png>"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

TILE = 24
ROW_HEIGHT = 30
COLUMN_WIDTH = 330
ROWS_PER_COLUMN = 58
NAME_LENGTH = 44
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
# The pictures of the command bar's own controls, which the command table does not name.
CONTROL_PICTURES = {
    '150200': 'Graphic', '151120': 'Scroll back', '151121': 'Scroll forward',
    '151122': 'Scroll up', '151123': 'Scroll down', '151130': 'Split button arrow',
    '16121': 'Cell alignment top centre', '16122': 'Cell alignment top right',
    '16123': 'Cell alignment middle left', '16124': 'Cell alignment middle centre',
    '16125': 'Cell alignment middle right', '16126': 'Cell alignment bottom left',
    '16127': 'Cell alignment bottom centre',
}


def table(path):
    """The "id~text" lines of a resource table."""
    rows = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            if line.startswith(';') or '~' not in line:
                continue
            key, text = line.rstrip('\n').split('~', 1)
            rows[key] = text
    return rows


def command_ids(path):
    with open(path, encoding='utf-8') as lines:
        return [line.strip() for line in lines if line.strip() and not line.startswith(';')]


def label(command, names):
    name = names.get(command) or CONTROL_PICTURES.get(command, '')
    if not name or name == '?':
        name = 'small picture %d' % (int(command) - 1000000000) if len(command) == 10 else ''
    if len(name) > NAME_LENGTH:
        name = name[:NAME_LENGTH - 1] + '\u2026'
    return name


def main(strip_path, resources, out_path):
    strip = Image.open(strip_path).convert('RGBA')
    commands = command_ids(os.path.join(resources, 'ToolbarImageCommands.txt'))
    names = table(os.path.join(resources, 'UnnamedCommands.txt'))
    names.update({k: v for k, v in table(os.path.join(resources, 'Commands.txt')).items()
                  if v != '?'})
    tiles = list(range(1, len(commands)))
    columns = (len(tiles) + ROWS_PER_COLUMN - 1) // ROWS_PER_COLUMN
    sheet = Image.new('RGB', (columns * COLUMN_WIDTH, ROWS_PER_COLUMN * ROW_HEIGHT), 'white')
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 11)
    for i, tile in enumerate(tiles):
        x = (i // ROWS_PER_COLUMN) * COLUMN_WIDTH + 4
        y = (i % ROWS_PER_COLUMN) * ROW_HEIGHT + 3
        picture = strip.crop((tile * TILE, 0, tile * TILE + TILE, TILE))
        sheet.paste(picture, (x + 30, y), picture)
        draw.text((x, y + 6), str(tile), fill='#808080', font=font)
        draw.text((x + 60, y + 6), label(commands[tile], names), fill='black', font=font)
    sheet.save(out_path)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
