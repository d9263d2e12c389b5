#!/usr/bin/env python3
"""Measures the processor time an idle quillmar uses.

Starts the program with a document on a private Xvfb display, waits until its screen has
been still for a while (loading, layout and the background passes done), then counts the
processor time it uses over a stretch in which nobody touches it; then closes the document
with Ctrl+W and counts again with no document open.

Usage: scripts/measure-idle-cpu.py [--program FILE] [--seconds N] DOCUMENT

Without --program the optimized build/release/quillmar is built first.
"""

import argparse
import mmap
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from program_run import build_release_program, cpu_seconds, private_environment, start_display

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STILL_SECONDS = 3.0  # no change on the screen for this long: the program is idle
SETTLE_TIMEOUT_SECONDS = 600.0
POLL_SECONDS = 0.05


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", help="the quillmar to start")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of each count")
    parser.add_argument("document", help="the document to open")
    return parser.parse_args()


def wait_until_still(screen, child):
    """Seconds until the screen stopped changing."""
    started = time.monotonic()
    with open(screen, "rb") as f:
        pixels = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        seen, last = pixels[:], started
        while time.monotonic() - started < SETTLE_TIMEOUT_SECONDS:
            if child.poll() is not None:
                sys.exit("the program ended (exit code %s)" % child.returncode)
            now = time.monotonic()
            if pixels[:] != seen:
                seen, last = pixels[:], now
            elif now - last > STILL_SECONDS:
                return last - started
            time.sleep(POLL_SECONDS)
        pixels.close()
    sys.exit("the screen did not come to rest in %d s" % SETTLE_TIMEOUT_SECONDS)


def count_idle(child, seconds):
    before = cpu_seconds(child.pid)
    time.sleep(seconds)
    return cpu_seconds(child.pid) - before


def main():
    options = parse_arguments()
    program = options.program or build_release_program(ROOT)
    root = tempfile.mkdtemp(prefix="qm-idle-")
    server = child = None
    try:
        env = private_environment(root)
        server, display, screen = start_display(root)
        env["DISPLAY"] = display
        child = subprocess.Popen([program, os.path.abspath(options.document)], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
        settled = wait_until_still(screen, child)
        opened = count_idle(child, options.seconds)
        print("document open: still after %.1f s; %.3f s of processor time in %.0f s idle (%.2f %%)"
              % (settled, opened, options.seconds, 100 * opened / options.seconds))
        subprocess.run(["xdotool", "key", "ctrl+w"], env=env, check=True)
        wait_until_still(screen, child)
        closed = count_idle(child, options.seconds)
        print("document closed: %.3f s of processor time in %.0f s idle (%.2f %%)"
              % (closed, options.seconds, 100 * closed / options.seconds))
    finally:
        if child:
            os.killpg(child.pid, signal.SIGKILL)
            child.wait()
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
