#!/usr/bin/python3
"""The installed game: `cmake --install` into a scratch prefix, then the launcher
on the PATH starts a level from a player directory of its own.

    installed_game.py --build BUILD_DIR
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zx-install-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        subprocess.run(["cmake", "--install", options.build, "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        for path in ("bin/zarvoxel-x", "libexec/zarvoxel-x/zarvoxel", "share/zarvoxel-x/Data/Maps/Arenas/TestLevel.tlf",
                     "share/applications/zarvoxel-x.desktop", "share/icons/hicolor/128x128/apps/zarvoxel-x.png"):
            check(os.path.exists(os.path.join(prefix, path)), f"{path} is installed")
        with Image.open(os.path.join(prefix, "share/icons/hicolor/128x128/apps/zarvoxel-x.png")) as icon:
            check(icon.size == (128, 128), f"the large icon is 128 x 128, not {icon.size}")
        with open(os.path.join(prefix, "share/applications/zarvoxel-x.desktop")) as entry:
            desktop = entry.read()
        for line in ("Exec=zarvoxel-x", "Icon=zarvoxel-x", "Type=Application"):
            check(line in desktop, f"the desktop entry says {line}")

        # The player's directory is made on the first start; a screenshot taken
        # by the demo lands there, since the installed files are read-only.
        data_home = os.path.join(scratch, "data")
        demo = os.path.join(scratch, "short.zxdemo")
        with open(demo, "w") as f:
            f.write("ZXDEMO 1\nseed 1\n60 S installed\n90 E\n")
        subprocess.run(["chmod", "-R", "a-w", os.path.join(prefix, "share/zarvoxel-x")], check=True)
        env = dict(os.environ, XDG_DATA_HOME=data_home, PATH=os.path.join(prefix, "bin") + ":" + os.environ["PATH"])
        run = subprocess.run(["zarvoxel-x", "-skipto", "TestLevel", "-blockaudio", "-playdemo", demo],
                             env=env, capture_output=True, text=True, timeout=90, cwd=scratch)
        subprocess.run(["chmod", "-R", "u+w", os.path.join(prefix, "share/zarvoxel-x")], check=True)
        check(run.returncode == 0, f"the launcher's game exits with 0, not {run.returncode}:\n{run.stderr}")
        check("[LoadMapFile] Done" in run.stderr, f"the level loaded:\n{run.stderr}")
        player_dir = os.path.join(data_home, "zarvoxel-x")
        check(os.path.isfile(os.path.join(player_dir, "Configuration.lua"))
              and not os.path.islink(os.path.join(player_dir, "Configuration.lua")),
              "the player gets an own copy of Configuration.lua")
        check(os.path.islink(os.path.join(player_dir, "Data")), "the game data is linked, not copied")
        check(os.path.isfile(os.path.join(player_dir, "screenshots", "installed.png")),
              f"the screenshot is saved in the player's directory:\n{run.stderr}")

        # A second start keeps the player's configuration.
        with open(os.path.join(player_dir, "Configuration.lua"), "a") as f:
            f.write("-- mine\n")
        run = subprocess.run(["zarvoxel-x", "-skipto", "TestLevel", "-blockaudio", "-playdemo", demo],
                             env=env, capture_output=True, text=True, timeout=90, cwd=scratch)
        check(run.returncode == 0, f"the second start exits with 0:\n{run.stderr}")
        with open(os.path.join(player_dir, "Configuration.lua")) as f:
            check(f.read().endswith("-- mine\n"), "the player's configuration survives a restart")
    print("installed game: passed")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as fault:
        print(f"FAILED: {fault}", file=sys.stderr)
        sys.exit(1)
