"""What the measuring scripts share: a private environment for one program run, a private
Xvfb display whose screen lies in a memory-mapped file, and a process's processor time."""

import os
import shutil
import subprocess
import sys

SCREEN = "1280x1024x24"
FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".pfb", ".t1", ".pfa", ".otc")


def build_release_program(root):
    """Builds the optimized program and gives its path."""
    subprocess.run([os.path.join(root, "scripts", "build.sh"),
                    os.path.join(root, "build", "release"), "Release",
                    "-DQM_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(root, "build", "release", "quillmar")


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def private_environment(root, fonts=None):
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
