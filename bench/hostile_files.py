#!/usr/bin/env python3
"""Writes oversized and hostile documents into a folder (a new temporary one unless given)
and prints the folder: a DOCX whose document part inflates to about 250 MB, a DOCX with
9,000 small pictures, an RTF of one paragraph with a million tabs and an ODT whose
content.xml asks for 64 million spaces with a million text:s elements; with --bombs, only
a zip bomb, a billion-node and a billion-laughs DOCX. Used to measure reading, converting and rendering them
with qmrtool; the files are never checked in.

    bench/hostile_files.py [FOLDER] [--scale N] [--run QMRTOOL]
      N divides every size (default 1); with --run, each file then goes through every path
      of bench/scaling.py (reading, converting to every format, rendering) and a table gives
      seconds, peak memory and exit code.
    bench/hostile_files.py [FOLDER] --bombs QMRTOOL
"""
import argparse
import os
import struct
import tempfile
import zipfile
import zlib

W_NS = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
        'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
        'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
        'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"')
REL_NS = 'http://schemas.openxmlformats.org/package/2006/relationships'
OFFICE_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
MAIN_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml'


def content_types(extra=''):
    return ('<?xml version="1.0"?><Types '
            'xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="png" ContentType="image/png"/>' + extra +
            '<Override PartName="/word/document.xml" ContentType="' + MAIN_TYPE + '"/></Types>')


def package_rels():
    return ('<?xml version="1.0"?><Relationships xmlns="' + REL_NS + '"><Relationship Id="rId1" '
            'Type="' + OFFICE_REL + '/officeDocument" Target="word/document.xml"/></Relationships>')


def paragraph(i):
    return ('<w:p><w:r><w:t xml:space="preserve">The quick brown fox jumps over the lazy dog, '
            'and the dog does not mind at all. </w:t></w:r><w:r><w:rPr><w:b/></w:rPr>'
            '<w:t>A longer sentence follows here, number %d.</w:t></w:r></w:p>' % i)


def write_big_part_docx(path, part_bytes):
    """A DOCX whose word/document.xml inflates to part_bytes, streamed into the archive."""
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', content_types())
        z.writestr('_rels/.rels', package_rels())
        with z.open('word/document.xml', 'w', force_zip64=False) as part:
            head = ('<?xml version="1.0"?><w:document ' + W_NS + '><w:body>').encode()
            tail = b'</w:body></w:document>'
            part.write(head)
            written = len(head) + len(tail)
            chunk = []
            i = 0
            while written < part_bytes:
                p = paragraph(i).encode()
                chunk.append(p)
                written += len(p)
                i += 1
                if len(chunk) == 10000:
                    part.write(b''.join(chunk))
                    chunk = []
            part.write(b''.join(chunk))
            part.write(tail)


