#!/usr/bin/env python3
"""tlftool check-level from the command line: a small level with a data-defined
enemy kind checks clean, and each fault made alone gives exactly its lines.

    check_level_cli.py CASE --tool PATH/TO/tlftool
"""
import argparse
import os
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlftool_cli as cli  # noqa: E402  (the fixture writers and the archive parser)
from tlftool_cli import Failure, check, picture, write_text  # noqa: E402

CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


CONSTRUCTOR = 'Data/Scripts/Enemies/HoppingSlime/CConstructor.lua'
FILES = {
    'Data/Scripts/Startup.lua':
        'DL_LoadBitmap("Data/Graphics/Slime.png", "Root/Images/Slime/0")\n'
        'Anim_Create("Root/Animations/Slime/Hop")\n'
        'Anim_SetProperty("Frame", 0, "Root/Images/Slime/0")\n'
        'DL_PopActiveObject()\n',
    'Data/Scripts/Enemies/Presets.lua':
        '-- Enemy kinds made from data.\n'
        f'SpawnManager_DefinePreset("HoppingSlime", "{CONSTRUCTOR}", 16, 12)\n',
    CONSTRUCTOR:
        'local dir = "Data/Scripts/Enemies/HoppingSlime/"\n'
        'Enemy_SetProperty("BoundingBoxSize", 16, 12)\n'
        'Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")\n'
        'Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")\n'
        'Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")\n'
        'Enemy_Appearance_SetProperty("AnimationsTotal", 1)\n'
        'Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Slime/Hop")\n'
        'if Enemy_GetProperty("Health") > 3 then Enemy_SetProperty("Health", 3) end\n',
    'Data/Scripts/Enemies/HoppingSlime/Logic.lua': 'local x = Enemy_GetProperty("Position")\n',
    'Data/Scripts/Enemies/HoppingSlime/Destruction.lua': 'AudioManager_PlaySound("Explosion")\n',
    'Data/Scripts/Enemies/HoppingSlime/HitReaction.lua': '-- shrugs\n',
    'Data/Scripts/Maps/Slimes.lua':
        '-- Slimes: one spawn of its own beside the record.\n'
        'MapM_SetPlayerStart(8, 8, 0)\n'
        'SpawnManager_AddSpawnAuto("HoppingSlime", "Extra", 40, 10)\n',
    'Levels/Slimes.txt': '% look Meadow\n@ HoppingSlime 10 5\n',
}


def make_game(tmp, files=None, spawns=None):
    """The game directory: the files (None leaves one out) and Data/Maps/Slimes.tlf,
    64 x 32 pixels in two chunks, rock in the bottom 8 rows."""
    root = f'{tmp}/game'
    shutil.rmtree(root, ignore_errors=True)
    merged = dict(FILES, **(files or {}))
    for path, text in merged.items():
        if text is not None:
            write_text(f'{root}/{path}', text)
    picture(f'{root}/Data/Graphics/Slime.png', (4, 4), [((1, 1), (0, 200, 0, 255))])
    rock = (90, 60, 30, 255)
    picture(f'{tmp}/back.png', (64, 32), [((x, y), (40, 40, 120, 255)) for x in range(64) for y in range(32)])
    picture(f'{tmp}/clip.png', (64, 32), [((x, y), rock) for x in range(64) for y in range(24, 32)])
    if spawns is None:
        spawns = [line[2:] for line in merged['Levels/Slimes.txt'].splitlines() if line.startswith('@ ')] \
            if merged.get('Levels/Slimes.txt') else ['HoppingSlime 10 5']
    write_text(f'{tmp}/spawns.txt', ''.join(s + '\n' for s in spawns))
    os.makedirs(f'{root}/Data/Maps', exist_ok=True)
    cli.run('build-level', f'{root}/Data/Maps/Slimes.tlf', '--back', f'{tmp}/back.png', '--collision',
            f'{tmp}/clip.png', '--spawns', f'{tmp}/spawns.txt', '--chunk', '32')
    return root


def check_level(root, expect, *extra):
    result = cli.run('check-level', f'{root}/Data/Maps/Slimes.tlf', '--data', root, *extra, expect=expect)
    return result


