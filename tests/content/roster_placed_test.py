#!/usr/bin/python3
"""The game shows its whole roster: every enemy preset of the spawn manager's
table meets the heroine in at least one of the game's levels, either by a spawn
line of the level's source or by its constructor in the level's map scripts."""
import glob
import os
import re
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def presets():
    """(name, constructor path) of each row of the preset table."""
    with open(os.path.join(ROOT, "src", "world", "SpawnManager.cpp")) as f:
        return re.findall(r'\{"(\w+)", "(Data/Scripts/Enemies/[\w/]+\.lua)"', f.read())


def placed_in(level):
    """Preset names spawned by the level's source, and every text of its map scripts."""
    with open(os.path.join(ROOT, "data", "Levels", level + ".txt")) as f:
        spawned = {line.split()[1] for line in f if line.startswith("@ ")}
    maps = os.path.join(ROOT, "data", "Data", "Scripts", "Maps")
    scripts = [os.path.join(maps, level + ".lua")] + glob.glob(os.path.join(maps, level, "*.lua"))
    text = ""
    for script in scripts:
        with open(script) as f:
            text += f.read()
    return spawned, text


class RosterPlaced(unittest.TestCase):
    def test_every_preset_meets_the_heroine_in_a_game_level(self):
        from level_routes import ROUTES
        table = presets()
        self.assertEqual(len(table), 30, "the preset table as read")
        # The game's levels are the tile maps among the routes (the Tiled bonus level is not one).
        found = [placed_in(level) for level in ROUTES
                 if os.path.exists(os.path.join(ROOT, "data", "Levels", level + ".txt"))]
        missing = [name for name, constructor in table
                   if not any(name in spawned or constructor in text for spawned, text in found)]
        self.assertEqual(missing, [], f"presets in none of the levels {sorted(ROUTES)}")

    def test_every_constructor_exists(self):
        for name, constructor in presets():
            self.assertTrue(os.path.isfile(os.path.join(ROOT, "data", constructor)), f"{name}: {constructor}")


if __name__ == "__main__":
    unittest.main()
