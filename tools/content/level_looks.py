"""The looks a tile-map level can be painted in: the sky and far hills behind
it, the stone of its ground, what grows or lies on top, and the tufts drawn in
front of the heroine. A level source picks one with a line "% look NAME"."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Look:
    sky_top: tuple
    sky_bottom: tuple
    hills: tuple          # two far-hill colours, far first
    stars: bool
    rock: tuple           # stone block, its lighter and its mortar shade
    rock_light: tuple
    rock_dark: tuple
    surface: tuple        # the band on every open top
    tuft: tuple           # the tufts in front, and their tips
    tuft_tip: tuple


LOOKS = {
    # The first levels' dusk over mossy stone.
    "Dusk": Look((36, 30, 76), (150, 96, 140), ((96, 64, 120, 255), (72, 48, 96, 255)), True,
                 (116, 94, 78, 255), (138, 114, 94, 255), (70, 54, 46, 255), (104, 150, 84, 255),
                 (88, 196, 96, 255), (46, 130, 60, 255)),
    # Daylight, green hills, sandstone and thick grass.
    "Meadow": Look((92, 170, 236), (196, 228, 250), ((128, 186, 140, 255), (96, 160, 108, 255)), False,
                   (176, 140, 96, 255), (198, 164, 118, 255), (120, 92, 64, 255), (96, 176, 72, 255),
                   (112, 204, 84, 255), (60, 140, 52, 255)),
    # Soot and rust under a furnace glow.
    "Foundry": Look((40, 24, 24), (168, 84, 40), ((84, 48, 40, 255), (60, 36, 34, 255)), False,
                    (96, 92, 100, 255), (120, 116, 126, 255), (52, 50, 58, 255), (150, 84, 48, 255),
                    (190, 110, 60, 255), (110, 60, 40, 255)),
    # Pale ice caves: blue stone under snow.
    "Glacier": Look((120, 160, 210), (226, 240, 252), ((176, 204, 232, 255), (148, 184, 220, 255)), False,
                    (108, 132, 170, 255), (132, 158, 196, 255), (70, 88, 124, 255), (240, 246, 255, 255),
                    (226, 240, 255, 255), (170, 200, 236, 255)),
    # A sunken reef: teal water light, coral-coloured stone and weed.
    "Reef": Look((20, 70, 110), (60, 150, 170), ((28, 96, 120, 255), (20, 76, 100, 255)), False,
                 (190, 120, 110, 255), (214, 146, 132, 255), (120, 70, 70, 255), (236, 200, 150, 255),
                 (70, 170, 120, 255), (30, 110, 80, 255)),
    # Rooftops at night: dark slate, steel edges, city haze.
    "Skyline": Look((16, 16, 44), (70, 52, 110), ((44, 40, 80, 255), (30, 28, 60, 255)), True,
                    (84, 84, 104, 255), (104, 104, 126, 255), (46, 46, 62, 255), (150, 160, 180, 255),
                    (120, 130, 150, 255), (80, 86, 104, 255)),
    # The last fortress: blood-red sky, black stone, ash.
    "Fortress": Look((30, 8, 16), (120, 30, 36), ((70, 20, 30, 255), (48, 14, 22, 255)), True,
                     (70, 62, 70, 255), (90, 80, 90, 255), (36, 30, 38, 255), (130, 120, 120, 255),
                     (150, 60, 60, 255), (90, 30, 30, 255)),
}

DEFAULT_LOOK = "Dusk"
