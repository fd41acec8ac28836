#!/usr/bin/python3
"""The level painter: a "% look" line repaints the pictures but never changes
what is solid or which zones exist, an unknown look is refused with its name
and the known ones, and every death pit is deep enough to catch the heroine."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content")
MAP = """\
########
#......#
#..H...#
#..H=..#
#~~#XX>#
########
@ Tick 40 20
"""


def paint(directory, source_text, name):
    source = os.path.join(directory, name + ".txt")
    with open(source, "w") as f:
        f.write(source_text)
    return subprocess.run([sys.executable, os.path.join(TOOLS, "make_level.py"), source, directory, name],
                          capture_output=True, text=True)


class LevelLooks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zx-looks-")

    def picture(self, name, part):
        with Image.open(os.path.join(self.dir, f"{name}-{part}.png")) as image:
            return image.convert("RGB")  # bounding boxes of RGBA pictures look at alpha only

    def read(self, name, part):
        with open(os.path.join(self.dir, f"{name}-{part}")) as f:
            return f.read()

    def test_a_look_repaints_but_keeps_solids_zones_and_spawns(self):
        self.assertEqual(paint(self.dir, MAP, "Plain").returncode, 0)
        for look in ("Meadow", "Glacier", "Fortress"):
            with self.subTest(look=look):
                run = paint(self.dir, f"% look {look}\n" + MAP, look)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIsNotNone(ImageChops.difference(self.picture("Plain", "back"),
                                                           self.picture(look, "back")).getbbox())
                self.assertIsNone(ImageChops.difference(self.picture("Plain", "collision"),
                                                        self.picture(look, "collision")).getbbox())
                self.assertEqual(self.read("Plain", "zones.lua").replace("Plain", look), self.read(look, "zones.lua"))
                self.assertEqual(self.read("Plain", "spawns.txt").replace("Plain", look),
                                 self.read(look, "spawns.txt"))

    def test_an_unknown_look_is_refused_by_name(self):
        run = paint(self.dir, "% look Swamp\n" + MAP, "Odd")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("unknown look 'Swamp'", run.stderr)
        self.assertIn("Meadow", run.stderr)



class DeathPits(unittest.TestCase):
    HEROINE_HEIGHT = 52

    def test_every_pit_zone_is_taller_than_the_heroine(self):
        # One row of P under a gap three rows deep, and a pit of P rows five deep.
        shallow = "#......#\n#......#\n##..####\n#.....##\n#.....##\n##PP####\n"
        deep = "#......#\n##..####\n##PP####\n##PP####\n##PP####\n##PP####\n##PP####\n"
        directory = tempfile.mkdtemp(prefix="zx-pits-")
        for name, source in (("Shallow", shallow), ("Deep", deep)):
            with self.subTest(pit=name):
                self.assertEqual(paint(directory, source, name).returncode, 0)
                with open(os.path.join(directory, f"{name}-zones.lua")) as f:
                    rects = re.findall(r'"Rectangle", (-?\d+), (-?\d+), (-?\d+), (-?\d+)', f.read())
                self.assertEqual(len(rects), 1)
                left, top, right, bottom = map(int, rects[0])
                self.assertGreater(bottom - top, self.HEROINE_HEIGHT)
                self.assertEqual((left, right, bottom), (32, 64, len(source.splitlines()) * 16))


if __name__ == "__main__":
    unittest.main()
