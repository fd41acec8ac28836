#!/usr/bin/python3
"""scripts/mirror-data.py, the mirror behind `scripts/play.sh --watch`: a saved
file under data/ lands in the game directory, editors' scratch files and the
generators' inputs do not (those go through a content rebuild), and the mirror
ends with the process it serves."""
import os
import subprocess
import sys
import tempfile
import time

MIRROR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "mirror-data.py")


def wait_for(predicate, what, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def main():
    with tempfile.TemporaryDirectory(prefix="zx-mirror-") as top:
        source, build = os.path.join(top, "src"), os.path.join(top, "build")
        write(os.path.join(source, "data/Data/Scripts/Logic.lua"), "a = 1\n")
        write(os.path.join(source, "data/Levels/Lone.txt"), "level\n")
        write(os.path.join(build, "game/Data/Scripts/Logic.lua"), "a = 1\n")
        host = subprocess.Popen(["sleep", "600"])
        log_path = os.path.join(top, "mirror.log")
        with open(log_path, "w") as log:
            mirror = subprocess.Popen([sys.executable, MIRROR, "--while-pid", str(host.pid), source, build],
                                      stderr=log)
        try:
            wait_for(lambda: "copying edits" in read(log_path), "the mirror to start")
            write(os.path.join(source, "data/Data/Scripts/Logic.lua"), "a = 2\n")
            write(os.path.join(source, "data/Data/Scripts/Enemies/Slime/CConstructor.lua"), "b = 1\n")
            write(os.path.join(source, "data/Data/Scripts/.Logic.lua.swp"), "scratch")
            write(os.path.join(source, "data/Levels/Lone.txt"), "level, edited\n")
            game = os.path.join(build, "game")
            wait_for(lambda: os.path.exists(os.path.join(game, "Data/Scripts/Enemies/Slime/CConstructor.lua")),
                     "a new file copied into a new folder")
            wait_for(lambda: read(os.path.join(game, "Data/Scripts/Logic.lua")) == "a = 2\n", "the edit copied")
            # A generator's input asks for a rebuild (which fails here: no build tree) and is not copied.
            wait_for(lambda: "rebuilding the content failed" in read(log_path), "the content rebuild")
            assert not os.path.exists(os.path.join(game, "Levels/Lone.txt")), "level sources are built, not copied"
            assert not os.path.exists(os.path.join(game, "Data/Scripts/.Logic.lua.swp")), "scratch files stay"
            leftovers = [n for _, _, names in os.walk(game) for n in names if n.endswith(".mirror")]
            assert not leftovers, f"no scratch copies left behind: {leftovers}"
            host.kill()
            host.wait()
            mirror.wait(timeout=30)
            assert mirror.returncode == 0, f"the mirror ends with its host: {mirror.returncode}"
        finally:
            host.kill()
            if mirror.poll() is None:
                mirror.kill()
    print("PASS mirror_data")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print(f"FAIL mirror_data: {failure}", file=sys.stderr)
        sys.exit(1)
