#!/usr/bin/env python3
"""tlftool from the command line, one case per CTest entry.

Fixtures (PNG files, Lua sources, lump bodies) are written here with the standard
library only. Archives are also parsed here independently of the engine, so a
fault shared by the tool and the reader cannot hide itself.

    tlftool_cli.py CASE --tool PATH/TO/tlftool
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

TOOL = None
CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, expect=0):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True, errors='replace')
    if expect is not None and result.returncode != expect:
        raise Failure(f'tlftool {" ".join(args)}: exit {result.returncode}, wanted {expect}\n'
                      f'stdout: {result.stdout}\nstderr: {result.stderr}')
    return result


def write(path, data):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def png(width, height, pixels):
    """A PNG of 8-bit RGBA rows, top first."""
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    rows = b''.join(b'\x00' + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def tag(name):
    return name.encode().ljust(10, b'\x00')


def palette_lump(colours, variants):
    body = tag('PALETTE') + struct.pack('<I', len(colours)) + b''.join(bytes(c) for c in colours)
    body += struct.pack('<I', len(variants))
    for name, vcolours in variants:
        body += bytes([len(name)]) + name.encode() + b''.join(bytes(c) for c in vcolours)
    return body


def archive(lumps):
    """An archive with the directory in the given order, bodies back to back."""
    out = b'ZarvoxelX TLF'.ljust(16, b'!') + struct.pack('<I', len(lumps))
    offset = 20 + sum(9 + len(name) for name, _ in lumps)
    for name, body in lumps:
        out += bytes([len(name)]) + name + struct.pack('<II', offset, 0)
        offset += len(body)
    return out + b''.join(body for _, body in lumps)


def parse(data):
    """Directory of an archive: [(name, offset)], checked independently of the engine."""
    count = struct.unpack_from('<I', data, 16)[0]
    pos, entries = 20, []
    for _ in range(count):
        length = data[pos]
        name = data[pos + 1:pos + 1 + length]
        offset = struct.unpack_from('<I', data, pos + 1 + length)[0]
        entries.append((name, offset))
        pos += 9 + length
    return entries, pos


def lump_body(data, name):
    entries, _ = parse(data)
    offsets = sorted(o for _, o in entries) + [len(data)]
    for entry_name, offset in entries:
        if entry_name == name:
            return data[offset:min(o for o in offsets if o > offset)]
    raise Failure(f'no lump {name!r}')


HERO = [(x * 40, y * 90, 200 - x * 30, 255 - x * 60 - y * 40) for y in range(2) for x in range(3)]
HERO_BYTES = bytes(v for p in HERO for v in p)
LUA = b'-- made by the test\nlocal t = {"\xc3\xa9", 1}\nreturn t\n'
PALETTE = palette_lump([(255, 0, 0), (0, 128, 255)], [('Night', [(0, 0, 64), (255, 255, 255)])])


def source_tree(root):
    write(f'{root}/Startup.lua', LUA)
    write(f'{root}/Enemies/Bat/CConstructor.lua', b'Enemy_Create("Bat")\n')
    write(f'{root}/Sprites/Hero.png', png(3, 2, HERO_BYTES))
    write(f'{root}/Colours/Hero.lump', PALETTE)
    write(f'{root}/.editor-backup', b'never packed')


@case
def help(tmp):
    out = run('--help').stdout
    for command in ('list', 'extract', 'pack', 'verify'):
        check(command in out, f'--help does not mention {command}')
        text = run(command, '--help').stdout
        check(text.startswith(f'usage: tlftool {command}'), f'{command} --help: {text!r}')
    run('frobnicate', expect=2)
    run('list', '--bogus', 'x.tlf', expect=2)
    run('verify', expect=2)
    run(expect=2)


@case
def pack_verify_extract_roundtrip(tmp):
    source_tree(f'{tmp}/src')
    first = f'{tmp}/first.tlf'
    run('pack', first, f'{tmp}/src')
    check('sound' in run('verify', first).stdout, 'verify did not call the archive sound')

    data = read(first)
    entries, directory_end = parse(data)
    names = [name for name, _ in entries]
    check(names == [b'Colours/Hero', b'Enemies/Bat/CConstructor.lua', b'Sprites/Hero', b'Startup.lua'],
          f'lumps: {names}')
    check(entries[0][1] == directory_end, 'the first body does not follow the directory')
    # The IMAGE lump holds the PNG's pixels exactly, alpha not premultiplied.
    image = lump_body(data, b'Sprites/Hero')
    check(image[:10] == tag('IMAGE') and image[10] == 1, f'image header {image[:11]!r}')
    check(struct.unpack_from('<7I', image, 11) == (3, 2, 0, 0, 3, 2, 24), 'image sizes')
    check(image[39:63] == HERO_BYTES and image[63:] == b'\x00', 'image pixels or hitboxes')
    script = lump_body(data, b'Startup.lua')
    check(script == tag('SCRIPT') + struct.pack('<I', len(LUA)) + LUA, 'script lump')
    check(lump_body(data, b'Colours/Hero') == PALETTE, 'raw lump')

    listing = run('list', first).stdout
    for line in ('PALETTE', 'Colours/Hero', 'IMAGE', 'Sprites/Hero  (rgba 3x2)', 'SCRIPT'):
        check(line in listing, f'list lacks {line!r}:\n{listing}')
    check(f'{len(image):10d}  IMAGE' in listing, f'list shows the wrong image size:\n{listing}')

    run('extract', first, '-o', f'{tmp}/out')
    check(read(f'{tmp}/out/Startup.lua.lump') == script, 'extracted script lump')
    check(read(f'{tmp}/out/Sprites/Hero.lump') == image, 'extracted image lump')
    second = f'{tmp}/second.tlf'
    run('pack', second, f'{tmp}/out')
    check(read(second) == data, 'packing the extracted lumps did not rebuild the archive byte for byte')

    run('extract', first, 'Colours/Hero', '--output', f'{tmp}/one')
    check(os.listdir(f'{tmp}/one') == ['Colours'] and read(f'{tmp}/one/Colours/Hero.lump') == PALETTE,
          'extracting one lump')
    result = run('extract', first, 'Missing', '-o', f'{tmp}/none', expect=1)
    check('no lump named "Missing"' in result.stderr, result.stderr)


@case
def decode_and_repack(tmp):
    source_tree(f'{tmp}/src')
    first = f'{tmp}/first.tlf'
    run('pack', first, f'{tmp}/src')
    run('extract', first, '--decode', '-o', f'{tmp}/decoded')
    check(read(f'{tmp}/decoded/Startup.lua') == LUA, 'decoded script source')
    check(os.path.exists(f'{tmp}/decoded/Sprites/Hero.png'), 'decoded image')
    check(read(f'{tmp}/decoded/Colours/Hero.lump') == PALETTE, 'palette stays stored')
    # The decoded PNG packs to the same pixels: nothing was lost on the way out.
    run('pack', f'{tmp}/again.tlf', f'{tmp}/decoded')
    check(read(f'{tmp}/again.tlf') == read(first), 'decoded files did not pack back to the same archive')


@case
def single_colour(tmp):
    write(f'{tmp}/src/Flat.png', png(5, 4, bytes([10, 20, 30, 128]) * 20))
    write(f'{tmp}/src/Busy.png', png(2, 1, bytes([10, 20, 30, 128, 10, 20, 30, 129])))
    run('pack', f'{tmp}/plain.tlf', f'{tmp}/src')
    check(lump_body(read(f'{tmp}/plain.tlf'), b'Flat')[10] == 1, 'single colour without the flag')

    run('pack', f'{tmp}/flat.tlf', f'{tmp}/src', '--single-colour')
    data = read(f'{tmp}/flat.tlf')
    flat = lump_body(data, b'Flat')
    check(flat[10] == 7 and struct.unpack_from('<7I', flat, 11) == (5, 4, 0, 0, 5, 4, 4), 'single-colour sizes')
    check(flat[39:43] == bytes([10, 20, 30, 128]), 'single-colour pixel')
    check(lump_body(data, b'Busy')[10] == 1, 'an image of two colours stays raw')
    run('verify', f'{tmp}/flat.tlf')
    run('extract', f'{tmp}/flat.tlf', '--decode', '-o', f'{tmp}/out')
    run('pack', f'{tmp}/again.tlf', f'{tmp}/out', '--single-colour')
    check(read(f'{tmp}/again.tlf') == data, 'single-colour image did not survive decode and repack')


def packed_sample(tmp):
    source_tree(f'{tmp}/src')
    path = f'{tmp}/sample.tlf'
    run('pack', path, f'{tmp}/src')
    return read(path)


def expect_rejected(tmp, label, data, fragment):
    path = f'{tmp}/{label}.tlf'
    write(path, data)
    result = run('verify', path, expect=1)
    check(path in result.stderr and fragment in result.stderr,
          f'{label}: stderr lacks the archive name or {fragment!r}:\n{result.stderr}')


@case
def verify_rejects_truncated(tmp):
    data = packed_sample(tmp)
    entries, directory_end = parse(data)
    offsets = dict(entries)
    # A cut inside one body takes the tags of every later body with it, so only
    # the last body (Startup.lua) can be cut on its own.
    cuts = [
        ('header', 12, 'cannot hold the header'),
        ('count', 18, 'cannot hold the header and the lump count'),
        ('directory', directory_end - 3, 'directory entry 3 runs past the end of the file'),
        ('first_tag', directory_end + 4, 'lump Colours/Hero starts at'),
        ('middle_body', offsets[b'Sprites/Hero'] + 45, 'lump Startup.lua starts at'),
        ('last_length', offsets[b'Startup.lua'] + 12, 'ends before its source length'),
        ('last_byte', len(data) - 1, f'claims {len(LUA)} source bytes'),
    ]
    for label, size, fragment in cuts:
        expect_rejected(tmp, label, data[:size], fragment)


@case
def verify_rejects_bit_flips(tmp):
    data = packed_sample(tmp)
    entries, directory_end = parse(data)
    offsets = dict(entries)
    first_entry_offset_at = 20 + 1 + len(entries[0][0])
    image = offsets[b'Sprites/Hero']

    def flip(index, bits):
        return data[:index] + bytes([data[index] ^ bits]) + data[index + 1:]

    def set_offset(entry_index, offset):
        at = 20 + sum(9 + len(name) for name, _ in entries[:entry_index]) + 1 + len(entries[entry_index][0])
        return data[:at] + struct.pack('<I', offset) + data[at + 4:]

    flips = [
        ('count', flip(19, 0x80), 'the directory claims'),
        ('name_order', flip(21, 0x20), 'not sorted'),                       # "Colours" -> "colours"
        ('offset_high', flip(first_entry_offset_at + 3, 0x40), 'its tag does not fit'),
        ('offset_into_directory', set_offset(1, directory_end - 12), 'inside the header and directory'),
        ('shared_body', set_offset(3, image), 'overlaps'),
        ('tag', flip(image + 2, 0x80), 'malformed type tag'),
        ('compression', flip(image + 10, 0x01), 'compression code 0'),
        ('pixel_bytes', flip(image + 35 + 3, 0x01), 'pixel bytes'),
        ('texture_width', flip(image + 27 + 1, 0x01), 'texture needs'),
        ('palette_count', flip(offsets[b'Colours/Hero'] + 10, 0x04), 'Colours/Hero'),
    ]
    for label, flipped, fragment in flips:
        expect_rejected(tmp, label, flipped, fragment)


@case
def pack_refuses_bad_input(tmp):
    def refused(label, args, fragment):
        out = f'{tmp}/{label}.tlf'
        result = run('pack', out, *args, expect=None)
        check(result.returncode != 0, f'{label}: pack succeeded')
        check(fragment in result.stderr, f'{label}: stderr lacks {fragment!r}:\n{result.stderr}')
        check(not os.path.exists(out), f'{label}: an archive was written')

    write(f'{tmp}/dup/A.png', png(1, 1, [1, 2, 3, 4]))
    write(f'{tmp}/dup/A.lump', tag('MAPINFO') + b'x')
    refused('duplicate', [f'{tmp}/dup'], 'already taken')
    write(f'{tmp}/other/level.dat', b'data')
    refused('untyped', [f'{tmp}/other'], 'give --type')
    write(f'{tmp}/badpng/Broken.png', b'\x89PNG not really')
    refused('bad_png', [f'{tmp}/badpng'], 'not a PNG file')
    write(f'{tmp}/short/Cut.lump', tag('IMAGE') + b'\x01\x02')
    refused('unverifiable', [f'{tmp}/short'], 'would not verify')
    refused('missing_input', [f'{tmp}/does-not-exist'], 'no such file')
    result = run('pack', f'{tmp}/t.tlf', f'{tmp}/other', '--type', 'ELEVENBYTES', expect=2)
    check('1 to 10 bytes' in result.stderr, result.stderr)
    # With a tag, any file packs.
    run('pack', f'{tmp}/typed.tlf', f'{tmp}/other', '--type', 'MAPINFO')
    check(lump_body(read(f'{tmp}/typed.tlf'), b'level.dat') == tag('MAPINFO') + b'data', 'typed raw file')


@case
def extract_refuses_unsafe_names(tmp):
    body = tag('MAPINFO') + b'1'
    names = [b'/abs', b'../evil', b'good', b'ok/../../x', b'twice//slash']
    path = f'{tmp}/unsafe.tlf'
    write(path, archive([(name, body) for name in sorted(names)]))
    result = run('extract', path, '-o', f'{tmp}/out/inner', expect=1)
    for name in names:
        if name != b'good':
            check(name.decode() in result.stderr, f'{name!r} not refused:\n{result.stderr}')
    found = sorted(os.path.relpath(os.path.join(d, f), tmp) for d, _, fs in os.walk(tmp) for f in fs)
    check(found == ['out/inner/good.lump', 'unsafe.tlf'], f'files written: {found}')


# --- Hit points beside pictures, and --trim ------------------------------------------

def write_text(path, text):
    write(path, text.encode())


def picture(path, size, dots=()):
    """A transparent picture with single opaque pixels at dots: [((x, y), (r, g, b, a))]."""
    width, height = size
    pixels = bytearray(width * height * 4)
    for (x, y), colour in dots:
        pixels[(y * width + x) * 4:(y * width + x + 1) * 4] = bytes(colour)
    write(path, png(width, height, pixels))


def lumps(path):
    """{name: body} of an archive."""
    data = read(path)
    return {name.decode(): lump_body(data, name) for name, _ in parse(data)[0]}


def image_lump(body):
    """(compression, full w, full h, offset x, offset y, texture w, texture h, pixels, hitboxes)."""
    check(body[:10] == tag('IMAGE'), f'not an IMAGE lump: {body[:10]!r}')
    compression = body[10]
    full_w, full_h, off_x, off_y, tex_w, tex_h, size = struct.unpack_from('<7I', body, 11)
    pixels = body[39:39 + size]
    count = body[39 + size]
    boxes = [struct.unpack_from('<4H', body, 40 + size + 8 * i) for i in range(count)]
    check(len(body) == 40 + size + 8 * count, 'bytes after the hitboxes')
    return compression, (full_w, full_h), (off_x, off_y), (tex_w, tex_h), pixels, boxes


@case
def points_go_into_the_image(tmp):
    src = f'{tmp}/src'
    picture(f'{src}/Body/Run3.png', (100, 90), [((71, 52), (255, 0, 0, 255))])
    write_text(f'{src}/Body/Run3.points',
               '# muzzle first\n'
               '71 52\n'
               '\n'
               '   3,4   # a second point, comma-separated\r\n'
               '10 20 30 40\n'
               '65535 0\n')
    picture(f'{src}/Plain.png', (2, 2))
    run('pack', f'{tmp}/out.tlf', src)
    run('verify', f'{tmp}/out.tlf')
    found = lumps(f'{tmp}/out.tlf')
    check(sorted(found) == ['Body/Run3', 'Plain'], f'lumps: {sorted(found)} (a points file made a lump?)')
    boxes = image_lump(found['Body/Run3'])[5]
    check(boxes == [(71, 52, 71, 52), (3, 4, 3, 4), (10, 20, 30, 40), (65535, 0, 65535, 0)], f'hitboxes {boxes}')
    # The engine reads a hit point's first word as x | y << 16.
    first_word = struct.unpack('<I', struct.pack('<2H', *boxes[0][:2]))[0]
    check(first_word & 0xFFFF == 71 and first_word >> 16 == 52, f'first word {first_word:#x}')
    check(image_lump(found['Plain'])[5] == [], 'a picture without points has hitboxes')

    # A picture given directly takes the points beside it, too.
    run('pack', f'{tmp}/direct.tlf', f'{src}/Body/Run3.png')
    check(image_lump(lumps(f'{tmp}/direct.tlf')['Run3'])[5] == boxes, 'points of a picture given directly')


@case
def trim_keeps_placement(tmp):
    src = f'{tmp}/src'
    red, green = (255, 0, 0, 255), (0, 255, 0, 9)
    picture(f'{src}/Shot.png', (20, 10), [((5, 3), red), ((8, 6), green)])
    write_text(f'{src}/Shot.points', '12 7\n')
    picture(f'{src}/Empty.png', (6, 4))
    picture(f'{src}/Full.png', (1, 1), [((0, 0), red)])
    run('pack', f'{tmp}/trim.tlf', src, '--trim')
    run('verify', f'{tmp}/trim.tlf')
    found = lumps(f'{tmp}/trim.tlf')

    compression, full, offset, texture, pixels, boxes = image_lump(found['Shot'])
    check((compression, full, offset, texture) == (1, (20, 10), (5, 3), (4, 4)),
          f'trimmed shot: {compression} {full} {offset} {texture}')
    expected = bytearray(4 * 4 * 4)
    expected[0:4] = bytes(red)
    expected[(3 * 4 + 3) * 4:(3 * 4 + 4) * 4] = bytes(green)  # a faint pixel still counts
    check(pixels == bytes(expected), 'trimmed pixels')
    check(boxes == [(12, 7, 12, 7)], 'hit points stay in the whole picture\'s pixels')

    check(image_lump(found['Empty'])[:5] == (1, (6, 4), (0, 0), (1, 1), bytes(4)), 'empty picture')
    check(image_lump(found['Full'])[:4] == (1, (1, 1), (0, 0), (1, 1)), 'nothing to trim')

    # Without --trim nothing changes.
    run('pack', f'{tmp}/whole.tlf', src)
    check(image_lump(lumps(f'{tmp}/whole.tlf')['Shot'])[1:4] == ((20, 10), (0, 0), (20, 10)), 'untrimmed shot')


@case
def bad_points_are_refused(tmp):
    def refused(label, points_text, fragment, with_picture=True, extra=()):
        src = f'{tmp}/{label}'
        if with_picture:
            picture(f'{src}/Frame.png', (4, 4))
        write_text(f'{src}/Frame.points', points_text)
        out = f'{tmp}/{label}.tlf'
        result = run('pack', out, src, *extra, expect=1)
        check(fragment in result.stderr, f'{label}: stderr lacks {fragment!r}:\n{result.stderr}')
        check(f'{src}/Frame.points' in result.stderr, f'{label}: the points file is not named:\n{result.stderr}')
        check(not os.path.exists(out), f'{label}: an archive was written')

    for label, text, line in [
        ('three_values', '1 2\n1 2 3\n', 'line 2'),
        ('negative', '-1 2\n', 'line 1'),
        ('too_large', '# big\n\n65536 0\n', 'line 3'),
        ('words', 'x y\n', 'line 1'),
        ('trailing_text', '4 5 six\n', 'line 1'),
        ('five_values', '1 2 3 4 5\n', 'line 1'),
    ]:
        refused(label, text, line)
    refused('too_many', '1 1\n' * 256, 'at most 255')
    refused('orphan', '1 2\n', 'needs its picture', with_picture=False)

    # 255 points fit; an orphan points file packs as a plain lump when given a tag.
    picture(f'{tmp}/many/Frame.png', (4, 4))
    write_text(f'{tmp}/many/Frame.points', '1 1\n' * 255)
    run('pack', f'{tmp}/many.tlf', f'{tmp}/many')
    check(len(image_lump(lumps(f'{tmp}/many.tlf')['Frame'])[5]) == 255, '255 hit points')
    write_text(f'{tmp}/typed/Notes.points', '1 2\n')
    run('pack', f'{tmp}/typed.tlf', f'{tmp}/typed', '--type', 'POINTS')
    check(lumps(f'{tmp}/typed.tlf')['Notes.points'] == b'POINTS'.ljust(10, b'\x00') + b'1 2\n', 'typed points file')


def main():
    global TOOL
    parser = argparse.ArgumentParser()
    parser.add_argument('case', choices=sorted(CASES))
    parser.add_argument('--tool', required=True)
    args = parser.parse_args()
    TOOL = os.path.abspath(args.tool)
    with tempfile.TemporaryDirectory(prefix='zx-tlftool-') as tmp:
        try:
            CASES[args.case](tmp)
        except Failure as failure:
            print(f'FAIL {args.case}: {failure}', file=sys.stderr)
            return 1
    print(f'ok {args.case}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
