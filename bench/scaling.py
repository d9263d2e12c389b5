#!/usr/bin/env python3
"""Scaling of the costs that once grew faster than their input: many pictures, a long
paragraph of tabs, many fields, many list items and deeply nested tables. Each document is
made at 1x, 2x, 4x and 8x its base size and run through qmrtool (reading, converting to
every format, rendering the first page); the table gives seconds and peak memory, and the
ratio of each time to the 1x time, the program's start (its time on an empty document)
taken off both, which grows like the size when the cost is linear.

    bench/scaling.py QMRTOOL [--only CASE] [--factors 1,2,4,8] [--paths dump,html,...]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostile_files  # noqa: E402

RTF_HEAD = '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\pard '


def pictures(path, f):
    hostile_files.write_pictures_docx(path + '.docx', 1000 * f)
    return path + '.docx'


def tabs(path, f):
    hostile_files.write_tabs_rtf(path + '.rtf', 25000 * f)
    return path + '.rtf'


def fields(path, f):
    field = '{\\field{\\*\\fldinst PAGE }{\\fldrslt 1}} '
    with open(path + '.rtf', 'w') as out:
        out.write(RTF_HEAD)
        for _ in range(500 * f):
            out.write('Page ' + field * 10 + '\\par\n')
        out.write('}')
    return path + '.rtf'


def list_items(path, f):
    item = ('\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}'
            '\\fi-360\\li360 An item of the list\\par\n')
    with open(path + '.rtf', 'w') as out:
        out.write(RTF_HEAD + item * (5000 * f) + '}')
    return path + '.rtf'


def nested_tables(path, f):
    """Rows of a table whose every cell holds a table nested two deep."""
    cell = '<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>'
    inner = '<w:p><w:r><w:t>level</w:t></w:r></w:p>'
    for _ in range(2):
        inner = '<w:tbl><w:tr>' + cell + inner + '</w:tc></w:tr></w:tbl><w:p/>'
    body = '<w:tbl>' + ('<w:tr>' + cell + inner + '</w:tc>' + cell + inner + '</w:tc></w:tr>') * (
        500 * f) + '</w:tbl><w:p/>'
    with zipfile.ZipFile(path + '.docx', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', hostile_files.content_types())
        z.writestr('_rels/.rels', hostile_files.package_rels())
        z.writestr('word/document.xml', '<?xml version="1.0"?><w:document ' +
                   hostile_files.W_NS + '><w:body>' + body + '</w:body></w:document>')
    return path + '.docx'


# DOCX numbering and styles parts: many list definitions, and a long chain of based-on styles.
NUMBERING_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml'
STYLES_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml'


def write_docx_parts(path, parts, body):
    """A package of the main part with the given body and further word/ parts by type."""
    overrides = ''.join('<Override PartName="/word/%s" ContentType="%s"/>' % (name, kind)
                        for name, (kind, _) in parts.items())
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', hostile_files.content_types(overrides))
        z.writestr('_rels/.rels', hostile_files.package_rels())
        for name, (_, text) in parts.items():
            z.writestr('word/' + name, text)
        z.writestr('word/document.xml', '<?xml version="1.0"?><w:document ' +
                   hostile_files.W_NS + '><w:body>' + body + '</w:body></w:document>')


def list_definition(n):
    levels = ''.join('<w:lvl w:ilvl="%d"><w:start w:val="1"/><w:numFmt w:val="decimal"/>'
                     '<w:lvlText w:val="%%%d."/><w:pPr><w:ind w:left="%d" w:hanging="360"/>'
                     '</w:pPr></w:lvl>' % (level, level + 1, 720 * (level + 1))
                     for level in range(3))
    return '<w:abstractNum w:abstractNumId="%d">%s</w:abstractNum>' % (n, levels)


def docx_lists(path, f):
    """Lists each of their own definition, numbering one paragraph each."""
    count = 2000 * f
    numbering = ('<?xml version="1.0"?><w:numbering ' + hostile_files.W_NS + '>' +
                 ''.join(list_definition(n) for n in range(count)) +
                 ''.join('<w:num w:numId="%d"><w:abstractNumId w:val="%d"/></w:num>' % (n + 1, n)
                         for n in range(count)) + '</w:numbering>')
    body = ''.join('<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="%d"/></w:numPr>'
                   '</w:pPr><w:r><w:t>Item of list %d</w:t></w:r></w:p>' % (n + 1, n + 1)
                   for n in range(count))
    write_docx_parts(path + '.docx', {'numbering.xml': (NUMBERING_TYPE, numbering)}, body)
    return path + '.docx'


def docx_style_chain(path, f):
    """Paragraph styles each based on the one before; every hundredth styles a paragraph."""
    count = 50000 * f
    styles = ['<?xml version="1.0"?><w:styles ' + hostile_files.W_NS + '>']
    for n in range(count):
        base = '<w:basedOn w:val="S%d"/>' % (n - 1) if n else ''
        toggle = '<w:rPr><w:b/></w:rPr>' if n % 2 else '<w:pPr><w:ind w:left="%d"/></w:pPr>' % n
        styles.append('<w:style w:type="paragraph" w:styleId="S%d"><w:name w:val="Chain %d"/>'
                      '%s%s</w:style>' % (n, n, base, toggle))
    styles.append('</w:styles>')
    body = ''.join('<w:p><w:pPr><w:pStyle w:val="S%d"/></w:pPr><w:r><w:t>Styled %d</w:t>'
                   '</w:r></w:p>' % (n, n) for n in range(0, count, 100))
    write_docx_parts(path + '.docx', {'styles.xml': (STYLES_TYPE, ''.join(styles))}, body)
    return path + '.docx'


CASES = {'pictures': pictures, 'tabs': tabs, 'fields': fields, 'lists': list_items,
         'tables': nested_tables}
CASES.update({'docx_lists': docx_lists, 'docx_style_chain': docx_style_chain})
PATHS = {'dump': ['dump', '--structure'], 'rtf': '.rtf', 'docx': '.docx', 'doc': '.doc',
         'txt': '.txt', 'html': '.html', 'epub': '.epub', 'render': ['render']}


# Large ordinary files: plain paragraphs of varied prose, about 25 MB of document part at 1x
# (170,000 paragraphs make 70 MB), deflating about as much as written text does. "text"
# reads the file and prints only its text.
PARAGRAPHS_PER_FACTOR = 75000
WORDS = ('the of and to in is was that for on are with as his they be at one have this from '
         'or had by word but what some we can out other were all there when up use your how '
         'said an each she which do their time if will way about many then them write would '
         'like so these her long make thing see him two has look more day could go come did '
         'number sound no most people my over know water than call first who may down side '
         'been now find any new work part take get place made live where after back little '
         'only round man year came show every good me give our under name very through just '
         'form sentence great think say help low line differ turn cause much mean before move '
         'right boy old too same tell does set three want air well also play small end put '
         'home read hand port large spell add even land here must big high such follow act '
         'why ask men change went light kind off need house picture try us again animal point '
         'mother world near build self earth father head stand own page should country found '
         'answer school grow study still learn plant cover food sun four between state keep '
         'eye never last let thought city tree cross farm hard start might story saw far sea '
         'draw left late run while press close night real life few north open seem together '
         'next white children begin got walk example ease paper group always music those both '
         'mark often letter until mile river car feet care second book carry took science eat '
         'room friend began idea fish mountain stop once base hear horse cut sure watch color '
         'face wood main enough plain girl usual young ready above ever red list though feel '
         'talk bird soon body dog family direct pose leave song measure door product black '
         'short numeral class wind question happen complete ship area half rock order fire '
         'south problem piece told knew pass since top whole king space heard best hour better '
         'true during hundred five remember step early hold west ground interest reach fast '
         'verb sing listen six table travel less morning ten simple several vowel toward war '
         'lay against pattern slow center love person money serve appear road map rain rule '
         'govern pull cold notice voice unit power town fine certain fly fall lead cry dark '
         'machine note wait plan figure star box noun field rest correct able pound done '
         'beauty drive stood contain front teach week final gave green oh quick develop ocean '
         'warm free minute strong special mind behind clear tail produce fact street inch '
         'multiply nothing course stay wheel full force blue object decide surface deep moon '
         'island foot system busy test record boat common gold possible plane stead dry '
         'wonder laugh thousand ago ran check game shape equate hot miss brought heat snow '
         'tire bring yes distant fill east paint language among').split()


def prose_paragraphs(count):
    """Sentences of words drawn at random, the same for every run."""
    import random
    rng = random.Random(1)
    for _ in range(count):
        sentences = []
        for _ in range(rng.randint(3, 6)):
            words = rng.choices(WORDS, k=rng.randint(6, 16))
            sentences.append(' '.join(words).capitalize() + '.')
        yield ' '.join(sentences)


def docx_paragraphs(path, f):
    with zipfile.ZipFile(path + '.docx', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', hostile_files.content_types())
        z.writestr('_rels/.rels', hostile_files.package_rels())
        with z.open('word/document.xml', 'w', force_zip64=False) as part:
            part.write(('<?xml version="1.0"?><w:document ' + hostile_files.W_NS +
                        '><w:body>').encode())
            chunk = []
            for text in prose_paragraphs(PARAGRAPHS_PER_FACTOR * f):
                chunk.append('<w:p><w:r><w:t xml:space="preserve">%s</w:t></w:r></w:p>' % text)
                if len(chunk) == 10000:
                    part.write(''.join(chunk).encode())
                    chunk = []
            part.write((''.join(chunk) + '</w:body></w:document>').encode())
    return path + '.docx'


def rtf_paragraphs(path, f):
    with open(path + '.rtf', 'w') as out:
        out.write(RTF_HEAD)
        for text in prose_paragraphs(PARAGRAPHS_PER_FACTOR * f):
            out.write('\\pard %s\\par\n' % text)
        out.write('}')
    return path + '.rtf'


CASES.update({'docx_paragraphs': docx_paragraphs, 'rtf_paragraphs': rtf_paragraphs})
PATHS['text'] = ['dump', '--text']


def run(tool, path, kind, folder):
    spec = PATHS[kind]
    if spec == ['render']:
        args = [tool, 'render', path, '1', '-o', folder]
    elif isinstance(spec, list):
        args = [tool] + spec + [path]
    else:
        args = [tool, 'convert', path, os.path.join(folder, 'out' + spec)]
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', ASAN_OPTIONS='detect_leaks=0')
    timed = subprocess.run(['/usr/bin/time', '-f', '%e %M'] + args, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds, kb = timed.stderr.strip().splitlines()[-1].split()
    return float(seconds), int(kb) // 1024, timed.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('tool')
    parser.add_argument('--only', default=','.join(CASES))
    parser.add_argument('--factors', default='1,2,4,8')
    parser.add_argument('--paths', default=','.join(PATHS))
    args = parser.parse_args()
    factors = [int(x) for x in args.factors.split(',')]
    with tempfile.TemporaryDirectory(prefix='qm-scaling-') as folder:
        empty = os.path.join(folder, 'empty.rtf')
        with open(empty, 'w') as out:
            out.write(RTF_HEAD + '\\par}')
        start = min(run(args.tool, empty, 'dump', folder)[0] for _ in range(3))
        print('program start: %.2f s' % start)
        print('| case | path | ' + ' | '.join('%dx s (MB)' % f for f in factors) +
              ' | time ratios |')
        print('|---|---|' + '---|' * (len(factors) + 1))
        for case in args.only.split(','):
            files = {f: CASES[case](os.path.join(folder, '%s-%d' % (case, f)), f)
                     for f in factors}
            for kind in args.paths.split(','):
                cells, times = [], []
                for f in factors:
                    seconds, mb, rc = run(args.tool, files[f], kind, folder)
                    times.append(seconds)
                    cells.append('%.2f (%d)%s' % (seconds, mb, '' if rc == 0 else ' rc=%d' % rc))
                base = max(times[0] - start, 0.01)
                ratios = '/'.join('%.1f' % (max(t - start, 0) / base) for t in times)
                print('| %s | %s | %s | %s |' % (case, kind, ' | '.join(cells), ratios),
                      flush=True)


if __name__ == '__main__':
    main()
