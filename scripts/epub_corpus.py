#!/usr/bin/env python3
"""Converts every document of the outside corpus to ePub with qmrtool and reports how many
convert, pass the structural check, and keep their text: the main-text chapters' text (tags stripped)
scores within 0.02 of "qmrtool dump --text" of the same file against NAME.ref.txt.

Usage: epub_corpus.py QMRTOOL CORPUS_FOLDER TEXTSIM [FOLDER...]   (folders default: rtf docx odt)
"""
import html, os, re, subprocess, sys, tempfile, zipfile


def structural_problems(path):
    problems = []
    try:
        z = zipfile.ZipFile(path)
    except Exception as e:  # noqa: BLE001 - any failure is a finding
        return ['not a zip: %s' % e]
    infos = z.infolist()
    if not infos or infos[0].filename != 'mimetype' or infos[0].compress_type != 0 or \
            z.read('mimetype') != b'application/epub+zip':
        problems.append('mimetype')
    names = set(z.namelist())
    if b'full-path="Ops/content.opf"' not in z.read('META-INF/container.xml'):
        problems.append('container')
    opf = z.read('Ops/content.opf').decode('utf-8', 'replace')
    manifest = dict(re.findall(r'<item id="([^"]*)" href="([^"]*)"', opf))
    for href in manifest.values():
        if 'Ops/' + html.unescape(href) not in names:
            problems.append('missing ' + href)
    for idref in re.findall(r'<itemref idref="([^"]*)"', opf):
        if idref not in manifest:
            problems.append('spine ' + idref)
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for name in names:
            if name.endswith(('.html', '.opf', '.ncx', '.xml')):
                target = os.path.join(folder, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, 'wb') as f:
                    f.write(z.read(name))
                files.append(target)
        if subprocess.run(['xmllint', '--noout', '--nonet'] + files,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
            problems.append('xmllint')
    return problems


def chapter_text(path):
    z = zipfile.ZipFile(path)
    opf = z.read('Ops/content.opf').decode('utf-8', 'replace')
    manifest = dict(re.findall(r'<item id="([^"]*)" href="([^"]*)"', opf))
    out = []
    for idref in re.findall(r'<itemref idref="([^"]*)"', opf):
        # The notes files hold the notes' text, which the dump and the references leave out.
        if manifest[idref].startswith('notes'):
            continue
        page = z.read('Ops/' + manifest[idref]).decode('utf-8', 'replace')
        body = page[page.find('<body>'):]
        body = re.sub(r'<(/p|/h\d|br/|/li|/td|/tr)>', r'\n', body)
        out.append(html.unescape(re.sub(r'<[^>]*>', '', body)))
    return '\n'.join(out)


def score(textsim, reference, text):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False, encoding='utf-8') as f:
        f.write(text)
        name = f.name
    try:
        result = subprocess.run([sys.executable, textsim, reference, name], capture_output=True,
                                text=True)
        return float(result.stdout.strip() or 0)
    finally:
        os.unlink(name)


def main():
    tool, corpus, textsim = sys.argv[1:4]
    folders = sys.argv[4:] or ['rtf', 'docx', 'odt']
    out_dir = tempfile.mkdtemp(prefix='qm-epub-corpus-')
    for folder in folders:
        files = sorted(f for f in os.listdir(os.path.join(corpus, folder))
                       if not f.endswith('.ref.txt') and not f.endswith('.md'))
        converted = sound = scored = close = 0
        for name in files:
            source = os.path.join(corpus, folder, name)
            target = os.path.join(out_dir, name + '.epub')
            try:
                run = subprocess.run([tool, 'convert', source, target], capture_output=True,
                                     timeout=120, stdin=subprocess.DEVNULL)
            except subprocess.TimeoutExpired:
                print('HANG', folder, name)
                continue
            if run.returncode != 0 or not os.path.exists(target):
                print('FAIL', folder, name, run.returncode, run.stderr.decode()[-200:].strip())
                continue
            converted += 1
            problems = structural_problems(target)
            if problems:
                print('BAD', folder, name, problems[:3])
                continue
            sound += 1
            reference = source + '.ref.txt'
            if not os.path.exists(reference):
                continue
            dump = subprocess.run([tool, 'dump', '--text', source], capture_output=True,
                                  timeout=120, stdin=subprocess.DEVNULL)
            dumped = score(textsim, reference, dump.stdout.decode('utf-8', 'replace'))
            written = score(textsim, reference, chapter_text(target))
            scored += 1
            if written >= dumped - 0.02:
                close += 1
            else:
                print('TEXT', folder, name, 'epub %.3f dump %.3f' % (written, dumped))
        print('%s: %d files, %d converted, %d pass the structural check, %d/%d within 0.02 of '
              'the dump' % (folder, len(files), converted, sound, close, scored))


if __name__ == '__main__':
    main()
