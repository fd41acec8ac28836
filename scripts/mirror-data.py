#!/usr/bin/python3
"""Keeps the game directory in step with the sources while the game runs with
-watch: a file saved under data/ is copied into build/game/ at once, and a
change to a content generator's input (data/Levels/, tools/content/) rebuilds
the generated content, which CMake limits to the outputs that depend on it.

    scripts/mirror-data.py [--while-pid PID] SOURCE_ROOT BUILD_DIR

Started by `scripts/play.sh --watch`, it ends when the game process does. Files
are found changed by their modification time and size, checked a few times a
second; copies land under a scratch name and are renamed into place, so the game
never reads half a file.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

POLL_SECONDS = 0.3
# Inputs of the content generators; their outputs are written into the game
# directory by the build, never copied from here.
GENERATOR_INPUTS = ("data/Levels", "tools/content")


def snapshot(root, folders):
    """{relative path: (mtime_ns, size)} of every file under the folders."""
    files = {}
    for folder in folders:
        top = os.path.join(root, folder)
        for directory, _, names in os.walk(top):
            for name in names:
                if name.startswith(".") or name.endswith("~") or name.endswith(".swp"):
                    continue
                path = os.path.join(directory, name)
                try:
                    info = os.stat(path)
                except OSError:
                    continue  # saved away between the listing and the look
                files[os.path.relpath(path, root)] = (info.st_mtime_ns, info.st_size)
    return files


def changed_files(before, after):
    return sorted(path for path, stamp in after.items() if before.get(path) != stamp)


def copy_into_game(source_root, game_dir, relative):
    """data/X -> GAME/X through a scratch file renamed into place."""
    inside = os.path.relpath(relative, "data")
    target = os.path.join(game_dir, inside)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    scratch = os.path.join(os.path.dirname(target), "." + os.path.basename(target) + ".mirror")
    shutil.copy2(os.path.join(source_root, relative), scratch)
    os.replace(scratch, target)
    return inside


def is_generator_input(relative):
    return any(relative == folder or relative.startswith(folder + os.sep) for folder in GENERATOR_INPUTS)


def rebuild_content(build_dir):
    started = time.time()
    result = subprocess.run(["cmake", "--build", build_dir, "--target", "game_content"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        print(f"mirror: rebuilding the content failed:\n{result.stdout[-3000:]}", file=sys.stderr, flush=True)
        return False
    made = [line.split("] ", 1)[-1] for line in result.stdout.splitlines()
            if "Building" in line or "Drawing" in line or "Generating" in line or "Game data" in line]
    print(f"mirror: content rebuilt in {time.time() - started:.1f} s" + (": " + "; ".join(made) if made else ""),
          file=sys.stderr, flush=True)
    return True


def sync(source_root, build_dir, changes):
    game_dir = os.path.join(build_dir, "game")
    rebuild = False
    for relative in changes:
        if is_generator_input(relative):
            rebuild = True
            continue
        if relative.startswith("data" + os.sep):
            try:
                inside = copy_into_game(source_root, game_dir, relative)
                print(f"mirror: {relative} -> game/{inside}", file=sys.stderr, flush=True)
            except OSError as error:
                print(f"mirror: could not copy {relative}: {error}", file=sys.stderr, flush=True)
    if rebuild:
        rebuild_content(build_dir)


def alive(pid):
    if pid is None:
        return True
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--while-pid", type=int, help="stop when this process has ended")
    parser.add_argument("source_root")
    parser.add_argument("build_dir")
    options = parser.parse_args()
    folders = ["data"] + [folder for folder in GENERATOR_INPUTS if not folder.startswith("data")]
    if not os.path.isdir(os.path.join(options.build_dir, "game")):
        print(f"mirror: {options.build_dir}/game does not exist; build the game first", file=sys.stderr)
        return 1
    print("mirror: copying edits under data/ into the game directory", file=sys.stderr, flush=True)
    seen = snapshot(options.source_root, folders)
    while alive(options.while_pid):
        time.sleep(POLL_SECONDS)
        now = snapshot(options.source_root, folders)
        changes = changed_files(seen, now)
        seen = now
        if changes:
            sync(options.source_root, options.build_dir, changes)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(0)
