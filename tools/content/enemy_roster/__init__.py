"""Enemies of the roster, one module each, plus the blast they leave behind.

ROSTER lists (enemy, animations) pairs in the shape of make_enemies.py's table:
animations() returns (name, frames, ticks per frame) triples.
"""
from . import badger_tank, blast, jellyfish

ROSTER = [
    ("Blast", blast.animations),
    ("BadgerTank", badger_tank.animations),
    ("Jellyfish", jellyfish.animations),
]