def png(seed):
    """A distinct 4 x 4 RGB picture."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    rows = b''.join(b'\0' + bytes(((seed * 7 + x * 31 + y * 17) & 0xff) for x in range(12))
                    for y in range(4))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 4, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def inline_picture(n):
    return ('<w:p><w:r><w:drawing><wp:inline><wp:extent cx="228600" cy="228600"/>'
            '<wp:docPr id="%d" name="Picture %d"/><a:graphic><a:graphicData><pic:pic>'
            '<pic:blipFill><a:blip r:embed="rPic%d"/></pic:blipFill></pic:pic></a:graphicData>'
            '</a:graphic></wp:inline></w:drawing></w:r></w:p>' % (n + 1, n + 1, n))


def write_pictures_docx(path, count):
    rels = ['<?xml version="1.0"?><Relationships xmlns="' + REL_NS + '">']
    body = ['<?xml version="1.0"?><w:document ' + W_NS + '><w:body>']
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', content_types())
        z.writestr('_rels/.rels', package_rels())
        for n in range(count):
            z.writestr('word/media/image%d.png' % n, png(n))
            rels.append('<Relationship Id="rPic%d" Type="%s/image" Target="media/image%d.png"/>'
                        % (n, OFFICE_REL, n))
            body.append(inline_picture(n))
        rels.append('</Relationships>')
        body.append('</w:body></w:document>')
        z.writestr('word/_rels/document.xml.rels', ''.join(rels))
        z.writestr('word/document.xml', ''.join(body))


def write_tabs_rtf(path, tabs):
    with open(path, 'w') as f:
        f.write('{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ')
        f.write('\\tab ' * tabs)
        f.write('\\par}')


def write_spaces_odt(path, spaces):
    content = ('<?xml version="1.0"?><office:document-content '
               'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
               '<office:body><office:text><text:p>' + '<text:s text:c="64"/>' * spaces +
               '</text:p></office:text></office:body></office:document-content>')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.text',
                   compress_type=zipfile.ZIP_STORED)
        z.writestr('content.xml', content)


# Bombs: a document part of 2 GB of zeros, one of a billion empty elements (4 GB, so in
# the archive's 64-bit form), and one whose text names an entity that a document type
# declaration expands a billion times. Each should be refused (or read without the
# expansion) in well under a second.
def write_deflated_part_docx(path, piece, count, head=b'', tail=b''):
    """A DOCX whose word/document.xml is head, piece repeated count times, then tail."""
    size = len(head) + len(piece) * count + len(tail)
    block = piece * ((1 << 20) // len(piece))
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', content_types())
        z.writestr('_rels/.rels', package_rels())
        with z.open('word/document.xml', 'w', force_zip64=size >= 1 << 31) as part:
            part.write(head)
            left = count
            while left > 0:
                n = min(left, len(block) // len(piece))
                part.write(block[:n * len(piece)])
                left -= n
            part.write(tail)


def write_zip_bomb_docx(path):
    write_deflated_part_docx(path, b'\0', 2_000_000_000)


def write_billion_nodes_docx(path):
    head = ('<?xml version="1.0"?><w:document ' + W_NS + '><w:body>').encode()
    tail = b'</w:body></w:document>'
    write_deflated_part_docx(path, b'<a/>', 1_000_000_000, head, tail)


def write_billion_laughs_docx(path):
    entities = '<!ENTITY lol0 "lol">' + ''.join(
        '<!ENTITY lol%d "%s">' % (i, ('&lol%d;' % (i - 1)) * 10) for i in range(1, 10))
    body = '<w:p><w:r><w:t>&lol9;</w:t></w:r></w:p>'
    xml = ('<?xml version="1.0"?><!DOCTYPE w:document [' + entities + ']><w:document ' + W_NS +
           '><w:body>' + body + '</w:body></w:document>')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', content_types())
        z.writestr('_rels/.rels', package_rels())
        z.writestr('word/document.xml', xml)


BOMBS = {'zip-bomb.docx': write_zip_bomb_docx, 'billion-nodes.docx': write_billion_nodes_docx,
         'billion-laughs.docx': write_billion_laughs_docx}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder', nargs='?')
    parser.add_argument('--scale', type=int, default=1)
    parser.add_argument('--run', metavar='QMRTOOL')
    parser.add_argument('--bombs', metavar='QMRTOOL',
                        help='write only the bombs and time reading each')
    args = parser.parse_args()
    folder = args.folder or tempfile.mkdtemp(prefix='qm-hostile-')
    os.makedirs(folder, exist_ok=True)
    if args.bombs:
        read_bombs(args.bombs, folder)
        return
    s = args.scale
    write_big_part_docx(os.path.join(folder, 'big-part.docx'), 250_000_000 // s)
    write_pictures_docx(os.path.join(folder, 'pictures.docx'), 9000 // s)
    write_tabs_rtf(os.path.join(folder, 'tabs.rtf'), 1_000_000 // s)
    write_spaces_odt(os.path.join(folder, 'spaces.odt'), 1_000_000 // s)
    print(folder)
    if args.run:
        run_every_path(args.run, folder)


def read_bombs(tool, folder):
    import scaling  # imports this module; only needed here
    print('| file | seconds | MB | exit code |')
    print('|---|---|---|---|')
    for name, write in BOMBS.items():
        path = os.path.join(folder, name)
        write(path)
        seconds, mb, rc = scaling.run(tool, path, 'text', folder)
        print('| %s (%d KB) | %.2f | %d | %d |' % (name, os.path.getsize(path) // 1024, seconds,
                                                   mb, rc), flush=True)
        os.remove(path)


def run_every_path(tool, folder):
    import scaling  # imports this module; only needed here
    print('| file | ' + ' | '.join(scaling.PATHS) + ' |')
    print('|---|' + '---|' * len(scaling.PATHS))
    for name in ('big-part.docx', 'pictures.docx', 'tabs.rtf', 'spaces.odt'):
        cells = []
        for kind in scaling.PATHS:
            seconds, mb, rc = scaling.run(tool, os.path.join(folder, name), kind, folder)
            cells.append('%.2f s, %d MB%s' % (seconds, mb, '' if rc == 0 else ', rc=%d' % rc))
        print('| %s | %s |' % (name, ' | '.join(cells)), flush=True)


if __name__ == '__main__':
    main()
