#!/usr/bin/python3
"""tlftool import-tiled from the command line, on small maps written here by hand.

    tiled_import_cli.py CASE --tool PATH/tlftool

The maps are 4 x 3 tiles of 8 pixels over one tileset picture of four tiles:
  gid 1  red, solid paint
  gid 2  green with one blue pixel at (1, 0), to see flips by
  gid 3  white in its bottom half only
  gid 4  yellow, and solid = true in the tileset
"""
import argparse
import base64
import gzip
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from PIL import Image

CASES = {}

RED, GREEN, BLUE, WHITE, YELLOW = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255), (255, 255, 0, 255)
# The back layer and the collision layer of the common map, rows top first.
BACK = [[0, 0, 0, 0], [0, 2, 0, 0], [1, 1, 3, 4]]
COLLISION = [[0, 0, 0, 0], [0, 0, 0, 0], [1, 1, 0, 0]]
OBJECTS_XML = '<objectgroup id="9" name="objects"><object id="1" type="start" x="4" y="6"><point/></object></objectgroup>'
OBJECTS_JSON = {"type": "objectgroup", "name": "objects", "objects": [{"id": 1, "type": "start", "x": 4, "y": 6, "point": True}]}


def case(function):
    CASES[function.__name__] = function
    return function


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)
    return path


def tile_pictures(work):
    """The tileset sheet, and the same four tiles as pictures of their own."""
    tiles = []
    for colour, rows in ((RED, range(8)), (GREEN, range(8)), (WHITE, range(4, 8)), (YELLOW, range(8))):
        tile = Image.new("RGBA", (8, 8), (0, 0, 0, 0))
        for y in rows:
            for x in range(8):
                tile.putpixel((x, y), colour)
        tiles.append(tile)
    tiles[1].putpixel((1, 0), BLUE)
    sheet = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    for i, tile in enumerate(tiles):
        sheet.paste(tile, ((i % 2) * 8, (i // 2) * 8))
        tile.save(f"{work}/tile{i}.png")
    sheet.save(f"{work}/tiles.png")


TSX_BODY = ('<image source="tiles.png" width="16" height="16"/>'
            '<tile id="3"><properties><property name="solid" type="bool" value="true"/></properties></tile>')


def tsx_element(attributes=""):
    return f'<tileset {attributes} name="tiles" tilewidth="8" tileheight="8" tilecount="4" columns="2">{TSX_BODY}</tileset>'


def tsj_object():
    return {"name": "tiles", "tilewidth": 8, "tileheight": 8, "tilecount": 4, "columns": 2, "image": "tiles.png",
            "imagewidth": 16, "imageheight": 16,
            "tiles": [{"id": 3, "properties": [{"name": "solid", "type": "bool", "value": True}]}]}


def cells_bytes(rows):
    return b"".join(struct.pack("<I", gid) for row in rows for gid in row)


def xml_data(rows, encoding):
    """A TMX <data> element in one of Tiled's layer encodings."""
    if encoding == "xml":
        return "<data>" + "".join(f'<tile gid="{gid}"/>' for row in rows for gid in row) + "</data>"
    if encoding == "csv":
        return '<data encoding="csv">\n' + ",\n".join(",".join(map(str, row)) for row in rows) + "\n</data>"
    raw = cells_bytes(rows)
    packed = {"base64": raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw)}[encoding]
    compression = "" if encoding == "base64" else f' compression="{encoding}"'
    return f'<data encoding="base64"{compression}>\n   {base64.b64encode(packed).decode()}\n</data>'


def tmx(layers, tilesets=None, properties="", size=(4, 3), attributes='orientation="orthogonal"'):
    tilesets = tsx_element('firstgid="1"') if tilesets is None else tilesets
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" {attributes} renderorder="right-down" '
            f'width="{size[0]}" height="{size[1]}" tilewidth="8" tileheight="8" infinite="0">\n'
            f'{properties}{tilesets}\n{layers}\n</map>\n')


def tile_layer(name, rows, encoding="csv", extra=""):
    return f'<layer id="1" name="{name}" width="{len(rows[0])}" height="{len(rows)}"{extra}>{xml_data(rows, encoding)}</layer>\n'


def json_layer(name, rows, encoding="array"):
    layer = {"type": "tilelayer", "name": name, "width": len(rows[0]), "height": len(rows), "opacity": 1, "visible": True,
             "x": 0, "y": 0}
    if encoding == "array":
        layer["data"] = [gid for row in rows for gid in row]
    else:
        raw = cells_bytes(rows)
        packed = {"base64": raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw)}[encoding]
        layer.update(encoding="base64", data=base64.b64encode(packed).decode())
        if encoding != "base64":
            layer["compression"] = encoding
    return layer