@case
def clean_level(tmp):
    root = make_game(tmp)
    result = check_level(root, 0)
    check(result.stdout == f'{root}/Data/Maps/Slimes.tlf: clean\n', f'stdout {result.stdout!r}')
    check(result.stderr == '', f'stderr {result.stderr!r}')
    # Several levels in one run: each is reported, and one fault fails the run. The
    # second archive's record disagrees with the source, which is said too.
    other = make_game(f'{tmp}/other', spawns=['Tikc 10 5'])
    both = cli.run('check-level', f'{root}/Data/Maps/Slimes.tlf', f'{other}/Data/Maps/Slimes.tlf', '--data', root,
                   expect=1)
    check(both.stdout == f'{root}/Data/Maps/Slimes.tlf: clean\n', f'two levels, stdout {both.stdout!r}')
    wanted = [f'{other}/Data/Maps/Slimes.tlf: spawn record 0 (Tikc at 10, 5): unknown preset "Tikc" (did you mean '
              '"Tick"?)',
              f'{root}/Levels/Slimes.txt: its 1 spawn lines do not match the archive\'s 1 records: rebuild the level']
    check(both.stderr.splitlines() == wanted, f'two levels, stderr {both.stderr.splitlines()}')
    out = cli.run('--help').stdout
    check('check-level' in out, 'tlftool --help does not name check-level')
    check(cli.run('check-level', '--help').stdout.startswith('usage: tlftool check-level'), 'check-level --help')
    cli.run('check-level', expect=2)
    cli.run('check-level', f'{tmp}/none.tlf', expect=1)
    cli.write(f'{tmp}/junk.tlf', b'not an archive at all')
    junk = cli.run('check-level', f'{tmp}/junk.tlf', expect=1)
    # The archive reader says why first; the checker's own line comes last.
    check(junk.stderr.splitlines()[-1].startswith(f'{tmp}/junk.tlf: is no sound archive: '),
          f'junk: {junk.stderr!r}')


