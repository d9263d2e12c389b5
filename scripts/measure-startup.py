#!/usr/bin/env python3
"""Measures how long quillmar takes from its start to its first painted window.

Runs the program on a private Xvfb display whose screen lies in a memory-mapped file,
and takes the moment the first pixel of that screen changes as the first paint (Xvfb
draws no cursor here, and nothing else draws on the screen). It also gives the moment
the screen stopped changing, which includes the document's own paint. Every run starts
with an empty settings folder; "cold" runs also start without the program's cache
folder, "warm" runs keep what the run before them left there. Fontconfig's own cache is
made before the runs.

Usage: scripts/measure-startup.py [--program FILE] [--runs N] [--fonts DIR] [DOCUMENT]

--fonts DIR makes the font files below DIR installed for the runs (as the user's own
fonts), to measure with more fonts than the machine has. Without --program the
optimized build/release/quillmar is built first.
"""

import argparse
import mmap
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = "1280x1024x24"
POLL_SECONDS = 0.0005
QUIET_SECONDS = 1.0  # no change for this long: the window is complete
TIMEOUT_SECONDS = 30.0
FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".pfb", ".t1", ".pfa", ".otc")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", help="the quillmar to start")
    parser.add_argument("--runs", type=int, default=5, help="runs of each kind")
    parser.add_argument("--fonts", help="a folder of extra font files")
    parser.add_argument("document", nargs="?", help="a document to open")
    return parser.parse_args()


def build_program():
    subprocess.run([os.path.join(ROOT, "scripts", "build.sh"),
                    os.path.join(ROOT, "build", "release"), "Release",
                    "-DQM_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "quillmar")


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def private_environment(root, fonts):
    env = dict(os.environ)
    for name in ("home", "config", "data", "cache", "tmp", "runtime"):
        os.makedirs(os.path.join(root, name), mode=0o700)
    env.update({
        "HOME": os.path.join(root, "home"),
        "XDG_CONFIG_HOME": os.path.join(root, "config"),
        "XDG_DATA_HOME": os.path.join(root, "data"),
        "XDG_CACHE_HOME": os.path.join(root, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(root, "runtime"),
        "TMPDIR": os.path.join(root, "tmp"),
        "QT_QPA_PLATFORM": "xcb",
    })
    if fonts:
        # Linked file by file: font folders reached through a link are not all searched.
        shutil.copytree(fonts, os.path.join(root, "data", "fonts", "extra"),
                        copy_function=link_or_copy)
    # Fontconfig's own cache is made once here: the runs measure the program, not it.
    subprocess.run(["fc-cache"], env=env, check=False)
    return env


def count_font_files(env):
    listed = subprocess.run(["fc-list", "--format", "%{file}\n"], env=env,
                            capture_output=True, text=True, check=False).stdout
    return len({f for f in listed.splitlines() if f.lower().endswith(FONT_SUFFIXES)})


def start_display(root):
    fbdir = os.path.join(root, "fb")
    os.mkdir(fbdir)
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                               "-fbdir", fbdir, "-nocursor", "-s", "0", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number, os.path.join(fbdir, "Xvfb_screen0")


def cpu_seconds(pid):
    """The processor time the process has used so far (user and system, all threads)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure_once(program, arguments, env, screen):
    """Seconds to the first changed pixel, the processor time used by then, and the
    seconds to the last change before a quiet spell."""
    with open(screen, "rb") as f:
        pixels = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    blank = pixels[:]
    started = time.monotonic()
    child = subprocess.Popen([program] + arguments, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
    first = last = cpu = None
    seen = blank
    try:
        while time.monotonic() - started < TIMEOUT_SECONDS:
            now = time.monotonic()
            if pixels[:] != seen:
                seen = pixels[:]
                last = now
                if first is None:
                    first = now
                    cpu = cpu_seconds(child.pid)
            elif last and now - last > QUIET_SECONDS:
                break
            if child.poll() is not None:
                break
            time.sleep(POLL_SECONDS)
    finally:
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()
        pixels.close()
    if first is None:
        sys.exit("the program painted nothing (exit code %s)" % child.returncode)
    return first - started, cpu, last - started


def wait_for_blank_screen(screen, blank):
    with open(screen, "rb") as f:
        pixels = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        deadline = time.monotonic() + 5
        while pixels[:] != blank and time.monotonic() < deadline:
            time.sleep(0.01)
        pixels.close()


def report(kind, results):
    firsts = [r[0] for r in results]
    cpus = [r[1] for r in results]
    completes = [r[2] for r in results]
    print("%-5s first paint: median %.3f s (min %.3f, max %.3f), processor time by then "
          "%.2f s; window complete: median %.3f s"
          % (kind, statistics.median(firsts), min(firsts), max(firsts),
             statistics.median(cpus), statistics.median(completes)))


def main():
    options = parse_arguments()
    program = options.program or build_program()
    arguments = [os.path.abspath(options.document)] if options.document else []
    root = tempfile.mkdtemp(prefix="qm-startup-")
    server = None
    try:
        env = private_environment(root, options.fonts)
        print("font files: %d" % count_font_files(env))
        server, display, screen = start_display(root)
        env["DISPLAY"] = display
        with open(screen, "rb") as f:
            blank = f.read()
        cache = os.path.join(env["XDG_CACHE_HOME"], "Quillmar")
        config = env["XDG_CONFIG_HOME"]
        results = {"cold": [], "warm": []}
        for kind in ("cold", "warm"):
            for _ in range(options.runs):
                if kind == "cold":
                    shutil.rmtree(cache, ignore_errors=True)
                # A killed run leaves its single-instance files behind; the next start
                # must not wait for that instance.
                for folder in (config, env["XDG_RUNTIME_DIR"], env["TMPDIR"]):
                    shutil.rmtree(folder, ignore_errors=True)
                    os.mkdir(folder, 0o700)
                wait_for_blank_screen(screen, blank)
                results[kind].append(measure_once(program, arguments, env, screen))
        for kind, measured in results.items():
            report(kind, measured)
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
