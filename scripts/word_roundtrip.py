#!/usr/bin/env python3
"""Writes the corpus documents with our own writers and reads the written files with an
independent reader, since our own reader reading our own files back hides what others see.

Every document of the chosen corpus folders is converted with "qmrtool convert" to each
chosen format; LibreOffice (soffice, headless, a private profile) extracts the plain text
of the original and of every written file; textsim.py scores each written file's text
against the original's. Prints, per written format, how many files score at least 0.95 and
the mean score (a file that could not be written or read scores 0; originals the reader
cannot read are left out), then the files below 0.95.

Usage: word_roundtrip.py [--qmrtool PATH] [--corpus DIR] [--formats doc,docx,rtf]
                         [--folders rtf,docx,poi] [--only SUBSTRING] [--keep DIR]
"""
import argparse, concurrent.futures, os, shutil, subprocess, sys, tempfile

GOOD_SCORE = 0.95
SOURCE_EXTENSIONS = ('.doc', '.docx', '.rtf', '.odt')
SOFFICE_BATCH = 40          # files per soffice start: starting it is slow
SOFFICE_TIMEOUT = 900       # seconds for one batch before it is retried file by file
SINGLE_FILE_TIMEOUT = 120
CONVERT_TIMEOUT = 120
TEXT_FILTER = 'txt:Text (encoded):UTF8'

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--qmrtool', default=os.path.join(ROOT, 'build/rel/qmrtool'))
    parser.add_argument('--corpus', default=os.path.join(ROOT, '../shared/corpus'))
    parser.add_argument('--textsim', default=os.path.join(ROOT, '../shared/tools/textsim.py'))
    parser.add_argument('--formats', default='doc,docx,rtf')
    parser.add_argument('--folders', default='rtf,docx,poi')
    parser.add_argument('--only', default='', help='only sources whose path holds this')
    parser.add_argument('--keep', help='work in this folder and keep it')
    parser.add_argument('--jobs', type=int, default=4)
    return parser.parse_args()


def sources(corpus, folders, only):
    found = []
    for folder in folders:
        path = os.path.join(corpus, folder)
        for name in sorted(os.listdir(path)):
            if name.lower().endswith(SOURCE_EXTENSIONS) and only in folder + '/' + name:
                found.append(os.path.join(path, name))
    return found


def flat_name(source):
    """A name unique across the corpus folders: folder__stem."""
    folder = os.path.basename(os.path.dirname(source))
    return folder + '__' + os.path.splitext(os.path.basename(source))[0]


class Reader:
    """soffice as a batch text extractor with its own profile, so that it neither meets a
    running instance nor leaves settings behind."""

    def __init__(self, work):
        self.profile = 'file://' + os.path.join(work, 'soffice-profile')

    def _run(self, files, outdir, timeout):
        command = ['soffice', '-env:UserInstallation=' + self.profile, '--headless',
                   '--convert-to', TEXT_FILTER, '--outdir', outdir] + files
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
            process.wait()
            return False

    def to_text(self, files, outdir):
        os.makedirs(outdir, exist_ok=True)
        for start in range(0, len(files), SOFFICE_BATCH):
            batch = files[start:start + SOFFICE_BATCH]
            if not self._run(batch, outdir, SOFFICE_TIMEOUT):
                for file in batch:
                    if not os.path.exists(text_path(outdir, file)):
                        self._run([file], outdir, SINGLE_FILE_TIMEOUT)


def text_path(outdir, file):
    return os.path.join(outdir, os.path.splitext(os.path.basename(file))[0] + '.txt')


def convert(qmrtool, source, target):
    try:
        done = subprocess.run([qmrtool, 'convert', source, target], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=CONVERT_TIMEOUT, env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        return done.returncode == 0 and os.path.exists(target)
    except subprocess.TimeoutExpired:
        return False


def score(textsim, reference, other):
    if not (os.path.exists(reference) and os.path.exists(other)):
        return 0.0
    done = subprocess.run([sys.executable, textsim, reference, other], capture_output=True, text=True)
    return float(done.stdout.strip() or 0)


def write_all(args, files, fmt, work):
    folder = os.path.join(work, fmt)
    os.makedirs(folder, exist_ok=True)
    targets = {source: os.path.join(folder, flat_name(source) + '.' + fmt) for source in files}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        written = dict(zip(files, pool.map(lambda s: convert(args.qmrtool, s, targets[s]), files)))
    return {source: targets[source] for source in files if written[source]}


def main():
    args = arguments()
    files = sources(args.corpus, args.folders.split(','), args.only)
    work = args.keep or tempfile.mkdtemp(prefix='qm-word-roundtrip-')
    os.makedirs(work, exist_ok=True)
    reader = Reader(work)
    originals = os.path.join(work, 'original')
    os.makedirs(originals, exist_ok=True)
    copies = {}
    for source in files:
        copies[source] = os.path.join(originals, flat_name(source) + os.path.splitext(source)[1])
        shutil.copyfile(source, copies[source])
    reader.to_text(list(copies.values()), os.path.join(work, 'original-txt'))
    reference = {s: text_path(os.path.join(work, 'original-txt'), copies[s]) for s in files}
    unreadable = [s for s in files if not os.path.exists(reference[s])]
    files = [s for s in files if s not in unreadable]

    results = {}
    for fmt in args.formats.split(','):
        written = write_all(args, files, fmt, work)
        outdir = os.path.join(work, fmt + '-txt')
        reader.to_text(list(written.values()), outdir)
        results[fmt] = {s: (score(args.textsim, reference[s], text_path(outdir, written[s]))
                            if s in written else 0.0) for s in files}

    print('%d sources; work folder %s' % (len(files), work))
    for source in unreadable:
        print('  left out, the reader reads no text from the original: %s'
              % os.path.relpath(source, args.corpus))
    print('%-6s %6s %8s %6s' % ('format', 'files', '>=%.2f' % GOOD_SCORE, 'mean'))
    for fmt, scores in results.items():
        values = list(scores.values())
        good = sum(v >= GOOD_SCORE for v in values)
        print('%-6s %6d %8d %6.3f' % (fmt, len(values), good, sum(values) / max(len(values), 1)))
    for fmt, scores in results.items():
        for source, value in sorted(scores.items(), key=lambda item: item[1]):
            if value < GOOD_SCORE:
                print('  %s %.3f %s' % (fmt, value, os.path.relpath(source, args.corpus)))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
