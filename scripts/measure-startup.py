#!/usr/bin/env python3
"""Measures how long quillmar takes from its start to its first painted window.

Runs the program on a private Xvfb display whose screen lies in a memory-mapped file,
and takes the moment the first pixel of that screen changes as the first paint (Xvfb
draws no cursor here, and nothing else draws on the screen). It also gives the moment
the screen stopped changing, which includes the document's own paint. Every run starts
with an empty settings folder; "cold" runs also start without the program's cache
folder, "warm" runs keep what the run before them left there. Fontconfig's own cache is
made before the runs.

Usage: scripts/measure-startup.py [--program FILE] [--runs N] [--fonts DIR]
                                  [--baseline FILE] [DOCUMENT]

--fonts DIR makes the font files below DIR installed for the runs (as the user's own
fonts), to measure with more fonts than the machine has. Without --program the
optimized build/release/quillmar is built first. --baseline FILE also starts FILE (the
bare Qt window of bench/startup, from the same build) the same way and gives the ratio of
the program's first paint to it.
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

from program_run import (build_release_program, count_font_files, cpu_seconds,
                         private_environment, start_display)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POLL_SECONDS = 0.0005
QUIET_SECONDS = 1.0  # no change for this long: the window is complete
TIMEOUT_SECONDS = 30.0


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", help="the quillmar to start")
    parser.add_argument("--runs", type=int, default=5, help="runs of each kind")
    parser.add_argument("--fonts", help="a folder of extra font files")
    parser.add_argument("--baseline", help="a bare Qt window program to compare with")
    parser.add_argument("document", nargs="?", help="a document to open")
    return parser.parse_args()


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


def measure_baseline(baseline, env, screen, blank, runs):
    """The median first paint of the bare window, started as the program is."""
    firsts = []
    for _ in range(runs):
        wait_for_blank_screen(screen, blank)
        firsts.append(measure_once(baseline, [], env, screen)[0])
    return statistics.median(firsts)


def main():
    options = parse_arguments()
    program = options.program or build_release_program(ROOT)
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
        if options.baseline:
            bare = measure_baseline(options.baseline, env, screen, blank, options.runs)
            program_first = statistics.median(r[0] for r in results["warm"])
            print("bare Qt window first paint: median %.3f s; program (warm) / bare: %.2f"
                  % (bare, program_first / bare))
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