@case
def each_fault_alone(tmp):
    c = CONSTRUCTOR
    level_txt = lambda line: '% look Meadow\n' + line + '\n'  # noqa: E731
    cases = [
        ('misspelt preset', {'Levels/Slimes.txt': level_txt('@ HopingSlime 10 5')}, None, [
            '{root}/Levels/Slimes.txt:2: spawn record 0 (HopingSlime at 10, 5): '
            'unknown preset "HopingSlime" (did you mean "HoppingSlime"?)']),
        ('preset nobody knows, no source', {'Levels/Slimes.txt': None}, ['Blorb 10 5'], [
            '{archive}: spawn record 0 (Blorb at 10, 5): unknown preset "Blorb"']),
        ('outside the level', {'Levels/Slimes.txt': level_txt('@ HoppingSlime 64 5')}, None, [
            '{root}/Levels/Slimes.txt:2: spawn record 0 (HoppingSlime at 64, 5): '
            'lies outside the level, which is 64 x 32 pixels']),
        ('in the rock', {'Levels/Slimes.txt': level_txt('@ HoppingSlime 10 24')}, None, [
            '{root}/Levels/Slimes.txt:2: spawn record 0 (HoppingSlime at 10, 24): '
            'lies in solid ground: the enemy\'s top left corner goes there']),
        ('constructor missing', {c: None}, None, [
            f'{{root}}/Levels/Slimes.txt:2: the constructor script {c} does not exist',
            f'{{root}}/Data/Scripts/Maps/Slimes.lua:3: the constructor script {c} does not exist']),
        ('constructor does not compile', {c: 'Enemy_SetProperty("Health", 3\n'}, None, [
            f'{{root}}/{c}:2: the constructor script does not compile: \')\' expected (to close \'(\' at line 1) '
            'near <eof>']),
        ('logic missing', {'Data/Scripts/Enemies/HoppingSlime/Logic.lua': None}, None, [
            f'{{root}}/{c}:3: the logic script Data/Scripts/Enemies/HoppingSlime/Logic.lua does not exist']),
        ('destruction does not compile', {'Data/Scripts/Enemies/HoppingSlime/Destruction.lua': '\noops oops\n'},
         None, ['{root}/Data/Scripts/Enemies/HoppingSlime/Destruction.lua:2: the destruction script does not '
                'compile: syntax error near \'oops\'']),
        ('hit reaction missing', {'Data/Scripts/Enemies/HoppingSlime/HitReaction.lua': None}, None, [
            f'{{root}}/{c}:5: the hit-reaction script Data/Scripts/Enemies/HoppingSlime/HitReaction.lua '
            'does not exist']),
        ('animation nobody registers', {c: FILES[c].replace('Slime/Hop"', 'Slime/Hpo"')}, None, [
            f'{{root}}/{c}:7: the animation Root/Animations/Slime/Hpo is registered by no boot script']),
        ('frame of an unregistered picture', {'Data/Scripts/Startup.lua': FILES['Data/Scripts/Startup.lua']
                                              .replace('Slime.png', 'Slim.png')}, None, [
            '{root}/Data/Scripts/Startup.lua:1: the picture file Data/Graphics/Slim.png does not exist',
            '{root}/Data/Scripts/Startup.lua:3: frame 0 of the animation Root/Animations/Slime/Hop shows the '
            'picture Root/Images/Slime/0, which no script registered']),
        ('map script does not compile', {'Data/Scripts/Maps/Slimes.lua': 'MapM_SetPlayerStart(8, 8, 0)\nend\n'},
         None, ['{root}/Data/Scripts/Maps/Slimes.lua:2: the map script does not compile: <eof> expected '
                'near \'end\'']),
        ('map script names a misspelt preset', {'Data/Scripts/Maps/Slimes.lua':
                                                'SpawnManager_AddSpawnAuto("HoppingSlim", "Extra", 40, 10)\n'}, None, [
            '{root}/Data/Scripts/Maps/Slimes.lua:1: SpawnManager_AddSpawnAuto names an unknown preset '
            '"HoppingSlim" (did you mean "HoppingSlime"?)']),
        ('hand-made spawn point without its constructor', {'Data/Scripts/Maps/Slimes.lua':
                                                           'SpawnManager_AddSpawn("EnemySpawnPoint")\n'
                                                           'DataList_SetData("PathToConstructorScript", "S", '
                                                           '"Data/Scripts/Enemies/Ghost/CConstructor.lua")\n'
                                                           'DL_PopActiveObject()\n'}, None, [
            '{root}/Data/Scripts/Maps/Slimes.lua:2: the constructor script '
            'Data/Scripts/Enemies/Ghost/CConstructor.lua does not exist']),
        ('map script that never ends', {'Data/Scripts/Maps/Slimes.lua': 'while true do end\n'}, None, [
            '{archive}: the map script Data/Scripts/Maps/Slimes.lua runs on and on: it may never end']),
        ('a built-in name redefined', {'Data/Scripts/Enemies/Presets.lua': FILES['Data/Scripts/Enemies/Presets.lua']
                                       + 'SpawnManager_DefinePreset("Tick", "Mine.lua", 4, 4)\n'}, None, [
            '{root}/Data/Scripts/Enemies/Presets.lua:3: SpawnManager_DefinePreset: Tick is one of the built-in '
            'presets and cannot be redefined']),
    ]
    for label, files, spawns, lines in cases:
        root = make_game(tmp, files, spawns)
        result = check_level(root, 1)
        archive = f'{root}/Data/Maps/Slimes.tlf'
        wanted = [line.format(root=root, archive=archive) for line in lines]
        got = result.stderr.splitlines()
        check(got == wanted, f'{label}:\n got    {got}\n wanted {wanted}')
        check(result.stdout == '', f'{label}: stdout {result.stdout!r}')


@case
def chunk_mask_of_another_size(tmp):
    root = make_game(tmp)
    archive = f'{root}/Data/Maps/Slimes.tlf'
    found = cli.lumps(archive)
    clip = bytearray(found['LC001000'])
    struct.pack_into('<HH', clip, 11, 16, 32)  # a narrower mask; its bits still suffice
    found['LC001000'] = bytes(clip)
    cli.write(archive, cli.archive(sorted((name.encode(), body) for name, body in found.items())))
    result = check_level(root, 1)
    wanted = [f'{archive}: chunk picture LB001000 is 32 x 32 pixels but its mask LC001000 is 16 x 32']
    check(result.stderr.splitlines() == wanted, f'got {result.stderr.splitlines()}')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('case', choices=sorted(CASES))
    parser.add_argument('--tool', required=True)
    args = parser.parse_args()
    cli.TOOL = args.tool
    with tempfile.TemporaryDirectory() as tmp:
        try:
            CASES[args.case](tmp)
        except Failure as failure:
            print(f'FAIL {args.case}: {failure}', file=sys.stderr)
            return 1
    print(f'ok {args.case}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
