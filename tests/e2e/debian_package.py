#!/usr/bin/python3
"""The Debian package: cpack wraps the built tree into a .deb, Debian's own
checks pass on it (desktop-file-validate, appstreamcli, lintian), and the game
unpacked from it with `dpkg -x` into a scratch root plays a demo through its
launcher.

    debian_package.py --build BUILD_DIR

The package is made from the tree the build already assembled; nothing is
compiled again.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e as e2e  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/liberation"
# The libraries the game links, by the Debian packages that hold them.
RUNTIME_PACKAGES = ("liballegro5.2", "liballegro-image5.2", "liballegro-ttf5.2", "liballegro-acodec5.2",
                    "liballegro-audio5.2", "liblua5.2-0", "libfreetype6", "fonts-liberation")
INSTALLED_FILES = ("usr/bin/zarvoxel-x", "usr/games/zarvoxel-x", "usr/libexec/zarvoxel-x/zarvoxel",
                   "usr/share/zarvoxel-x/Bootstrap.lua", "usr/share/zarvoxel-x/Data/Maps/Meadow.tlf",
                   "usr/share/applications/zarvoxel-x.desktop",
                   "usr/share/icons/hicolor/32x32/apps/zarvoxel-x.png",
                   "usr/share/icons/hicolor/128x128/apps/zarvoxel-x.png",
                   "usr/share/doc/zarvoxel-x/copyright", "usr/share/doc/zarvoxel-x/changelog.gz",
                   "usr/share/man/man6/zarvoxel-x.6.gz")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def make_package(build, out):
    made = run(["cpack", "-G", "DEB", "-B", out], cwd=build, timeout=600)
    check(made.returncode == 0, f"cpack -G DEB succeeds:\n{made.stdout}\n{made.stderr}")
    packages = glob.glob(os.path.join(out, "*.deb"))
    check(len(packages) == 1, f"cpack writes one .deb, not {packages}")
    return packages[0]


def check_control(deb):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Depends", "Maintainer", "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    check(fields["Package"] == "zarvoxel-x", f"the package is zarvoxel-x, not {fields['Package']!r}")
    check(fields["Section"] == "games", f"the package is in section games, not {fields['Section']!r}")
    check(os.path.basename(deb) == f"zarvoxel-x_{fields['Version']}_{fields['Architecture']}.deb",
          f"the file is named the Debian way: {os.path.basename(deb)}")
    depends = {re.split(r"[ (]", entry.strip())[0] for entry in fields["Depends"].split(",")}
    for package in RUNTIME_PACKAGES:
        check(package in depends, f"the package depends on {package}: {fields['Depends']}")


def check_with_debian_tools(deb, root):
    desktop = os.path.join(root, "usr/share/applications/zarvoxel-x.desktop")
    validated = run(["desktop-file-validate", desktop])
    check(validated.returncode == 0 and not validated.stdout.strip(),
          f"desktop-file-validate passes:\n{validated.stdout}{validated.stderr}")

    metainfo = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    check(len(metainfo) == 1, f"one AppStream metainfo file, not {metainfo}")
    validated = run(["appstreamcli", "validate", "--no-net", metainfo[0]])
    check(validated.returncode == 0, f"appstreamcli validate passes:\n{validated.stdout}{validated.stderr}")
    component = ElementTree.parse(metainfo[0]).getroot()
    check(os.path.basename(metainfo[0]) == component.findtext("id") + ".metainfo.xml",
          "the metainfo file is named after its component id")
    check(component.findtext("launchable") == "zarvoxel-x.desktop", "the metainfo launches the desktop entry")
    check(os.path.isfile(os.path.join(root, "usr/bin", component.findtext("provides/binary"))),
          "the binary the metainfo provides is installed")

    linted = run(["lintian", "--fail-on", "error", deb], timeout=600)
    errors = [line for line in linted.stdout.splitlines() if line.startswith("E:")]
    check(linted.returncode == 0 and not errors, f"lintian finds no error:\n{linted.stdout}{linted.stderr}")
    print(linted.stdout, end="")


def play_installed(root, scratch):
    # The scratch root stands for a system with the package's dependencies
    # installed: the game's font is a link into fonts-liberation's files.
    os.makedirs(os.path.join(root, os.path.dirname(FONT_DIR[1:])), exist_ok=True)
    os.symlink(FONT_DIR, os.path.join(root, FONT_DIR[1:]))
    font = os.path.join(root, "usr/share/zarvoxel-x/Data/TransRobot.ttf")
    check(os.path.islink(font) and not os.path.isabs(os.readlink(font)),
          "the system font is a relative link, not a second copy")
    check(os.path.isfile(font), f"the font link resolves: {os.readlink(font)}")

    demo = os.path.join(scratch, "walk.zxdemo")
    e2e.route_demo(demo, [(100, 300, ["Right"])], [(180, "standing"), (300, "walked")], 310)
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(scratch, "data"))
    # Started the way a Debian menu starts a game: through the /usr/games link.
    played = run([os.path.join(root, "usr/games/zarvoxel-x"), "-skipto", "Meadow", "-blockaudio", "-playdemo", demo],
                 env=env, timeout=120, cwd=scratch)
    check(played.returncode == 0, f"the installed game exits with 0, not {played.returncode}:\n{played.stderr}")
    check("[LoadMapFile] Done" in played.stderr, f"the level loaded:\n{played.stderr}")
    e2e.clean_trace(played.stderr)
    positions = e2e.pella_positions(played.stderr)
    check(set(positions) == {"standing", "walked"}, f"both screenshots log Pella:\n{played.stderr}")
    check(positions["walked"][0] > positions["standing"][0] + 50,
          f"Pella walks right in the installed game: {positions}")
    shot = os.path.join(scratch, "data", "zarvoxel-x", "screenshots", "walked.png")
    check(e2e.colourful(shot), "the screenshot shows the level, not a blank window")


def main():
    code = e2e.rerun_on_own_display()
    if code is not None:
        sys.exit(code)
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    options = parser.parse_args()
    for tool in ("cpack", "dpkg-deb", "desktop-file-validate", "appstreamcli", "lintian"):
        check(shutil.which(tool), f"{tool} is installed (scripts/install-packages.sh --tests installs it)")
    with tempfile.TemporaryDirectory(prefix="zx-deb-") as scratch:
        deb = make_package(os.path.abspath(options.build), os.path.join(scratch, "out"))
        check_control(deb)
        root = os.path.join(scratch, "root")
        subprocess.run(["dpkg", "-x", deb, root], check=True)
        for path in INSTALLED_FILES:
            check(os.path.exists(os.path.join(root, path)), f"{path} is in the package")
        check(not glob.glob(os.path.join(root, "usr/share/zarvoxel-x/screenshots")),
              "no screenshots of the build tree are packaged")
        check_with_debian_tools(deb, root)
        play_installed(root, scratch)
    print("debian package: passed")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as fault:
        print(f"FAILED: {fault}", file=sys.stderr)
        sys.exit(1)
