"""Paints a level from its tile map: the back and front pictures, the collision
picture, the spawn list and the zone script, ready for `tlftool build-level`.

    make_level.py SOURCE.txt OUTPUT_DIR NAME

Lines of the source that begin with "@" are not map rows but spawn records,
"@ PRESET X Y", copied into the spawn list; a line "% look NAME" paints the
level in one of the looks of level_looks.py (the default is the dusk), and
lines that begin with "!" are painting options ("! no-sky": a faint haze
instead of the sky, for levels with background packs).
writes OUTPUT_DIR/NAME-back.png, NAME-front.png, NAME-collision.png,
NAME-spawns.txt and NAME-zones.lua.
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw

import zxart
from level_looks import DEFAULT_LOOK, LOOKS

TILE = 16
LINE = zxart.PALETTE["line"]
LEDGE = (170, 120, 70, 255)
ICE = (170, 226, 250, 255)
CONVEYOR = (90, 96, 104, 255)
SPIKE = (220, 220, 230, 255)
LADDER = (196, 150, 84, 255)
WATER = (52, 110, 200, 255)
WATER_LIGHT = (120, 180, 240, 255)
# How far around a pool its edge reaches: touching the edge but not the water
# takes the heroine out of the water. More than her fastest move in one tick.
WATER_EDGE = 4 * TILE
# The heroine is 52 pixels tall: a death pit's zone must be taller than her.
PIT_CATCH = 5 * TILE
SOLID_TILES = set("#123456789/\\=v~><")


def read_map(path):
    rows = [line.rstrip("\n") for line in open(path) if line.strip() and line[0] not in "@%!"]
    width = max(len(r) for r in rows)
    return [r.ljust(width, ".") for r in rows]


def haze(width, height):
    """A faint smoky tint instead of the sky: what lies behind shows through, and
    no chunk of the back layer is left empty (empty chunks are not packed)."""
    return Image.new("RGBA", (width, height), (24, 16, 32, 40))


def read_options(path):
    """Lines "! NAME" below the map: painting options. "! no-sky" leaves the back
    layer clear where there is no rock, for levels whose map script puts
    background packs behind it."""
    return {line[1:].strip() for line in open(path) if line.startswith("!")}


def read_spawns(path):
    """Lines "@ PRESET X Y" below the map: enemy spawn points, in pixels."""
    records = []
    for line in open(path):
        if line.startswith("@"):
            preset, x, y = line[1:].split()
            records.append((preset, str(int(x)), str(int(y))))
    return records


def read_look(path):
    """The look named by a "% look NAME" line, or the default."""
    for line in open(path):
        words = line.split()
        if len(words) == 3 and words[:2] == ["%", "look"]:
            if words[2] not in LOOKS:
                sys.exit(f"{path}: unknown look {words[2]!r}; the looks are {', '.join(LOOKS)}")
            return LOOKS[words[2]]
    return LOOKS[DEFAULT_LOOK]


def tile_solid_mask(tile):
    """The solid pixels of one tile as a set of (x, y) within it."""
    if tile == "#" or tile in "~><":
        return {(x, y) for x in range(TILE) for y in range(TILE)}
    if tile.isdigit():
        h = int(tile)
        return {(x, y) for x in range(TILE) for y in range(TILE - h, TILE)}
    if tile == "/":  # rises to the right: one pixel per pixel
        return {(x, y) for x in range(TILE) for y in range(TILE) if y >= TILE - 1 - x}
    if tile == "\\":
        return {(x, y) for x in range(TILE) for y in range(TILE) if y >= x}
    if tile == "=":
        return {(x, y) for x in range(TILE) for y in range(4)}
    if tile == "v":  # a ceiling corner: solid at the top, falling away below
        return {(x, y) for x in range(TILE) for y in range(TILE) if y <= TILE - 1 - abs(2 * x - TILE + 1) // 2}
    return set()


def sky(width, height, look):
    image = Image.new("RGBA", (width, height))
    draw = ImageDraw.Draw(image)
    top, bottom = look.sky_top, look.sky_bottom
    for y in range(height):
        t = y / max(1, height - 1)
        draw.line([(0, y), (width, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    rng = random.Random(11)
    for _ in range(width * height // 2500 if look.stars else 0):
        x, y = rng.randrange(width), rng.randrange(height * 2 // 3)
        shade = rng.randrange(160, 256)
        draw.point((x, y), fill=(shade, shade, 255, 255))
    # Far hills for depth.
    for colour, base, amp, freq in ((look.hills[0], 0.55, 40, 0.011), (look.hills[1], 0.7, 30, 0.017)):
        points = [(0, height)]
        for x in range(0, width + 8, 8):
            points.append((x, int(height * base + math.sin(x * freq) * amp + math.sin(x * freq * 2.7) * amp * 0.4)))
        points.append((width, height))
        draw.polygon(points, fill=colour)
    return image


def stone(gx, gy, look):
    """Stone blocks of 16 x 8 in running bond, each a little lighter or darker."""
    row = gy // 8
    shifted = gx + (row % 2) * 8
    if gy % 8 == 0 or shifted % 16 == 0:
        return look.rock_dark
    block = (row * 7919 + (shifted // 16) * 104729) % 3
    return (look.rock, look.rock_light, look.rock)[block] if (gx + gy) % 13 else look.rock_light


def surface_tops(image, collision, look):
    """A band of moss (or snow, rust, sand) on every solid surface open to the
    sky, so the ground reads as ground."""
    src = collision.load()
    dst = image.load()
    w, h = collision.size
    for x in range(w):
        for y in range(1, h):
            if src[x, y][3] != 0 and src[x, y - 1][3] == 0:
                for d in range(3):
                    if y + d < h and src[x, y + d][3] != 0 and dst[x, y + d] in (look.rock, look.rock_light, look.rock_dark):
                        dst[x, y + d] = look.surface


def paint_tiles(image, grid, look):
    pixels = image.load()
    rng = random.Random(5)
    for ty, row in enumerate(grid):
        for tx, tile in enumerate(row):
            ox, oy = tx * TILE, ty * TILE
            solid = tile_solid_mask(tile)
            if tile in "#/\\v123456789":
                for (x, y) in solid:
                    pixels[ox + x, oy + y] = stone(ox + x, oy + y, look)
            elif tile == "=":
                for (x, y) in solid:
                    pixels[ox + x, oy + y] = LEDGE if y < 3 else look.rock_dark
            elif tile == "~":
                for (x, y) in solid:
                    pixels[ox + x, oy + y] = ICE if y < 5 else look.rock
            elif tile in "><":
                for (x, y) in solid:
                    stripe = ((x + (y if tile == ">" else -y)) // 4) % 2
                    pixels[ox + x, oy + y] = CONVEYOR if stripe else look.rock_dark
            elif tile == "H":
                for y in range(TILE):
                    for x in (3, 12):
                        pixels[ox + x, oy + y] = LADDER
                    if y % 5 == 2:
                        for x in range(3, 13):
                            pixels[ox + x, oy + y] = LADDER
            elif tile == "X":
                for x in range(TILE):
                    h = 12 - abs((x % 8) * 2 - 7) * 12 // 7
                    for y in range(TILE - max(2, h), TILE):
                        pixels[ox + x, oy + y] = SPIKE
            elif tile == "P":
                for x in range(TILE):
                    for y in range(TILE):
                        if (x + y) % 6 == 0:
                            pixels[ox + x, oy + y] = (120, 20, 30, 255)
            elif tile == "S":
                for x in range(0, TILE, 4):
                    pixels[ox + x, oy + TILE - 1] = (240, 200, 120, 255)
            elif tile == "W":
                surface = ty == 0 or grid[ty - 1][tx] != "W"
                for x in range(TILE):
                    for y in range(TILE):
                        ripple = surface and y < 2 + (x // 4) % 2
                        pixels[ox + x, oy + y] = WATER_LIGHT if ripple else WATER


def outline_solids(image, collision):
    """Line-art edges: every drawn pixel next to a clear pixel of the collision
    picture gets the line colour, so solid ground reads clearly."""
    src = collision.load()
    dst = image.load()
    w, h = collision.size
    for y in range(h):
        for x in range(w):
            if src[x, y][3] == 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3] == 0:
                    dst[x, y] = LINE
                    break


def front_layer(grid, width, height, look):
    """Grass tufts over the tops of rock, drawn in front of the heroine."""
    image = zxart.new_canvas(width, height)
    draw = ImageDraw.Draw(image)
    rng = random.Random(9)
    for ty in range(1, len(grid)):
        for tx, tile in enumerate(grid[ty]):
            if tile != "#" or grid[ty - 1][tx] != "." or rng.random() < 0.35:
                continue
            base = ty * TILE
            for _ in range(3):
                x = tx * TILE + rng.randrange(TILE)
                h = rng.randrange(3, 7)
                draw.line([(x, base + 1), (x + rng.choice((-1, 0, 1)), base - h)], fill=look.tuft, width=1)
                draw.point((x, base - h), fill=look.tuft_tip)
    return image


def zone_runs(grid, letter):
    """Rectangles of a zone letter: vertical runs per column merged across neighbours."""
    rects = []
    seen = set()
    for ty, row in enumerate(grid):
        for tx, tile in enumerate(row):
            if tile != letter or (tx, ty) in seen:
                continue
            x1 = tx
            while x1 + 1 < len(row) and row[x1 + 1] == letter:
                x1 += 1
            y1 = ty
            while y1 + 1 < len(grid) and all(grid[y1 + 1][x] == letter for x in range(tx, x1 + 1)):
                y1 += 1
            for y in range(ty, y1 + 1):
                for x in range(tx, x1 + 1):
                    seen.add((x, y))
            rects.append((tx * TILE, ty * TILE, (x1 + 1) * TILE, (y1 + 1) * TILE))
    return rects


def zone_script(grid, name):
    lines = [f"-- Zones of {name}, generated from its tile map by make_level.py; do not edit."]
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "H")):
        lines.append(f'Ladder_Create("Ladder{i}", {l}, {t}, {r}, {b})')
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "X")):
        lines += [f'DamageZone_Create("Spikes{i}")',
                  f'DamageZone_SetProperty("Rectangle", {l}, {t}, {r}, {b})',
                  'DamageZone_SetProperty("DamageToPlayer", 2)', "DL_PopActiveObject()"]
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "P")):
        # A pit catches her once her whole box is inside its zone, so the zone
        # reaches at least PIT_CATCH above the pit's bottom, however shallow the P rows.
        top = min(t - 2 * TILE, b - PIT_CATCH)
        lines += [f'DamageZone_Create("Pit{i}")',
                  f'DamageZone_SetProperty("Rectangle", {l}, {top}, {r}, {b})',
                  'DamageZone_SetProperty("IsDeathPit", true)', "DL_PopActiveObject()"]
    # Floors that act on whoever stands on them: the zone is the tile row above.
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "~")):
        lines.append(f'Slip_Create("Ice{i}", {l}, {t - TILE}, {r}, {t})')
    for letter, push in ((">", 1.0), ("<", -1.0)):
        for i, (l, t, r, b) in enumerate(zone_runs(grid, letter)):
            lines.append(f'Push_Create("Conveyor{letter == ">" and "R" or "L"}{i}", {l}, {t - TILE}, {r}, {t}, {push}, 0)')
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "S")):
        lines.append(f'Slide_Create("Slide{i}", {l}, {t}, {r}, {b}, 0.5)')
    # Water: a trigger whose first rectangle is the pool and whose second is the
    # pool's edge; its script puts her in the water or takes her out.
    for i, (l, t, r, b) in enumerate(zone_runs(grid, "W")):
        e = WATER_EDGE
        lines += [f'ZTrigger_Create("Water{i}")', 'ZTrigger_SetProperty("HitboxesTotal", 2)',
                  f'ZTrigger_SetProperty("Hitbox", 0, {l}, {t}, {r}, {b})',
                  f'ZTrigger_SetProperty("Hitbox", 1, {l - e}, {t - e}, {r + e}, {b + e})',
                  'ZTrigger_SetProperty("CallData", "Data/Scripts/Zones/Water.lua")', "DL_PopActiveObject()"]
    return "\n".join(lines) + "\n"


def main(source, out_dir, name):
    grid = read_map(source)
    look = read_look(source)
    width, height = len(grid[0]) * TILE, len(grid) * TILE
    collision = zxart.new_canvas(width, height)
    cpix = collision.load()
    for ty, row in enumerate(grid):
        for tx, tile in enumerate(row):
            for (x, y) in tile_solid_mask(tile):
                cpix[tx * TILE + x, ty * TILE + y] = (255, 255, 255, 255)
    back = haze(width, height) if "no-sky" in read_options(source) else sky(width, height, look)
    paint_tiles(back, grid, look)
    surface_tops(back, collision, look)
    outline_solids(back, collision)
    os.makedirs(out_dir, exist_ok=True)
    zxart.save_png(back, os.path.join(out_dir, f"{name}-back.png"))
    zxart.save_png(front_layer(grid, width, height, look), os.path.join(out_dir, f"{name}-front.png"))
    zxart.save_png(collision, os.path.join(out_dir, f"{name}-collision.png"))
    with open(os.path.join(out_dir, f"{name}-spawns.txt"), "w") as f:
        f.write(f"# Spawns of {name}: preset x y\n")
        for record in read_spawns(source):
            f.write(" ".join(record) + "\n")
    with open(os.path.join(out_dir, f"{name}-zones.lua"), "w") as f:
        f.write(zone_script(grid, name))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