def tmj(layers, tilesets=None):
    tilesets = [dict(firstgid=1, **tsj_object())] if tilesets is None else tilesets
    return json.dumps({"type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
                       "width": 4, "height": 3, "tilewidth": 8, "tileheight": 8, "infinite": False,
                       "tilesets": tilesets, "layers": layers}, indent=1)


def import_map(tool, work, name, text, level="T", expect_ok=True):
    path = write(f"{work}/{name}", text)
    out = f"{work}/out-{name}"
    result = run(tool, "import-tiled", path, "--name", level, "--out", out)
    if expect_ok:
        check(result.returncode == 0, f"{name} imports:\n{result.stderr}")
    return result, out


def archive_bytes(out, level="T"):
    with open(f"{out}/Data/Maps/{level}.tlf", "rb") as f:
        return f.read()


def lumps(tool, out, level="T"):
    """The archive's lumps by name, as stored (tag included)."""
    where = f"{out}/lumps"
    result = run(tool, "extract", f"{out}/Data/Maps/{level}.tlf", "-o", where)
    check(result.returncode == 0, result.stderr)
    found = {}
    for name in os.listdir(where):
        with open(f"{where}/{name}", "rb") as f:
            found[name[:-len(".lump")]] = f.read()
    return found


def image_pixel(lump, x, y):
    """A pixel of an IMAGE lump in its chunk's coordinates; clear outside the stored part."""
    _, full_w, full_h, off_x, off_y, tex_w, tex_h, _ = struct.unpack_from("<B7I", lump, 10)
    u, v = x - off_x, y - off_y
    if not (0 <= u < tex_w and 0 <= v < tex_h):
        return (0, 0, 0, 0)
    at = 10 + 1 + 28 + (v * tex_w + u) * 4
    return tuple(lump[at:at + 4])


