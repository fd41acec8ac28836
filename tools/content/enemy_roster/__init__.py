"""Enemies of the roster, one module each, plus the blast they leave behind.

ROSTER lists (enemy, animations) pairs in the shape of make_enemies.py's table:
animations() returns (name, frames, ticks per frame) triples.
"""
from . import (angler_pony, badger_tank, bat, blast, dragonfly, dusterbot, equiterra, flamingo_bot, flying_squirrel,
               hopping_slime, hummingbird, jellyfish, springer, squirrel_bomber, terrorsprite, unibot)

ROSTER = [
    ("Blast", blast.animations),
    ("BadgerTank", badger_tank.animations),
    ("Jellyfish", jellyfish.animations),
    ("Springer", springer.animations),
    ("Bat", bat.animations),
    ("Hummingbird", hummingbird.animations),
    ("SquirrelBomber", squirrel_bomber.animations),
    ("FlyingSquirrel", flying_squirrel.animations),
    ("Dusterbot", dusterbot.animations),
    ("Terrorsprite", terrorsprite.animations),
    ("Unibot", unibot.animations),
    ("FlamingoBot", flamingo_bot.animations),
    ("AnglerPony", angler_pony.animations),
    ("Dragonfly", dragonfly.animations),
    ("EquiTerra", equiterra.animations),
    # Not one of the built-in presets: defined from data (Data/Scripts/Enemies/Presets.lua).
    ("HoppingSlime", hopping_slime.animations),
]