def clip_solid(lump, x, y):
    width, height, _ = struct.unpack_from("<HHI", lump, 11)
    row_bytes = (width + 7) // 8
    return bool(lump[19 + y * row_bytes + x // 8] >> (x % 8) & 1)


def spawn_records(lump):
    count = struct.unpack_from("<i", lump, 10)[0]
    at, records = 14, []
    for _ in range(count):
        size = lump[at]
        name = lump[at + 1:at + 1 + size].decode()
        x, y = struct.unpack_from("<ii", lump, at + 1 + size)
        records.append((name, x, y))
        at += 1 + size + 8
    return records


def script(out, level="T"):
    with open(f"{out}/Data/Scripts/Maps/{level}.lua") as f:
        return f.read()


@case
def every_encoding_and_both_forms_make_the_same_archive(tool, work):
    tile_pictures(work)
    write(f"{work}/tiles.tsx", '<?xml version="1.0"?>\n' + tsx_element())
    write(f"{work}/tiles.tsj", json.dumps(dict(type="tileset", **tsj_object())))
    images = "".join(f'<tile id="{i}"><image source="tile{i}.png" width="8" height="8"/>'
                     + ('<properties><property name="solid" type="bool" value="true"/></properties>' if i == 3 else "")
                     + "</tile>" for i in range(4))
    collection = f'<tileset firstgid="1" name="tiles" tilewidth="8" tileheight="8" tilecount="4" columns="0">{images}</tileset>'
    variants = {}
    for encoding in ("csv", "xml", "base64", "zlib", "gzip"):
        variants[f"tmx {encoding}"] = ("m.tmx", tmx(tile_layer("back", BACK, encoding) + tile_layer("collision", COLLISION, encoding) + OBJECTS_XML))
    for encoding in ("array", "base64", "zlib", "gzip"):
        variants[f"tmj {encoding}"] = ("m.tmj", tmj([json_layer("back", BACK, encoding), json_layer("collision", COLLISION, encoding), OBJECTS_JSON]))
    layers = tile_layer("back", BACK) + tile_layer("collision", COLLISION) + OBJECTS_XML
    variants["tmx external tsx"] = ("m.tmx", tmx(layers, '<tileset firstgid="1" source="tiles.tsx"/>'))
    variants["tmx image collection"] = ("m.tmx", tmx(layers, collection))
    json_layers = [json_layer("back", BACK), json_layer("collision", COLLISION), OBJECTS_JSON]
    variants["tmj external tsx"] = ("m.tmj", tmj(json_layers, [{"firstgid": 1, "source": "tiles.tsx"}]))
    variants["tmj external tsj"] = ("m.tmj", tmj(json_layers, [{"firstgid": 1, "source": "tiles.tsj"}]))
    first = None
    for label, (file_name, text) in variants.items():
        _, out = import_map(tool, work, file_name, text)
        data = archive_bytes(out)
        if first is None:
            first = (label, data, out)
        check(data == first[1], f"{label} makes the same archive as {first[0]}")
    # What that archive holds: the tiles where the map puts them, collision from
    # the collision layer and from the solid tile.
    found = lumps(tool, first[2])
    back = found["LB000000"]
    for (x, y), colour in (((8, 8), GREEN), ((9, 8), BLUE), ((0, 16), RED), ((16, 19), (0, 0, 0, 0)),
                           ((16, 20), WHITE), ((24, 16), YELLOW), ((0, 0), (0, 0, 0, 0))):
        check(image_pixel(back, x, y) == colour, f"back pixel {x},{y} is {colour}: {image_pixel(back, x, y)}")
    clip = found["LC000000"]
    for (x, y), solid in (((0, 16), True), ((15, 23), True), ((16, 20), False), ((24, 16), True), ((31, 23), True),
                          ((8, 8), False), ((4, 4), False)):
        check(clip_solid(clip, x, y) == solid, f"pixel {x},{y} solid: {solid}")
    check("LF000000" not in found, "no front layer, no front chunks")


@case
def flips_turn_the_tile(tool, work):
    tile_pictures(work)
    h, v, d = 0x80000000, 0x40000000, 0x20000000
    # The blue marker sits at (1, 0) of the tile; where each flip puts it.
    table = [(0, (1, 0)), (h, (6, 0)), (v, (1, 7)), (h | v, (6, 7)), (d, (0, 1)), (d | h, (7, 1)), (d | v, (0, 6)),
             (d | h | v, (7, 6))]
    for flags, (x, y) in table:
        text = tmx(tile_layer("back", [[2 | flags]]) + OBJECTS_XML, size=(1, 1))
        _, out = import_map(tool, work, "flip.tmx", text)
        back = lumps(tool, out)["LB000000"]
        check(image_pixel(back, x, y) == BLUE, f"flags {flags:#x}: the marker at {x},{y}")
        check(sum(image_pixel(back, u, w) == BLUE for u in range(8) for w in range(8)) == 1, f"flags {flags:#x}: one marker")


@case
def offsets_opacity_front_and_image_layers(tool, work):
    tile_pictures(work)
    Image.new("RGBA", (4, 2), BLUE).save(f"{work}/strip.png")
    layers = (tile_layer("back", [[1, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]], extra=' offsetx="2" offsety="3"')
              + tile_layer("Decor", [[0, 0, 0, 0], [0, 0, 0, 1], [0, 0, 0, 0]], extra=' opacity="0.5"').replace(
                  "<data", '<properties><property name="zx.layer" value="front"/></properties><data')
              + '<imagelayer id="5" name="back" offsetx="20" offsety="18"><image source="strip.png"/></imagelayer>\n'
              + '<group id="6" name="collision" offsetx="8"><layer id="7" name="ground" width="4" height="3">'
              + xml_data([[0, 0, 0, 0], [0, 0, 0, 0], [1, 0, 0, 0]], "csv") + "</layer></group>\n"
              + '<layer id="8" name="back" width="4" height="3" visible="0">' + xml_data(BACK, "csv") + "</layer>\n"
              + OBJECTS_XML.replace("</objectgroup>", '\n<object id="5" name="Wasp" type="spawn" x="3" y="3" visible="0"/></objectgroup>'))
    attributes = 'orientation="orthogonal" backgroundcolor="#102030"'
    result, out = import_map(tool, work, "m.tmx", tmx(layers, attributes=attributes))
    for hidden in ('layer "back": hidden in the editor, so left out', 'object 5 "Wasp": hidden in the editor, so left out'):
        check(hidden in result.stderr and "m.tmx:" in result.stderr, result.stderr)
    found = lumps(tool, out)
    back, front, clip = found["LB000000"], found["LF000000"], found["LC000000"]
    check(image_pixel(back, 2, 3) == RED and image_pixel(back, 1, 3) == (16, 32, 48, 255),
          "the offset moves the layer, over the map's background colour")
    check(image_pixel(back, 20, 18) == BLUE and image_pixel(back, 23, 19) == BLUE, "the image layer at its offset")
    check(image_pixel(front, 24, 8) == (255, 0, 0, 128), f"half opacity: {image_pixel(front, 24, 8)}")
    check(clip_solid(clip, 8, 16) and not clip_solid(clip, 7, 16), "the group's offset moves its collision layer")
    check(image_pixel(back, 9, 8) != BLUE, "the hidden layer is not drawn")
    check(spawn_records(found["BSpawnInfo"]) == [], "the hidden object is not placed")


@case
def every_object_type_is_placed(tool, work):
    tile_pictures(work)
    objects = [
        ('start', 'x="16" y="40"', '', '<point/>'),
        ('checkpoint', 'name="Midway" x="64" y="32" width="64" height="96"', '', ''),
        ('checkpoint', 'x="200" y="32" width="32" height="32"', '<property name="respawn_x" type="int" value="210"/><property name="respawn_y" type="int" value="40"/>', ''),
        ('spawn', 'name="Wasp" x="100" y="50"', '', '<point/>'),
        ('spawn', 'name="Tick" x="130" y="70" width="16" height="16"', '', ''),
        ('trigger', 'name="Boom" x="10" y="0" width="20" height="30"', '<property name="script" value="Data/Scripts/Maps/T/Boom.lua"/>', ''),
        ('deathpit', 'x="40" y="180" width="32" height="12"', '', ''),
        ('damage', 'name="Spikes" x="80" y="90" width="16" height="8"', '<property name="amount" type="int" value="3"/>', ''),
        ('ladder', 'x="150" y="20" width="16" height="80"', '', ''),
        ('water', 'x="0" y="100" width="48" height="40"', '', ''),
        ('camera', 'x="0" y="0" width="256" height="192"', '', ''),
        ('goal', 'x="220" y="100" width="30" height="60"', '<property name="next" value="Meadow"/>', ''),
        ('pack', 'name="Far" x="0" y="0" width="256" height="120"', '<property name="Image" value="Root/Images/Furniture/FoundryFar/0"/><property name="Depth" type="float" value="-0.95"/><property name="Appearances" value="2,1"/><property name="ForceScroll" value="1,0"/>', ''),
    ]
    body = "".join(f'<object id="{i + 1}" type="{t}" {a}>' + (f"<properties>{p}</properties>" if p else "") + f"{s}</object>\n"
                   for i, (t, a, p, s) in enumerate(objects))
    layers = tile_layer("back", [[1] * 32] * 24) + f'<objectgroup id="2" name="objects">\n{body}</objectgroup>'
    props = '<properties><property name="music" value="Meadow"/><property name="look" value="Meadow"/></properties>'
    result, out = import_map(tool, work, "m.tmx", tmx(layers, properties=props, size=(32, 24)))
    check("T: 256 x 192 pixels, 1 x 1 chunks" in result.stdout, result.stdout)
    for summary in ("2 checkpoints", "2 spawns", "1 start", "1 goal", "1 pack", "1 water", "1 deathpit"):
        check(summary in result.stdout, f"{summary} in {result.stdout}")
    text = script(out)
    expected = [
        'LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")',
        "MapM_SetPlayerStart(16, 40, 0)",
        'Camera_SetProperty("Boundaries", 0, 0, 256, 192)',
        '    {"Midway", 64, 32, 64, 96, 86, 32},',
        '    {"Checkpoint1", 200, 32, 32, 32, 210, 40},',
        'ZX.PlaceTrigger("Boom", 10, 0, 30, 30, "Data/Scripts/Maps/T/Boom.lua")',
        'DamageZone_SetProperty("Rectangle", 40, 112, 72, 192)',
        'DamageZone_SetProperty("IsDeathPit", true)',
        'DamageZone_Create("Spikes")\nDamageZone_SetProperty("Rectangle", 80, 90, 96, 98)\nDamageZone_SetProperty("DamageToPlayer", 3)',
        'Ladder_Create("Ladder0", 150, 20, 166, 100)',
        'ZTrigger_SetProperty("Hitbox", 0, 0, 100, 48, 140)\nZTrigger_SetProperty("Hitbox", 1, -64, 36, 112, 204)',
        'ZX.PlaceTrigger("Goal", 220, 100, 250, 160, "Data/Scripts/Maps/T/Goal.lua")',
        'MapBGM_CreatePack("Far")\nMapBGM_SetPackProperty("Image", "Root/Images/Furniture/FoundryFar/0")\n'
        'MapBGM_SetPackProperty("Dimensions", 0, 0, 256, 120)\nMapBGM_SetPackProperty("Depth", -0.95)\n'
        'MapBGM_SetPackProperty("Appearances", 2, 1)\nMapBGM_SetPackProperty("ForceScroll", true, false)\n'
        'MapBGM_SetPackProperty("Activate")',
        'AudioManager_PlayMusic("Meadow")',
    ]
    for line in expected:
        check(line in text, f"the script holds:\n{line}\n--- script:\n{text}")
    with open(f"{out}/Data/Scripts/Maps/T/Goal.lua") as f:
        goal = f.read()
    check('ZX.NextLevel = "Meadow"' in goal and "NextLevel.lua" in goal, goal)
    found = lumps(tool, out)
    check(spawn_records(found["BSpawnInfo"]) == [("Wasp", 100, 50), ("Tick", 130, 70)], spawn_records(found["BSpawnInfo"]))


@case
def bad_maps_are_refused_with_their_place(tool, work):
    tile_pictures(work)
    raw = cells_bytes(BACK)
    cut = base64.b64encode(zlib.compress(raw)[:-6]).decode()
    table = [
        ("unknown layer", "m.tmx", tmx(tile_layer("scenery", BACK) + OBJECTS_XML), 'm.tmx:4: layer "scenery": a layer is named back'),
        ("missing tileset file", "m.tmx", tmx(OBJECTS_XML, '<tileset firstgid="1" source="nowhere.tsx"/>'), "m.tmx:3: cannot read the tileset file"),
        ("tile outside every tileset", "m.tmx", tmx(tile_layer("back", [[0, 0, 0, 0], [0, 0, 9, 0], [0, 0, 0, 0]]) + OBJECTS_XML),
         'layer "back", cell (2, 1): tile 9 lies outside every tileset'),
        ("zlib stream cut short", "m.tmx", tmx(f'<layer id="1" name="back" width="4" height="3"><data encoding="base64" compression="zlib">{cut}</data></layer>' + OBJECTS_XML),
         'm.tmx:4: layer "back": the zlib data is cut short'),
        ("isometric map", "m.tmx", tmx(OBJECTS_XML, attributes='orientation="isometric"'), "m.tmx:2: the map is isometric; only orthogonal"),
        ("map beyond the level limits", "m.tmx", tmx(OBJECTS_XML, size=(40000, 3)), "a level is at most 256000 pixels across"),
        ("too many pixels in all", "m.tmx", tmx(OBJECTS_XML, size=(8000, 8000)), "pixels in all"),
        ("unknown object type", "m.tmx", tmx('<objectgroup id="2" name="objects">\n<object id="7" name="Bob" type="boss" x="1" y="1"/></objectgroup>'),
         'm.tmx:5: object 7 "Bob": the object type "boss" is not one of start, checkpoint'),
        ("missing property", "m.tmx", tmx(OBJECTS_XML.replace("</objectgroup>", '\n<object id="3" type="goal" x="1" y="1" width="5" height="5"/></objectgroup>')),
         'm.tmx:5: object 3 "": a goal object needs the property "next"'),
        ("no start", "m.tmx", tmx(tile_layer("back", BACK)), "has no start object"),
        ("broken XML", "m.tmx", tmx(OBJECTS_XML).replace("</map>", "<layer"), "not well-formed XML"),
        ("polygon", "m.tmx", tmx(OBJECTS_XML.replace("<point/>", '<polygon points="0,0 1,1"/>')), "a polygon object is not read"),
        ("json path names the layer", "m.tmj", tmj([OBJECTS_JSON, {"type": "tilelayer", "name": "walls", "width": 4, "height": 3, "data": [0] * 12}]),
         'm.tmj: layers[1] (layer "walls"): a layer is named back'),
        ("json path names the object", "m.tmj", tmj([dict(OBJECTS_JSON, objects=OBJECTS_JSON["objects"] + [{"id": 4, "name": "W", "type": "damage", "x": 0, "y": 0, "width": 4, "height": 4}])]),
         'm.tmj: layers[0].objects[1] (object 4 "W"): a damage object needs the property "amount"'),
        ("json cut short", "m.tmj", tmj([OBJECTS_JSON])[:-30], "m.tmj: not valid JSON"),
        ("json wrong cell count", "m.tmj", tmj([OBJECTS_JSON, dict(json_layer("back", BACK), data=[1, 2])]), "the data holds 2 cells, the layer 12"),
        ("tileset spacing below 0", "m.tmx", tmx(tile_layer("back", BACK) + OBJECTS_XML, tsx_element('firstgid="1" spacing="-8"')),
         'tileset "tiles": tiles, margin, spacing and tile offset are 0 to 4096 pixels'),
        ("object far outside the map", "m.tmx", tmx(OBJECTS_XML.replace('x="4"', 'x="1e300"')), "the object lies far outside the map"),
        ("layer offset far outside the map", "m.tmx", tmx(tile_layer("back", BACK, extra=' offsetx="-1e12"') + OBJECTS_XML),
         "the layer's offset lies far outside the map"),
        ("infinite map", "m.tmx", tmx(OBJECTS_XML, attributes='orientation="orthogonal" infinite="1"').replace('infinite="0"', ""), "the map is infinite"),
    ]
    for label, name, text, message in table:
        result, out = import_map(tool, work, name, text, expect_ok=False)
        check(result.returncode == 1, f"{label}: refused, exit 1 ({result.returncode}): {result.stderr}")
        check(message in result.stderr, f"{label}: the message names it:\n  want {message}\n  got  {result.stderr}")
        check(not os.path.exists(f"{out}/Data/Maps/T.tlf"), f"{label}: no archive written")
    result = run(tool, "import-tiled", "x.tmx", "--name", "../evil", "--out", work)
    check(result.returncode == 2, "a level name that is a path is refused")


SKIPPED = 77  # CTest's SKIP_RETURN_CODE for this script
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@case
def the_editor_agrees(tool, work):
    """Tiled itself as a second writer: the example level saved by the editor as
    JSON imports to the same archive, byte for byte, as the XML it was drawn in."""
    import shutil
    if not shutil.which("tiled"):
        print("SKIP the_editor_agrees: the tiled editor is not installed (apt install tiled)")
        sys.exit(SKIPPED)
    source = os.path.join(ROOT, "data", "Levels", "tiled")
    for name in os.listdir(source):
        shutil.copy(os.path.join(source, name), work)
    generator = os.path.join(ROOT, "tools", "content", "make_tiled_tiles.py")
    check(subprocess.run([sys.executable, generator, f"{work}/orchard-tiles.png", "Meadow"]).returncode == 0,
          "the tileset picture is painted")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work)
    exported = subprocess.run(["tiled", "--export-map", f"{work}/Orchard.tmx", f"{work}/Orchard.tmj"], env=env,
                              capture_output=True, text=True, timeout=120)
    check(exported.returncode == 0 and os.path.exists(f"{work}/Orchard.tmj"), f"tiled exports the map:\n{exported.stderr}")
    outs = []
    for name in ("Orchard.tmx", "Orchard.tmj"):
        out = f"{work}/out-{name}"
        result = run(tool, "import-tiled", f"{work}/{name}", "--name", "Orchard", "--out", out)
        check(result.returncode == 0, f"{name} imports:\n{result.stderr}")
        outs.append(out)
    check(archive_bytes(outs[0], "Orchard") == archive_bytes(outs[1], "Orchard"), "both forms make the same archive")
    scripts = [script(out, "Orchard").split("\n", 1)[1] for out in outs]  # the first line names the source file
    check(scripts[0] == scripts[1], "both forms make the same map script")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--tool", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zx-tiled-") as work:
        try:
            CASES[options.case](options.tool, work)
        except AssertionError as failure:
            print(f"FAIL {options.case}: {failure}", file=sys.stderr)
            return 1
    print(f"PASS {options.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
