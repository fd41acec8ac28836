#!/usr/bin/python3
"""End-to-end tests: start the real zarvoxel binary on the current X display
(Xvfb in CI) and check its standard-error trace, its exit code and screenshots.

    run_e2e.py CASE --game BUILD/game --xclose PATH/zx_xclose

Each run happens in a fresh directory that mirrors the game directory through
symbolic links, so screenshots and demo files of parallel runs never collide.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

WINDOW_NAME = "Zarvoxel X"
CASES = {}
# Time-outs are only a safety net against a game that hangs: a machine loaded many
# times over runs a demo several times slower than real time, and must still pass.
TIMEOUT_SCALE = float(os.environ.get("ZX_E2E_TIMEOUT_SCALE", "4"))


def case(function):
    CASES[function.__name__] = function
    return function


def game_environment(data_home, config_home):
    """The environment of a game run: the player's data and config folders are
    the run's own, so no test reads or writes a real home."""
    return dict(os.environ, XDG_DATA_HOME=data_home, XDG_CONFIG_HOME=config_home)


class Game:
    def __init__(self, options, args, data_home=None):
        self.options = options
        self.args = list(args)
        self.workdir = tempfile.mkdtemp(prefix="zx-e2e-")
        # A test that follows the player across runs passes a folder of its own.
        self.data_home = data_home or os.path.join(self.workdir, "xdg-data")
        self.config_home = os.path.join(self.workdir, "xdg-config")
        for entry in os.listdir(options.game):
            # Screenshots are each run's own, even when someone left some in the game directory.
            if entry == "screenshots":
                continue
            os.symlink(os.path.join(options.game, entry), os.path.join(self.workdir, entry))
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")
        self.process = None
        self.window = None

    @property
    def env(self):
        return game_environment(self.data_home, self.config_home)

    def path(self, name):
        return os.path.join(self.workdir, name)

    def start(self):
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(["./zarvoxel"] + self.args, cwd=self.workdir,
                                            env=game_environment(self.data_home, self.config_home),
                                            stdout=subprocess.PIPE, stderr=err)
        return self

    def wait_window(self, timeout=30, ready_log=None):
        """Waits until the boot has finished (the post-boot trace is complete) and
        the window is mapped."""
        log = ready_log or self.stderr_path
        deadline = time.time() + timeout
        while time.time() < deadline:
            check(self.process.poll() is None, f"the game exited early:\n{self.stderr()}")
            if os.path.exists(log) and "[Post Process] Complete" in open(log, errors="replace").read():
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_NAME}$"],
                                       capture_output=True, text=True)
                if found.returncode == 0 and found.stdout.split():
                    self.window = found.stdout.split()[0]
                    return self
            time.sleep(0.05)
        raise AssertionError(f"the game never became ready:\n{self.stderr()}")

    def key(self, *keys, action="key"):
        subprocess.run(["xdotool", action, "--window", self.window] + list(keys), check=True)

    def close(self):
        subprocess.run([self.options.xclose, self.window], check=True)

    def ticks_pass(self, after=-1, timeout=60):
        """Presses F12 until the game saves a screenshot taken after the given tick
        and returns that screenshot's tick. The game handles its events in order,
        so by then it has handled every key sent before - whatever the load."""
        folder = self.path("screenshots")
        deadline = time.time() + timeout
        while time.time() < deadline:
            seen = set(os.listdir(folder)) if os.path.isdir(folder) else set()
            self.key("F12")
            wait_for(lambda: os.path.isdir(folder) and set(os.listdir(folder)) - seen, timeout, "an F12 screenshot")
            ticks = [int(m.group(1)) for name in set(os.listdir(folder)) - seen
                     if (m := re.fullmatch(r"shot-(\d+)\.png", name))]
            if ticks and max(ticks) > after:
                return max(ticks)
        raise AssertionError(f"no tick after {after} within {timeout} s:\n{self.stderr()}")

    def wait(self, timeout=30):
        timeout *= TIMEOUT_SCALE
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError(f"the game did not end within {timeout} s:\n{self.stderr()}")
        stdout = self.process.stdout.read()
        check(stdout == b"", f"nothing may go to standard output, got {stdout[:200]!r}")
        return code

    def run_until_exit(self, timeout=60):
        self.start()
        return self.wait(timeout)

    def stderr(self):
        with open(self.stderr_path, "r", errors="replace") as err:
            return err.read()

    def cleanup(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # ZX_E2E_KEEP=DIR keeps each run's screenshots there, to look at them.
        keep = os.environ.get("ZX_E2E_KEEP")
        if keep and os.path.isdir(self.path("screenshots")):
            shutil.copytree(self.path("screenshots"), keep, dirs_exist_ok=True)
        shutil.rmtree(self.workdir, ignore_errors=True)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_for(predicate, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def boot_and_close(options, args, seconds=0.5):
    game = Game(options, args)
    try:
        game.start().wait_window()
        time.sleep(seconds)
        game.close()
        code = game.wait()
        check(code == 0, f"exit code {code}")
        return game.stderr()
    finally:
        game.cleanup()


POST_BOOT_TRACE = (
    "[Post Process] Begin\n"
    " Set icon\n"
    " Booted icon\n"
    "Booted font with {glyphs} glyphs\n"
    "Font precaching has been completed!\n"
    " Set system font\n"
    " Created default objects\n"
    "\n== Program Status Report: ==\n"
    " Max texture size: {size}\n"
    "==     End of Report      ==\n\n"
    " Booted spawn presets\n"
    "[Load Interrupt]\n"
    " Completed loading action!\n"
    " Counter was {actions}/587\n"
    " Printed loading report\n"
    " Shifted to title screen\n"
    "[Post Process] Complete\n"
)


def gl_wrangling_block(err):
    """The entry-point dump always prints; cut it out to compare the rest."""
    return re.sub(r" ?\[GL Wrangling\] Begin\n(?:.*\n)*? ?\[GL Wrangling\] Done\n", "", err)


@case
def boot_title(options):
    """Only the always-on traces, then a clean exit on window close. Audio is
    blocked: without a sound device the audio boot adds its own error lines."""
    err = boot_and_close(options, ["-blockaudio"])
    check("[GL Wrangling] Begin" in err, "the GL entry points are traced")
    for name in ("glCreateProgram", "glCompressedTexImage2D", "glUniform4f"):
        check(re.search(rf"^ *{name} 0x[0-9a-f]+$", err, re.M), f"{name} was found")
    rest = gl_wrangling_block(err)
    size = re.search(r"Max texture size: (\d+)", rest)
    check(size and int(size.group(1)) >= 2048, f"real maximum texture size reported:\n{err}")
    glyphs = re.search(r"Booted font with (\d+) glyphs", rest)
    actions = re.search(r"Counter was (\d+)/587", rest)
    check(glyphs and actions and int(actions.group(1)) > 2, f"font and loading report:\n{rest}")
    expected = POST_BOOT_TRACE.format(size=size.group(1), glyphs=glyphs.group(1), actions=actions.group(1))
    check(rest == expected, f"unexpected trace:\n{rest}")


def idle_demo(game, ticks, name="idle.zxdemo"):
    """A demo that presses nothing and ends by itself after the given ticks: the
    run lasts that many ticks whatever the machine's load (a loaded one only
    makes it longer), with no window to find or close."""
    path = game.path(name)
    with open(path, "w") as f:
        f.write(f"ZXDEMO 1\nseed 1\n{ticks} E\n")
    return path


@case
def logfps(options):
    """-logfps prints the frame rate once a second. How many frames a loaded
    machine draws is not this test's business: only that the lines come once a
    second (never more often, and on through a run five seconds long at least)
    and that no frame is drawn without a tick (never above the tick rate)."""
    game = Game(options, [])
    try:
        game.args = ["-blockaudio", "-logfps", "-playdemo", idle_demo(game, 300)]
        started = time.monotonic()
        check(game.run_until_exit(timeout=120) == 0, "exit code 0")
        seconds = time.monotonic() - started
        err = game.stderr()
        rates = [float(x) for x in re.findall(r"^FPS: ([0-9.]+)$", err, re.M)]
        check(len(rates) >= 2, f"FPS lines keep coming through 300 ticks: {rates}")
        check(len(rates) <= seconds + 1, f"at most one FPS line a second: {len(rates)} in {seconds:.1f} s")
        check(all(0.0 < r <= 62.0 for r in rates), f"frames only after ticks, 60 a second at most: {rates}")
    finally:
        game.cleanup()


@case
def skipto_missing(options):
    err = boot_and_close(options, ["-skipto", "NoSuchLevel"])
    expected = "Skipping to level NoSuchLevel\n"
    warning = "WARNING:  File NoSuchLevel not found.  Going to level select.\n"
    check(err.startswith(expected), f"the skip line comes first:\n{err}")
    check(warning in err, f"the missing-level warning:\n{err}")
    check(err.index(warning) > err.index("[Post Process] Begin"), "the warning is part of the post-boot steps")
    check("Shifted to title screen" not in err, "the level select is shown, not the title")


@case
def no_display(options):
    """With no X server to talk to, the boot fails: it names the step that failed
    and ends with a non-zero exit code instead of vanishing silently."""
    game = Game(options, [])
    try:
        for display in (None, ":4177"):
            env = {k: v for k, v in game_environment(game.data_home, game.config_home).items() if k != "DISPLAY"}
            if display:
                env["DISPLAY"] = display
            run = subprocess.run(["./zarvoxel", "-blockaudio"], cwd=game.workdir, env=env, capture_output=True,
                                 timeout=30)
            err = run.stderr.decode(errors="replace")
            check(run.returncode != 0, f"DISPLAY={display}: exit code {run.returncode}:\n{err}")
            check(run.stdout == b"", f"DISPLAY={display}: nothing on standard output")
            check(re.search(r"^Error, could not .*\. The program will now exit\.$", err, re.M)
                  or "With no display, the program will now exit" in err,
                  f"DISPLAY={display}: the failing boot step is named:\n{err}")
            check(f"DISPLAY is {display or 'not set'}" in err or "failed to create" in err,
                  f"DISPLAY={display}: the message says which display was tried:\n{err}")
    finally:
        game.cleanup()


def add_level(game, name, data):
    """Gives this run's game directory one more level archive: Data and Data/Maps
    become directories of their own (links to the real entries) beside it."""
    data_dir, maps_dir = game.path("Data"), game.path("Data/Maps")
    real_data = os.path.join(game.options.game, "Data")
    os.unlink(data_dir)
    os.mkdir(data_dir)
    for entry in os.listdir(real_data):
        if entry != "Maps":
            os.symlink(os.path.join(real_data, entry), os.path.join(data_dir, entry))
    os.mkdir(maps_dir)
    real_maps = os.path.join(real_data, "Maps")
    for entry in os.listdir(real_maps) if os.path.isdir(real_maps) else []:
        os.symlink(os.path.join(real_maps, entry), os.path.join(maps_dir, entry))
    with open(os.path.join(maps_dir, name + ".tlf"), "wb") as f:
        f.write(data)


@case
def skipto_broken_level(options):
    """A level whose archive exists but does not load is reported, and the level
    select is shown instead of an empty world."""
    # A well-formed archive with no lumps at all: no map information to load.
    empty_archive = b"ZarvoxelX TLF".ljust(16, b"\0") + (0).to_bytes(4, "little")
    game = Game(options, ["-blockaudio", "-skipto", "Hollow"])
    try:
        add_level(game, "Hollow", empty_archive)
        game.start().wait_window()
        time.sleep(0.3)
        game.close()
        code = game.wait()
        err = game.stderr()
        check(code == 0, f"exit code {code}")
        check("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n" in err, f"the load fails:\n{err}")
        warning = "WARNING:  Level Hollow failed to load.  Going to level select.\n"
        check(warning in err, f"the failed level is reported:\n{err}")
        check(err.index(warning) < err.index("[Post Process] Complete"), "while choosing the first screen")
        # Entering the level select unloads what the failed load left behind.
        check(err.find("Checking Data/Scripts/Maps/Hollow Clean.lua\n", err.index(warning)) > 0,
              f"the world is reset for the level select:\n{err}")
        check("Shifted to title screen" not in err, "the level select is shown, not the title")
    finally:
        game.cleanup()


@case
def skipto_last_argument(options):
    err = boot_and_close(options, ["-skipto"])
    check("Skipping" not in err and "WARNING" not in err, f"a trailing -skipto is ignored:\n{err}")
    check("Shifted to title screen" in err, "the title screen is shown")


@case
def switch_value_is_switch(options):
    game = Game(options, [])
    try:
        # 180 ticks last three seconds at least: time for an FPS line.
        game.args = ["-skipto", "-logfps", "-playdemo", idle_demo(game, 180)]
        check(game.run_until_exit(timeout=120) == 0, "exit code 0")
        err = game.stderr()
    finally:
        game.cleanup()
    check("Skipping to level -logfps\n" in err, f"the value is the level name:\n{err}")
    check(re.search(r"^FPS: ", err, re.M), "and it also switched the FPS log on")


@case
def redirect_startupdebug(options):
    game = Game(options, [])
    log = game.path("boot.log")
    game.args = ["-redirect", log, "-startupdebug"]
    try:
        game.start().wait_window(ready_log=log)
        game.close()
        check(game.wait() == 0, "exit code 0")
        check(game.stderr() == "", f"nothing left on the real standard error:\n{game.stderr()}")
        with open(log) as f:
            text = f.read()
        for line in ("[Initializing Allegro]\n", " Booted Timer with FPS 60.000000\n", "[Begin Manager Boot]\n",
                     " Display Created\n", " Wrangle completed\n", " Created GUI\n", "[Complete Manager Boot]\n"):
            check(line in text, f"{line!r} in the redirected boot trace:\n{text}")
    finally:
        game.cleanup()


@case
def redirect_last_argument(options):
    err = boot_and_close(options, ["-redirect"])
    check("[Post Process] Begin" in err, f"a trailing -redirect changes nothing:\n{err}")


DEMO_KEYS = {"Right": 83, "z": 26}


@case
def demo_record_replay(options):
    """A recorded demo holds the keys pressed; replaying it ends by itself at the
    recorded tick and takes the screenshots it asks for."""
    game = Game(options, [])
    demo = game.path("route.zxdemo")
    game.args = ["-record", demo]
    try:
        # Each key is held until a tick has passed since the game handled it, and a
        # loaded machine only makes that take longer.
        game.start().wait_window()
        game.key("Right", action="keydown")
        held = game.ticks_pass(game.ticks_pass())
        game.key("z", action="keydown")
        game.ticks_pass(game.ticks_pass(held))
        game.key("z", action="keyup")
        game.key("Right", action="keyup")
        game.ticks_pass(40)
        game.close()
        check(game.wait() == 0, "exit code 0")
        with open(demo) as f:
            text = f.read()
        check(text.startswith("ZXDEMO 1\nseed "), f"demo header:\n{text[:80]}")
        pressed = {int(k) for line in re.findall(r"^\d+ K(.*)$", text, re.M) for k in line.split()}
        check({DEMO_KEYS["Right"], DEMO_KEYS["z"]} <= pressed, f"the keys pressed are recorded: {pressed}")
        end = re.search(r"^(\d+) E$", text, re.M)
        check(end and int(end.group(1)) > 30, "the end tick is recorded")
        first_key = int(re.search(r"^(\d+) K", text, re.M).group(1))

        # Replay it, asking for a screenshot at the first key tick.
        with open(demo, "a") as f:
            pass
        lines = text.splitlines()
        lines.insert(2, f"{first_key} S replay")
        with open(demo, "w") as f:
            f.write("\n".join(sorted_demo(lines)) + "\n")
        replay = Game(options, ["-playdemo", demo])
        replay.workdir, replay.stderr_path = game.workdir, game.path("replay.txt")
        code = replay.run_until_exit(timeout=60)
        check(code == 0, f"replay exit code {code}")
        check(os.path.exists(game.path("screenshots/replay.png")), f"demo screenshot taken:\n{replay.stderr()}")
        with Image.open(game.path("screenshots/replay.png")) as shot:
            check(shot.size == (800, 600), f"screenshot of the canvas, got {shot.size}")
    finally:
        game.cleanup()


def sorted_demo(lines):
    header = lines[:2]
    records = [l for l in lines[2:] if l.strip()]
    records.sort(key=lambda l: (int(l.split()[0]), l.split()[1] == "E"))
    return header + records


@case
def demo_malformed(options):
    game = Game(options, [])
    demo = game.path("broken.zxdemo")
    with open(demo, "w") as f:
        f.write("ZXDEMO 1\nseed 5\n10 K 83\n4 K\n")
    game.args = ["-playdemo", demo]
    try:
        game.start().wait_window()
        time.sleep(0.3)
        game.close()
        check(game.wait() == 0, "exit code 0")
        err = game.stderr()
        check(f"Demo file {demo}: line 4: ticks go backwards. Starting without it.\n" in err, f"clear message:\n{err}")
        check("[Post Process] Complete" in err, "the game starts normally")
    finally:
        game.cleanup()


@case
def timedemo(options):
    game = Game(options, [])
    demo = game.path("bench.zxdemo")
    with open(demo, "w") as f:
        f.write("ZXDEMO 1\nseed 7\n5 K 83\n120 K\n300 E\n")
    game.args = ["-timedemo", demo]
    try:
        code = game.run_until_exit(timeout=60)
        err = game.stderr()
        check(code == 0, f"exit code {code}")
        result = re.search(r"^Timedemo: (\d+) ticks, (\d+) frames in ([0-9.]+) seconds: ([0-9.]+) ticks/s, "
                           r"([0-9.]+) frames/s", err, re.M)
        check(result, f"the timedemo report:\n{err}")
        ticks, frames, seconds = int(result.group(1)), int(result.group(2)), float(result.group(3))
        check(ticks == 300, f"every tick of the demo ran: {ticks}")
        # No timer paces a timedemo, so nothing but the game's own window events ever
        # waits in the queue: a frame follows nearly every tick, however loaded the
        # machine. How fast that is, is the benchmarks' business (bench/busy_scene.py).
        check(290 <= frames <= ticks, f"a frame per tick when nothing waits: {frames}")
        # The seconds are printed to the millisecond, the rates to a tenth.
        check(seconds > 0, f"the time is measured: {result.group(0)}")
        close = lambda rate, count: abs(rate - count / seconds) <= 0.06 + count / seconds * 0.0006 / seconds
        check(close(float(result.group(4)), ticks) and close(float(result.group(5)), frames),
              f"the rates are the counts over the time: {result.group(0)}")
    finally:
        game.cleanup()


@case
def busy_scene(options):
    """The benchmark arena plays: some sixty creatures on screen and a hundred shots in
    the air at once, drawn, with a clean trace (bench/busy_scene.py times it)."""
    game = Game(options, [])
    demo = game.path("idle.zxdemo")
    route_demo(demo, [], [(500, "crowd")], 600)
    game.args = ["-skipto", "BusyScene", "-blockaudio", "-timedemo", demo]
    try:
        check(game.run_until_exit(timeout=120) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        crowd = re.search(r"at most (\d+) enemies and (\d+) projectiles alive", err)
        check(crowd, f"the timedemo reports the crowd:\n{err}")
        enemies, projectiles = int(crowd.group(1)), int(crowd.group(2))
        check(enemies >= 50 and projectiles >= 100, f"a busy scene: {enemies} enemies, {projectiles} projectiles")
        check(colourful(game.path("screenshots/crowd.png")), "the crowd is drawn")
    finally:
        game.cleanup()


@case
def screenshot_key(options):
    game = Game(options, [])
    try:
        game.start().wait_window()
        time.sleep(0.3)
        game.key("F12")
        shots = lambda: [f for f in os.listdir(game.workdir + "/screenshots")] if os.path.isdir(
            game.path("screenshots")) else []
        wait_for(lambda: shots(), 10, "the F12 screenshot")
        time.sleep(0.3)
        game.close()
        check(game.wait() == 0, "exit code 0")
        name = shots()[0]
        check(re.fullmatch(r"shot-\d+\.png", name), f"screenshot name {name}")
        with Image.open(game.path("screenshots/" + name)) as shot:
            check(shot.size == (800, 600), f"size {shot.size}")
    finally:
        game.cleanup()


@case
def bootjoystick(options):
    err = boot_and_close(options, ["-bootjoystick"])
    check("[Joystick Boot] Begin dump\n Total Joysticks connected: 0\n  Error:  Could not read joystick in slot 0.\n"
          "[Joystick Boot] End dump\n" in err, f"the joystick dump:\n{err}")


@case
def configuration_script(options):
    """Configuration.lua runs after the options exist and before the window opens:
    it sizes the window, defines debug categories and rebinds controls."""
    game = Game(options, ["-startupdebug"])
    os.remove(game.path("Configuration.lua"))
    with open(game.path("Configuration.lua"), "w") as f:
        f.write('OM_SetOption("WinSizeX", 640)\n'
                'OM_SetOption("WinSizeY", 480)\n'
                'OM_DefineOption("Debug_LevelSelectGear", "B", true)\n'
                'CM_Rebind("Jump", "JOYBTN3", "NULL")\n'
                'Debug_ForcePrint("configured " .. OM_GetOption("WinSizeX") .. "%s\\n")\n')
    try:
        game.start().wait_window()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", game.window], capture_output=True, text=True).stdout
        game.ticks_pass(10)
        game.close()
        check(game.wait() == 0, "exit code 0")
        err = game.stderr()
        check("Geometry: 640x480" in geometry, f"the configured window size: {geometry}")
        check(" configured 640%s\n Configuration.lua\n" in err, f"configuration runs in its boot step:\n{err}")
        check("Set joystick button to 3\n" in err, "the rebind is logged")
        check(err.count("[Timer] Begin\n") >= 5, "the category switched on the level-select tick trace")
    finally:
        game.cleanup()


# Allegro key codes of the default controls, for hand-written demo routes.
CONTROL_KEYS = {"Left": 82, "Right": 83, "Up": 84, "Down": 85, "Jump": 26, "Shoot": 24, "Dash": 3, "Pause": 67}


def route_demo(path, segments, shots, end, seed=3):
    """Writes a demo from (first tick, end tick, [controls]) segments - the keys are
    held from the first tick up to the end tick - with screenshots at the given
    (tick, name) pairs."""
    write_held_keys_demo(path, lambda tick: held_controls(segments, tick), shots, end, seed)


def held_controls(segments, tick):
    """The key codes of the controls that (first, end, [controls]) segments hold at a tick."""
    return {CONTROL_KEYS[c] for a, b, controls in segments if a <= tick < b for c in controls}


def write_held_keys_demo(path, held_at, shots, end, seed):
    """Writes a demo that holds the set of key codes held_at(tick) gives at each tick,
    a K record whenever it changes, with screenshots at the (tick, name) pairs."""
    records, held_before = [], None
    for tick in range(end):
        held = sorted(held_at(tick))
        if held != held_before:
            records.append((tick, " ".join(["K"] + [str(k) for k in held])))
            held_before = held
    records += [(tick, f"S {name}") for tick, name in shots]
    records.sort(key=lambda record: record[0])
    with open(path, "w") as f:
        f.write(f"ZXDEMO 1\nseed {seed}\n")
        f.writelines(f"{tick} {record}\n" for tick, record in records)
        f.write(f"{end} E\n")


def pella_positions(err):
    return {m.group(1): (float(m.group(2)), float(m.group(3)))
            for m in re.finditer(r"Demo screenshot (\S+): Pella at (\S+) (\S+)", err)}


def without_frame_rate(path):
    """The screenshot at 200 x 150 with the frame-rate corner blacked out: that
    text is the one thing that differs between two runs of the same demo."""
    with Image.open(path) as shot:
        image = shot.convert("RGB")
    image.paste((0, 0, 0), (680, 0, 800, 50))
    return image.resize((200, 150))


def brightness(path):
    with Image.open(path) as shot:
        pixels = list(shot.convert("L").resize((80, 60)).getdata())
    return sum(pixels) / len(pixels)


def play_route(options, segments, shots, end, mode, level="TestLevel", timeout=90):
    game = Game(options, [])
    demo = game.path("route.zxdemo")
    route_demo(demo, segments, shots, end)
    game.args = ["-skipto", level, "-blockaudio", mode, demo]
    check(game.run_until_exit(timeout=timeout) == 0, "exit code 0")
    err = game.stderr()
    for word in ("Error", "error", "Fail", "not found"):
        check(word not in err, f"no {word!r} in the log:\n{err}")
    return game, err


@case
def skipto_test_level(options):
    """The test level loads with no fault reported and the heroine teleports in:
    the "Ready" caption blinks over the level, then she stands on the floor."""
    shots = [(40, "ready"), (200, "standing")]
    game, err = play_route(options, [], shots, 210, "-playdemo")
    try:
        check("[LoadMapFile] Done" in err, f"the level loaded:\n{err}")
        ready, standing = game.path("screenshots/ready.png"), game.path("screenshots/standing.png")
        for path in (ready, standing):
            with Image.open(path) as shot:
                colours = shot.convert("RGB").resize((80, 60)).getcolors(4800)
            check(colours is None or len(colours) > 20, f"{path}: the level is drawn, not a blank screen")
        check(brightness(ready) < brightness(standing), "the screen is darker while she teleports in")
        check(pella_positions(err)["standing"] == (64.0, 492.0), f"she stands at the start:\n{err}")
    finally:
        game.cleanup()


# A run through the test level with the default keys: four quick shots on the
# floor, a hop up the steps, a jump over the mound, a dash jump across the pit
# onto the ledge and down onto the ice, where she stops to shoot the butterfly
# and the drill jumper coming at her; over the conveyor, wall kicks up the tall
# wall charging the buster, and on the upper ledge a charged shot through the
# tick into the wasp, then small shots at the wasp and the sentinel on its
# pedestal, whose bolts hurt her; up the ladder through the rock, small shots at
# the buzzshot and its butterflies, one of which hurts her, and a walk to the summit.
PELLA_ROUTE = ([(190, 430, ["Right"]), (200, 202, ["Shoot"]), (208, 210, ["Shoot"]), (216, 218, ["Shoot"]),
                (222, 224, ["Shoot"]), (235, 255, ["Jump"]), (290, 320, ["Jump"]), (336, 338, ["Dash"]),
                (338, 360, ["Jump"])] + [(t, t + 2, ["Shoot"]) for t in range(430, 500, 8)]
               + [(500, 697, ["Right"])] + [(t, t + 14, ["Jump"]) for t in range(568, 663, 24)]
               + [(610, 700, ["Shoot"])] + [(t, t + 2, ["Shoot"]) for t in range(706, 800, 8)]
               + [(800, 845, ["Right"]), (848, 932, ["Up"]), (934, 936, ["Right"])]
               + [(t, t + 2, ["Shoot"]) for t in range(938, 1010, 8)] + [(1010, 1100, ["Right"])])
# Where she stands after each of these ticks. The numbers are the physics' and
# the enemies' own: a change to movement or to an enemy that moves any of them
# must be deliberate.
PELLA_ROUTE_STOPS = {
    "run": (200, (98.0, 492.0)),
    "shots": (226, (178.0, 492.0)),
    "mound": (320, (430.0, 433.0)),
    "ledge": (400, (685.0, 380.0)),
    "ice": (496, (774.0, 492.0)),
    "conveyor": (540, (915.0, 492.0)),
    "wallkick": (600, (977.0, 399.0)),
    "upper": (700, (1110.0, 220.0)),
    "ladder": (890, (1200.5, 158.0)),
    "summit": (1126, (1365.5, 76.0)),
}
PELLA_ROUTE_END = 1126
# Her health at some of those ticks: whole until the sentinel's bolts, less after
# them, and less again after the buzzshot's butterfly.
PELLA_ROUTE_HEALTH = {"upper": 18, "ladder": 16, "summit": 14}


def pella_health(err):
    return {m.group(1): int(m.group(2))
            for m in re.finditer(r"Demo screenshot (\S+): Pella at \S+ \S+ health (-?\d+)", err)}


@case
def pella_route(options):
    """A recorded route through the whole test level, fighting through its
    enemies, reaches the same place with the same health at every checkpoint
    tick, in real time and as fast as possible, and draws the same pictures
    both times."""
    shots = [(tick, name) for name, (tick, _) in PELLA_ROUTE_STOPS.items()]
    games = []
    try:
        for mode in ("-playdemo", "-timedemo"):
            game, err = play_route(options, PELLA_ROUTE, shots, PELLA_ROUTE_END + 10, mode)
            games.append(game)
            positions = pella_positions(err)
            for name, (_, expected) in PELLA_ROUTE_STOPS.items():
                check(positions.get(name) == expected, f"{mode} {name}: at {positions.get(name)}, expected {expected}")
            health = pella_health(err)
            for name, expected in PELLA_ROUTE_HEALTH.items():
                check(health.get(name) == expected, f"{mode} {name}: health {health.get(name)}, expected {expected}")
        for name in PELLA_ROUTE_STOPS:
            a, b = (without_frame_rate(g.path(f"screenshots/{name}.png")) for g in games)
            check(a.tobytes() == b.tobytes(), f"{name}: both runs draw the same picture")
    finally:
        for game in games:
            game.cleanup()


def colour_count(path, colour, tolerance=24):
    """Pixels of the screenshot within tolerance of the colour."""
    with Image.open(path) as shot:
        pixels = shot.convert("RGB").getdata()
        return sum(1 for p in pixels if sum((p[i] - colour[i]) ** 2 for i in range(3)) < tolerance * tolerance)


# The tick's shell (see tools/content/make_enemies.py).
TICK_SHELL = (132, 64, 150)


@case
def enemy_range(options):
    """In the enemy range the heroine walks right past two ticks that walk the
    floor and a wasp overhead. Shooting all the way, she destroys both ticks and
    walks on unhindered; without shooting she runs into the first one and is
    thrown back, and both stay."""
    shots = [(330, "meet"), (400, "past"), (520, "second"), (690, "end")]
    runs = {}
    for shooting in (True, False):
        segments = [(190, 700, ["Right"])]
        if shooting:
            segments += [(t, t + 2, ["Shoot"]) for t in range(200, 700, 8)]
        game = Game(options, [])
        try:
            demo = game.path("range.zxdemo")
            route_demo(demo, segments, shots, 710)
            game.args = ["-skipto", "EnemyRange", "-blockaudio", "-playdemo", demo]
            check(game.run_until_exit(timeout=90) == 0, "exit code 0")
            err = game.stderr()
            for word in ("Error", "error", "Fail", "not found"):
                check(word not in err, f"no {word!r} in the log:\n{err}")
            shells = {name: colour_count(game.path(f"screenshots/{name}.png"), TICK_SHELL) for _, name in shots}
            runs[shooting] = (pella_positions(err), shells)
        finally:
            game.cleanup()
    (walked, killed), (thrown, spared) = runs[True], runs[False]
    # While shots hit it the tick flashes white, so only the unhurt one is sure to
    # show its shell when she meets it.
    check(spared["meet"] > 100, f"the first tick is drawn when she meets it: {spared}")
    check(all(killed[name] == 0 for name in ("past", "second", "end")), f"shot, both ticks are gone: {killed}")
    check(all(spared[name] > 100 for name in ("past", "second", "end")), f"spared, they stay: {spared}")
    check(walked["past"] == (718.0, 268.0), f"shooting, she walks on unhindered: {walked}")
    check(thrown["past"][0] < walked["past"][0] - 50, f"without shooting, the tick throws her back: {thrown}")


# The menagerie's enemies, each by a colour of its own art (tools/content/enemy_roster/)
# and the tick of the run below at which the heroine meets it.
MENAGERIE_MEETINGS = {
    "earthbot": (300, (122, 138, 62)),
    "killbot": (500, (150, 158, 176)),
    "wheelbot": (616, (220, 120, 40)),
    "electrishrimp": (800, (246, 120, 110)),
    "rockbase": (920, (120, 100, 92)),
    "icebase": (1050, (120, 180, 230)),
    "snapbloom": (1200, (130, 70, 170)),
    "duoshooter": (1318, (230, 200, 60)),
    "axepony": (1500, (196, 120, 70)),
}


@case
def menagerie(options):
    """The heroine runs right through the menagerie, shooting all the way: she
    meets its nine kinds of enemy one after the other (each shows in the
    screenshot taken as she meets it, in a colour that is nowhere on screen
    before the first), fights through them to the far wall, and nothing goes
    wrong in the trace."""
    end = 1760
    segments = [(190, end, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(200, end, 8)]
    # Two looks at each meeting, two ticks apart: an enemy just shot shows white
    # for three ticks, and blinks white while it cannot be hurt again.
    shots = [(150, "start"), (end - 10, "end")] + [(tick + k, f"{name}-{k}") for name, (tick, _) in
                                                   MENAGERIE_MEETINGS.items() for k in (0, 2)]
    game = Game(options, [])
    try:
        demo = game.path("menagerie.zxdemo")
        route_demo(demo, segments, shots, end)
        game.args = ["-skipto", "Menagerie", "-blockaudio", "-playdemo", demo]
        check(game.run_until_exit(timeout=100) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        check("[LoadMapFile] Done" in err, f"the level loaded:\n{err}")
        start = game.path("screenshots/start.png")
        for name, (_, colour) in MENAGERIE_MEETINGS.items():
            check(colour_count(start, colour, 12) == 0, f"{name}: its colour is not in the empty level")
            seen = max(colour_count(game.path(f"screenshots/{name}-{k}.png"), colour, 12) for k in (0, 2))
            check(seen > 150, f"{name}: drawn when she meets it ({seen} pixels of its colour)")
        x, _ = pella_positions(err)["end"]
        check(x > 4300, f"she fights her way to the far wall: at {x}")
    finally:
        game.cleanup()


# The foundry route: onto the ferry at the pit's edge and across, up to the works
# door, which takes over until it has closed behind her, then into the mech and
# over the block on it. Keys held during the door's sequence do nothing.
# Stops to shoot the killbot before the ferry and the drill jumper after it.
FOUNDRY_ROUTE = ([(190, 290, ["Right"]), (390, 431, ["Right"]), (580, 630, ["Right"]), (720, 1150, ["Right"]),
                  (1100, 1103, ["Jump"])]
                 + [(t, t + 3, ["Shoot"]) for t in list(range(250, 390, 10)) + list(range(560, 800, 10))])
FOUNDRY_SHOTS = [(470, "ferry"), (575, "across"), (950, "door"), (1060, "riding"), (1150, "over")]
# The furnace mouths of the hall's far layer (see tools/content/make_furniture.py),
# under the level's faint haze.
FOUNDRY_FURNACE_GLOW = (219, 130, 56)


@case
def foundry_route(options):
    """The heroine rides the ferry over the pit, passes the works door and rides
    the mech over the block, with the foundry's backgrounds behind her."""
    game, err = play_route(options, FOUNDRY_ROUTE, FOUNDRY_SHOTS, 1160, "-playdemo", level="Foundry", timeout=110)
    try:
        at = pella_positions(err)
        # Standing on the ferry, her feet on its top (row 304), over the pit.
        check(480.0 <= at["ferry"][0] <= 800.0 - 19.0 and at["ferry"][1] == 252.0, f"on the ferry: {at}")
        # The ferry stops with its left edge at 736; she stands on it beyond that.
        check(at["across"][0] > 736.0 and at["across"][1] == 252.0, f"carried across: {at}")
        # The door has pushed her through its column (1039 to 1064) during the pan.
        check(1040.0 < at["door"][0] < 1120.0, f"pushed through the door: {at}")
        check("Mech control activated!" in err, f"she boarded the mech: {at}")
        # Riding, her box is the mech's: 67 high on the floor at row 304.
        check(at["riding"][1] == 237.0, f"riding on the floor: {at}")
        check(at["over"][0] > 1391.0, f"over the block: {at}")
        glow = colour_count(game.path("screenshots/ferry.png"), FOUNDRY_FURNACE_GLOW, tolerance=50)
        check(glow > 500, f"the hall is drawn behind the level: {glow} furnace pixels")
    finally:
        game.cleanup()


# A colour of each scripted enemy's art that nothing else on screen has (see
# tools/content/make_enemies.py).
ENEMY_COLOURS = {"Tick": (132, 64, 150), "Sentinel": (96, 150, 110), "DrillJumper": (222, 110, 40),
                 "Wasp": (236, 178, 40), "Buzzshot": (70, 150, 200), "Butterfly": (250, 120, 170)}
# Through the arena: small shots on the run at the tick; a stop before the
# sentinel, whose burst hurts her, and a charged shot then small ones at it; on
# over its pedestal into the drill jumper's hop (contact), a turn to shoot it
# behind her; then on, shooting, through the wasp, the buzzshot and the butterfly.
ARENA_ROUTE = ([(190, 405, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(200, 400, 8)]
               + [(410, 490, ["Shoot"])] + [(t, t + 2, ["Shoot"]) for t in range(496, 590, 8)]
               + [(600, 742, ["Right"]), (650, 668, ["Jump"]), (748, 752, ["Left"])]
               + [(t, t + 2, ["Shoot"]) for t in range(752, 820, 8)]
               + [(822, 1090, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(826, 1090, 8)])


@case
def enemy_arena(options):
    """Pella shoots each of the six scripted enemies to death, with small shots and
    a charged one; the sentinel's burst hurts her and so does the drill jumper's
    hop into her. Every enemy is drawn while it lives and none is left at the end."""
    ticks = sorted(set(range(240, 1040, 40)) | {440, 480, 600, 720, 760, 1060, 1080})
    shots = [(t, f"t{t}") for t in ticks]
    game = Game(options, [])
    try:
        demo = game.path("arena.zxdemo")
        route_demo(demo, ARENA_ROUTE, shots, 1100)
        game.args = ["-skipto", "EnemyArena", "-blockaudio", "-timedemo", demo]
        check(game.run_until_exit(timeout=100) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        health = {int(m.group(1)): int(m.group(2))
                  for m in re.finditer(r"Demo screenshot t(\d+): Pella at \S+ \S+ health (-?\d+)", err)}
        check(len(health) == len(shots), f"every screenshot logged her health:\n{err}")
        counts = {name: {} for name in ENEMY_COLOURS}
        for tick, _ in shots:
            with Image.open(game.path(f"screenshots/t{tick}.png")) as shot:
                pixels = shot.convert("RGB").resize((400, 300), Image.NEAREST)
            colours = pixels.getcolors(400 * 300)
            for name, colour in ENEMY_COLOURS.items():
                counts[name][tick] = sum(n for n, c in colours
                                         if sum((c[i] - colour[i]) ** 2 for i in range(3)) < 16 * 16)
        for name, by_tick in counts.items():
            check(max(by_tick.values()) > 5, f"{name} appears: {by_tick}")
            check(by_tick[1060] == 0 and by_tick[1080] == 0, f"{name} is gone at the end: {by_tick}")
        # The sentinel lives until the charged shot and dies to it and the small ones after.
        check(counts["Sentinel"][480] > 5 and counts["Sentinel"][600] == 0, f"sentinel: {counts['Sentinel']}")
        check(health[480] < health[440], f"the sentinel's burst hurts her: {health}")
        check(health[760] < health[720], f"the drill jumper's hop into her hurts her: {health}")
        check(health[1080] > 0, f"she lives through it: {health}")
    finally:
        game.cleanup()


# The goblin's green skin (see tools/content/make_puppets.py).
GOBLIN_SKIN = (104, 168, 72)


def colour_count_above_grass(path, colour, tolerance=24):
    """Pixels of the colour in the screenshot's upper three fifths right of the
    weapon wheel: the arena's floor and its green grass start below, and the
    wheel has a green of its own."""
    with Image.open(path) as shot:
        width, height = shot.size
        upper = shot.convert("RGB").crop((width * 3 // 16, 0, width, height * 3 // 5))
        return sum(1 for p in upper.getdata() if sum((p[i] - colour[i]) ** 2 for i in range(3)) < tolerance * tolerance)


@case
def puppet_arena(options):
    """In the puppet arena the heroine walks right, shooting, at a goblin and then
    the dragon tank, both drawn as skeletal puppets. Her shots find the goblin's
    body parts and destroy it; the tank, a boss, shows its health in the boss bar."""
    shots = [(175, "goblin"), (330, "gone"), (420, "tank")]
    segments = [(60, 430, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(100, 430, 8)]
    game = Game(options, [])
    try:
        demo = game.path("arena.zxdemo")
        route_demo(demo, segments, shots, 430)
        game.args = ["-skipto", "PuppetArena", "-blockaudio", "-playdemo", demo]
        check(game.run_until_exit(timeout=90) == 0, "exit code 0")
        err = game.stderr()
        for word in ("Error", "error", "Fail", "not found"):
            check(word not in err, f"no {word!r} in the log:\n{err}")
        for text in ("Using preset: Golbin", "Using preset: Dragon Tank", "[TindlePuppet] Finished boot"):
            check(text in err, f"{text!r} in the log")
        # A puppet that was just hit flashes as a white silhouette, so where it
        # must show, its colour or white counts (stars and the shots' bright cores
        # stay well below); where it must be gone, its colour alone, twice.
        def count(name, colour):
            return colour_count_above_grass(game.path(f"screenshots/{name}.png"), colour)
        met = count("goblin", GOBLIN_SKIN) + count("goblin", (255, 255, 255))
        check(met > 300, f"the goblin is drawn when she meets it: {met}")
        left = [count(name, GOBLIN_SKIN) for name in ("gone", "tank")]
        check(max(left) < 30, f"shot, the goblin is gone: {left}")
        # The tank is the boss: its health shows in the boss bar at the right edge.
        with Image.open(game.path("screenshots/tank.png")) as shot:
            bar = shot.convert("RGB").crop((745, 30, 785, 200))
            red = sum(1 for p in bar.getdata() if p[0] > 150 and p[1] < 90)
        check(red > 200, f"the boss bar shows the tank's health: {red} red pixels")
    finally:
        game.cleanup()


def free_port():
    """A loopback port nobody listens on, so parallel runs never share one."""
    import socket
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@case
def loomtide_counts_enemies(options):
    """Loomtide beside the game in the enemy range: it receives the live-enemy
    count every tick, and as the heroine shoots both ticks the count falls back
    to the wasp alone."""
    import signal
    check(options.loomtide, "needs --loomtide")
    port = free_port()
    game = Game(options, [])
    csv_path = game.path("counts.csv")
    tool_out = game.path("loomtide.txt")
    with open(tool_out, "wb") as out:
        tool = subprocess.Popen([options.loomtide, "--port", str(port), "--for", "100", "--csv", csv_path],
                                stdout=out, stderr=subprocess.STDOUT)
    try:
        wait_for(lambda: os.path.exists(tool_out) and "listening" in open(tool_out).read(), 10, "loomtide to listen")
        segments = [(190, 700, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(200, 700, 8)]
        demo = game.path("range.zxdemo")
        route_demo(demo, segments, [], 710)
        # The entity manager's own trace names every entity it updates, with its type:
        # the count the game reports can be checked against it tick by tick.
        with open(os.path.join(options.game, "Configuration.lua")) as f:
            configuration = f.read()
        os.remove(game.path("Configuration.lua"))
        with open(game.path("Configuration.lua"), "w") as f:
            f.write(configuration + '\nOM_DefineOption("Debug_EntityManager", "B", true)\n')
        game.args = ["-skipto", "EnemyRange", "-blockaudio", "-loomtide", "-loomtideport", str(port),
                     "-playdemo", demo]
        check(game.run_until_exit(timeout=90) == 0, "exit code 0")
        err = game.stderr()
        check("Client connected to server!" in err, f"the game linked up:\n{err[-3000:]}")
        check("Connecter has identified itself as Loomtide" in err, f"Loomtide named itself:\n{err[-3000:]}")
        wait_for(lambda: "The game closed the link." in open(tool_out).read(), 10, "loomtide to see the game go")
        tool.send_signal(signal.SIGINT)
        check(tool.wait(timeout=10) == 0, "loomtide exits cleanly")
        shown = open(tool_out).read()
        check("The game identified itself as Zarvoxel-X." in shown, f"loomtide shows the game's name:\n{shown}")
        with open(csv_path) as f:
            lines = f.read().splitlines()
        check(lines[0] == "tick,seconds,enemies", f"CSV header: {lines[:2]}")
        rows = [line.split(",") for line in lines[1:]]
        ticks = [int(row[0]) for row in rows]
        counts = [int(row[2]) for row in rows]
        check(ticks == list(range(1, len(ticks) + 1)), "one sample per tick, numbered from 1")
        updated = [len(re.findall(r"Updating \S+ 11 ", block))
                   for block in err.split("[Entity Manager] Update Begin")[1:]]
        check(len(counts) == len(updated) == 710, f"a report for each of the demo's ticks: {len(counts)}, {len(updated)}")
        # A report counts the enemies left after the pass: one shot down in that very
        # pass is updated but no longer counted.
        check(all(0 <= u - c <= 1 for c, u in zip(counts, updated)), "reports agree with the trace")
        check(sum(c == u for c, u in zip(counts, updated)) > 690, "mostly no enemy is lost in a pass")
        runs = [c for i, c in enumerate(counts) if i == 0 or counts[i - 1] != c]
        check(runs[0] == 0 and max(counts) == 3, f"none at first, all three at once later: {runs}")
        for match in re.finditer(r"Enemies: (\d+) \(tick (\d+)\)", shown):
            check(counts[int(match.group(2)) - 1] == int(match.group(1)), f"screen and CSV agree: {match.group(0)}")
    finally:
        if tool.poll() is None:
            tool.kill()
            tool.wait()
        game.cleanup()


@case
def loomtide_absent(options):
    """With -loomtide and nothing listening the link fails and the game plays on."""
    err = boot_and_close(options, ["-blockaudio", "-loomtide", "-loomtideport", str(free_port())], seconds=1.0)
    check("TindleSocket:  Error when connecting.\n" in err, f"the failed connect is reported:\n{err}")
    check("Client connected" not in err, err)


# The route goes on past the summit: she walks to its right edge, steps off it
# and drops into the pool below, falling at the dry limit (6.975 a tick) until
# she touches the water and at 0.55 of it (3.836) in it, down to the pool's floor.
WATER_ROUTE = PELLA_ROUTE + [(PELLA_ROUTE_END, PELLA_ROUTE_END + 29, ["Right"]),
                             (PELLA_ROUTE_END + 35, PELLA_ROUTE_END + 39, ["Right"])]
WATER_STOPS = {
    "air": (PELLA_ROUTE_END + 52, (1467.5, 143.0)),
    "air2": (PELLA_ROUTE_END + 54, (1467.5, 157.0)),
    "water": (PELLA_ROUTE_END + 86, (1467.5, 367.0)),
    "water2": (PELLA_ROUTE_END + 88, (1467.5, 375.0)),
    "poolfloor": (PELLA_ROUTE_END + 100, (1467.5, 412.0)),
}


@case
def pella_water(options):
    """Dropping from the summit into the pool, she falls more slowly once she is
    in the water and comes to rest on the pool's floor."""
    shots = [(tick, name) for name, (tick, _) in WATER_STOPS.items()]
    game, err = play_route(options, WATER_ROUTE, shots, PELLA_ROUTE_END + 105, "-timedemo")
    try:
        positions = pella_positions(err)
        for name, (_, expected) in WATER_STOPS.items():
            check(positions.get(name) == expected, f"{name}: at {positions.get(name)}, expected {expected}")
        in_air = positions["air2"][1] - positions["air"][1]
        in_water = positions["water2"][1] - positions["water"][1]
        check(in_water < in_air * 0.6, f"two ticks fall {in_air} in the air but {in_water} in the water")
    finally:
        game.cleanup()


# Reference pictures: the route at a few fixed ticks, at the canvas's own size,
# kept in tests/e2e/reference/. A drawing change that moves nobody still shows
# here. After a deliberate change to the art or the drawing, regenerate them:
#     ZX_UPDATE_REFERENCE=1 ctest --test-dir build -R e2e.pella_reference
REFERENCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")
REFERENCE_SHOTS = ["shots", "wallkick", "summit"]
# Software GL may round a blend or a filtered edge differently between builds of
# Mesa: a pixel counts as changed only past this difference in some channel, and
# a picture fails only when more than this share of its pixels changed.
REFERENCE_CHANNEL_TOLERANCE = 24
REFERENCE_CHANGED_SHARE = 0.0005


def canvas_picture(path):
    """The screenshot at the canvas's size (480 x 360), the frame-rate corner
    blacked out."""
    with Image.open(path) as shot:
        image = shot.convert("RGB")
    width, height = image.size
    image.paste((0, 0, 0), (width * 17 // 20, 0, width, height // 12))
    return image.resize((480, 360), Image.BOX)


def changed_share(a, b):
    """The share of pixels whose colour differs by more than the tolerance in
    some channel."""
    difference = ImageChops.difference(a, b)
    changed = sum(1 for pixel in difference.getdata() if max(pixel) > REFERENCE_CHANNEL_TOLERANCE)
    return changed / (a.size[0] * a.size[1])


@case
def pella_reference(options):
    """The route's pictures at fixed ticks match the reference pictures, within
    a small per-pixel tolerance."""
    shots = [(PELLA_ROUTE_STOPS[name][0], name) for name in REFERENCE_SHOTS]
    end = max(tick for tick, _ in shots) + 10
    game, _ = play_route(options, PELLA_ROUTE, shots, end, "-timedemo")
    try:
        update = os.environ.get("ZX_UPDATE_REFERENCE") == "1"
        for name in REFERENCE_SHOTS:
            picture = canvas_picture(game.path(f"screenshots/{name}.png"))
            reference_path = os.path.join(REFERENCE_DIR, f"{name}.png")
            if update:
                os.makedirs(REFERENCE_DIR, exist_ok=True)
                picture.save(reference_path, optimize=True)
                continue
            check(os.path.exists(reference_path), f"{reference_path} is missing; regenerate with ZX_UPDATE_REFERENCE=1")
            with Image.open(reference_path) as stored:
                reference = stored.convert("RGB")
            check(reference.size == picture.size, f"{name}: reference is {reference.size}, picture {picture.size}")
            share = changed_share(picture, reference)
            if share > REFERENCE_CHANGED_SHARE:
                kept = os.path.join(tempfile.gettempdir(), f"zx-reference-{name}.png")
                picture.save(kept)
                check(False, f"{name}: {share:.2%} of the pixels differ from {reference_path}; "
                             f"this run drew {kept}")
    finally:
        game.cleanup()


@case
def pella_pit_respawn(options):
    """She reaches the checkpoint on the ledge past the pit, steps back off it
    into the pit, dies, and after a fade to black teleports in at that checkpoint."""
    route = [(190, 380, ["Right"]), (235, 255, ["Jump"]), (290, 320, ["Jump"]), (336, 338, ["Dash"]),
             (338, 360, ["Jump"]), (384, 406, ["Left"])]
    shots = [(420, "falling"), (625, "fading"), (800, "back"), (1000, "landed")]
    game, err = play_route(options, route, shots, 1010, "-playdemo")
    try:
        check("Executed any to level TestLevel" in err, f"the map was replayed:\n{err}")
        positions = pella_positions(err)
        check(positions["falling"][0] < 576.0, f"she left the ledge: {positions}")
        check(positions["landed"] == (624.0, 380.0), f"she is back on the checkpoint's ledge: {positions}")
        shots = {name: brightness(game.path(f"screenshots/{name}.png")) for _, name in shots}
        check(shots["fading"] < shots["falling"] * 0.8, f"the screen fades to black: {shots}")
        check(shots["landed"] > shots["fading"], f"and back: {shots}")
    finally:
        game.cleanup()


# Allegro key codes the menus use.
MENU_KEYS = {"Enter": 67, "Up": 84, "Down": 85, "F11": 57, "Left": 82, "Right": 83, "Escape": 59, "O": 15, "K": 11}


def menu_demo(path, taps, shots, end, mouse=(), seed=5):
    """A demo of key taps (tick, key name: down for two ticks), mouse clicks
    (tick, x, y in canvas pixels: pressed for two ticks) and screenshots."""
    records = []
    for tick, key in taps:
        records += [(tick, 0, f"K {MENU_KEYS[key]}"), (tick + 2, 0, "K")]
    for tick, x, y in mouse:
        records += [(tick - 1, 0, f"P {x} {y}"), (tick, 1, "M 1"), (tick + 2, 1, "M 0")]
    records += [(tick, 2, f"S {name}") for tick, name in shots]
    records.sort()
    with open(path, "w") as f:
        f.write(f"ZXDEMO 1\nseed {seed}\n")
        f.writelines(f"{tick} {record}\n" for tick, _, record in records)
        f.write(f"{end} E\n")


def archive_of(data, name):
    """The archive of a level in the game's Data folder: in Maps, or among the
    test arenas in Maps/Arenas."""
    level = os.path.join(data, "Maps", name + ".tlf")
    return level if os.path.exists(level) else os.path.join(data, "Maps", "Arenas", name + ".tlf")


def use_levels(game, *names):
    """Gives this run exactly these levels in Data/Maps: TestLevel itself, and any
    other name as a copy of the test level (with its map script), so the level
    select offers a known list whatever other levels the game ships."""
    data = game.path("Data")
    source = os.readlink(data)
    os.remove(data)
    os.mkdir(data)
    for entry in os.listdir(source):
        if entry not in ("Maps", "Scripts"):
            os.symlink(os.path.join(source, entry), os.path.join(data, entry))
    os.mkdir(os.path.join(data, "Maps"))
    for name in names:
        os.symlink(archive_of(source, "TestLevel"), os.path.join(data, "Maps", name + ".tlf"))
    os.mkdir(os.path.join(data, "Scripts"))
    for entry in os.listdir(os.path.join(source, "Scripts")):
        if entry != "Maps":
            os.symlink(os.path.join(source, "Scripts", entry), os.path.join(data, "Scripts", entry))
    maps = os.path.join(data, "Scripts", "Maps")
    os.mkdir(maps)
    for entry in os.listdir(os.path.join(source, "Scripts", "Maps")):
        os.symlink(os.path.join(source, "Scripts", "Maps", entry), os.path.join(maps, entry))
    for name in names:
        if name != "TestLevel":
            os.symlink(os.path.join(source, "Scripts", "Maps", "TestLevel.lua"), os.path.join(maps, name + ".lua"))


def colourful(path, minimum=20):
    with Image.open(path) as shot:
        colours = shot.convert("RGB").resize((80, 60)).getcolors(4800)
    return colours is None or len(colours) > minimum


def mean_colour(path, box):
    """The average colour of a box of the 480 x 360 canvas in a screenshot."""
    with Image.open(path) as shot:
        image = shot.convert("RGB").resize((480, 360))
    pixels = list(image.crop(box).getdata())
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def clean_trace(err):
    for word in ("Error", "error", "Fail", "not found", "could not"):
        check(word not in err, f"no {word!r} in the log:\n{err}")


@case
def menu_flow_keyboard(options):
    """The whole way through with the keyboard: the title animates and holds, Enter
    opens the level select, Down and Enter start the second level, Enter pauses,
    the pause menu goes back to the level select, the first level starts, and the
    pause menu's last item quits. F11 on the title toggles full screen and back."""
    game = Game(options, [])
    use_levels(game, "TestLevel", "Cavern")
    demo = game.path("flow.zxdemo")
    taps = [(300, "F11"), (330, "F11"), (480, "Enter"), (510, "Down"), (520, "Enter"), (800, "Enter"),
            (870, "Down"), (890, "Enter"), (920, "Enter"), (1200, "Enter"), (1260, "Down"), (1270, "Down"),
            (1290, "Enter")]
    shots = [(60, "title-start"), (320, "fullscreen"), (350, "windowed"), (470, "title"), (500, "levelselect"),
             (515, "levelselect-down"), (780, "level"), (860, "pause"), (880, "pause-levelselect"),
             (905, "back-to-levelselect"), (1180, "cavern"), (1280, "pause-quit"), (1320, "after-quit")]
    menu_demo(demo, taps, shots, 1400)
    game.args = ["-blockaudio", "-playdemo", demo]
    try:
        check(game.run_until_exit(timeout=120) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        shot = lambda name: game.path(f"screenshots/{name}.png")
        for name in ("title-start", "fullscreen", "windowed", "title", "levelselect", "level", "pause",
                     "back-to-levelselect", "cavern", "pause-quit"):
            check(os.path.exists(shot(name)), f"screenshot {name} taken:\n{err}")
            check(colourful(shot(name)), f"{name}: a picture, not a blank screen")
        check(not os.path.exists(shot("after-quit")), "quitting from the pause menu ended the game")
        check(brightness(shot("title")) > brightness(shot("title-start")), "the logo and Pella arrived")
        # The selection outline moves down one row with Down.
        row0, row1 = (25, 25, 281, 34), (25, 40, 281, 49)
        check(mean_colour(shot("levelselect"), row0) > mean_colour(shot("levelselect-down"), row0),
              "the first row loses the highlight")
        check(mean_colour(shot("levelselect-down"), row1) > mean_colour(shot("levelselect"), row1),
              "the second row gains it")
        levels = re.findall(r"^Executed any to level (\S+)$", err, re.M)
        check(levels == ["TestLevel", "Cavern"], f"the second, then the first level: {levels}")
        check(brightness(shot("pause")) < brightness(shot("level")) * 1.5, "the pause menu covers the level")
        check(pella_positions(err).get("cavern") == (64.0, 492.0), f"she stands at the start:\n{err}")
    finally:
        game.cleanup()


@case
def menu_flow_mouse(options):
    """A click on a level's name starts it; the title swallows clicks."""
    game = Game(options, [])
    use_levels(game, "TestLevel", "Cavern")
    demo = game.path("mouse.zxdemo")
    taps = [(100, "Enter"), (500, "Enter"), (560, "Down"), (570, "Down"), (590, "Enter")]
    # A click on the title does nothing; then entry 1 (TestLevel) at y 40..54.
    clicks = [(60, 200, 200), (150, 120, 47)]
    shots = [(80, "title"), (140, "levelselect"), (460, "level"), (540, "pause")]
    menu_demo(demo, taps, shots, 700, mouse=clicks)
    game.args = ["-blockaudio", "-playdemo", demo]
    try:
        check(game.run_until_exit(timeout=90) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        levels = re.findall(r"^Executed any to level (\S+)$", err, re.M)
        check(levels == ["TestLevel"], f"the clicked level started: {levels}\n{err}")
        for name in ("title", "levelselect", "level", "pause"):
            check(colourful(game.path(f"screenshots/{name}.png")), f"{name}: a picture")
        check(pella_positions(err).get("level") == (64.0, 492.0), f"she stands at the start:\n{err}")
    finally:
        game.cleanup()


@case
def single_level_starts_at_once(options):
    """With one level the level select starts it without asking."""
    game = Game(options, [])
    use_levels(game, "TestLevel")
    demo = game.path("one.zxdemo")
    menu_demo(demo, [(100, "Enter")], [(400, "level")], 420)
    game.args = ["-blockaudio", "-playdemo", demo]
    try:
        check(game.run_until_exit(timeout=60) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        check("Executed any to level TestLevel" in err, f"the only level started:\n{err}")
        check(pella_positions(err).get("level") == (64.0, 492.0), f"she stands at the start:\n{err}")
    finally:
        game.cleanup()


@case
def pella_reaches_the_goal(options):
    """The route to the summit, then on to the goal at the end of the ledge: the
    level ends in the thanks-for-playing scene, and Enter goes back to the title."""
    end = PELLA_ROUTE_END
    route = PELLA_ROUTE + [(end, end + 80, ["Right"]), (end + 200, end + 202, ["Pause"])]
    shots = [(end + 160, "thanks"), (end + 210, "title-again")]
    game, err = play_route(options, route, shots, end + 220, "-playdemo")
    try:
        check("[LoadMapFile] Done" in err, f"the level loaded:\n{err}")
        check("thanks" not in pella_positions(err), f"the level is over by then:\n{err}")
        thanks, title = game.path("screenshots/thanks.png"), game.path("screenshots/title-again.png")
        check(colourful(thanks) and colourful(title), "the thanks scene and the title are drawn")
        check(without_frame_rate(thanks).tobytes() != without_frame_rate(title).tobytes(),
              "Enter leaves the thanks scene")
    finally:
        game.cleanup()


# Through the bestiary: she walks right shooting all the way, and stops to fight
# the tank, the dusterbot and the springer where they meet her.
BESTIARY_ROUTE = ([(190, 420, ["Right"]), (520, 640, ["Right"]), (720, 900, ["Right"]), (960, 1900, ["Right"])]
                  + [(t, t + 2, ["Shoot"]) for t in range(200, 1900, 8)])
# Where she meets each enemy, and a colour of its art (tools/content/enemy_roster)
# that nothing else on that screen has.
BESTIARY_MEETINGS = [
    (340, "jellyfish", (206, 120, 220)),
    (600, "dusterbot", (90, 200, 230)),
    (800, "hummingbird", (40, 180, 110)),
    (880, "springer", (240, 132, 48)),
    (1040, "bat", (150, 90, 140)),
    (1200, "flying-squirrel", (150, 130, 110)),
    (1260, "winged-imp", (160, 40, 70)),  # (the trace names every screenshot: no "error" in names)
    (1400, "squirrel-bomber", (200, 60, 50)),
    (1460, "flamingo", (250, 130, 170)),
    (1620, "unibot", (190, 196, 226)),
    (1720, "angler-pony", (40, 90, 130)),
]


# An enemy under fire flashes white for three ticks and blinks while it cannot be
# hurt again: each meeting is looked at in shots two ticks apart, and counts if
# any of them shows the enemy's colour.
BESTIARY_LOOKS = range(0, 8, 2)


def small_colour_count(path, colour, tolerance=12):
    """Pixels of the 480 x 360 canvas in the screenshot within tolerance of the colour."""
    with Image.open(path) as shot:
        pixels = shot.convert("RGB").resize((480, 360), Image.NEAREST).getdata()
        return sum(1 for p in pixels if sum((p[i] - colour[i]) ** 2 for i in range(3)) < tolerance * tolerance)


@case
def bestiary(options):
    """The heroine fights her way through the bestiary: every enemy is drawn when
    she meets it, the dusterbot she stops for is destroyed while its beat is still
    in view, she reaches the far end, and no script fails on the way."""
    shots = [(tick + k, f"{name}-{k}") for tick, name, _ in BESTIARY_MEETINGS for k in BESTIARY_LOOKS]
    shots += [(640 + k, f"dusterbot-gone-{k}") for k in BESTIARY_LOOKS] + [(1890, "end")]
    game = Game(options, [])
    try:
        demo = game.path("bestiary.zxdemo")
        route_demo(demo, BESTIARY_ROUTE, shots, 1900)
        game.args = ["-skipto", "Bestiary", "-blockaudio", "-playdemo", demo]
        check(game.run_until_exit(timeout=110) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        check("Warning" not in err and "warning" not in err, f"no warnings in the log:\n{err}")

        def seen(name, colour):
            return any(small_colour_count(game.path(f"screenshots/{name}-{k}.png"), colour) >= 20
                       for k in BESTIARY_LOOKS)

        missing = [name for _, name, colour in BESTIARY_MEETINGS if not seen(name, colour)]
        check(not missing, f"every enemy is drawn where she meets it; not seen: {missing}")
        check(not seen("dusterbot-gone", (90, 200, 230)), "the dusterbot she stopped to shoot is destroyed")
        end = pella_positions(err)["end"]
        check(end[0] > 4100, f"she reaches the far end: {end}")
    finally:
        game.cleanup()


PRESET_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "world", "SpawnManager.cpp")


def enemy_presets():
    """(name, constructor, width, height) of every preset in the spawn manager's table."""
    with open(PRESET_TABLE) as source:
        return [(m.group(1), m.group(2), int(m.group(3)), int(m.group(4)))
                for m in re.finditer(r'\{"(\w+)", "(Data/Scripts/Enemies/[^"]+)", (\d+), (\d+)\}', source.read())]


def lone_level(game, script, name="Lone", archive="EnemyRange"):
    """Gives this run a level "Lone": the enemy range's floor (or another level's
    archive) with the map script given (the archive's own spawn points are its
    script's to clear)."""
    data = game.path("Data")
    source = os.readlink(data)
    os.remove(data)
    os.mkdir(data)
    for entry in os.listdir(source):
        if entry not in ("Maps", "Scripts"):
            os.symlink(os.path.join(source, entry), os.path.join(data, entry))
    os.mkdir(os.path.join(data, "Maps"))
    os.symlink(archive_of(source, archive), os.path.join(data, "Maps", name + ".tlf"))
    os.mkdir(os.path.join(data, "Scripts"))
    for entry in os.listdir(os.path.join(source, "Scripts")):
        if entry != "Maps":
            os.symlink(os.path.join(source, "Scripts", entry), os.path.join(data, "Scripts", entry))
    os.mkdir(os.path.join(data, "Scripts", "Maps"))
    for entry in os.listdir(os.path.join(source, "Scripts", "Maps")):
        if entry != name + ".lua":
            # The game's map scripts, which the script given may run.
            os.symlink(os.path.join(source, "Scripts", "Maps", entry), os.path.join(data, "Scripts", "Maps", entry))
    with open(os.path.join(data, "Scripts", "Maps", name + ".lua"), "w") as f:
        f.write(script)


# Alone on the floor: she walks right as soon as she can (so the view brings the
# enemy's beat on screen before it wanders out of reach), then stands and shoots
# until the end.
LONE_ROUTE = [(200, 300, ["Right"])] + [(t, t + 2, ["Shoot"]) for t in range(310, 790, 10)]
# The first shot comes as the walk ends, before her shots can have destroyed anything.
LONE_SHOTS = [(t, f"t{t}") for t in (306, 400, 500, 600, 700, 790)]


def play_lone(options, preset):
    """Runs 600 ticks of the level with the heroine and one spawn point of the
    preset (none for None), placed so that it spawns at once, just right of the
    view. Returns the trace and the screenshots as pictures."""
    place = "" if preset is None else (
        f'SpawnManager_AddSpawnAuto("{preset[0]}", "Lone", 500, {320 - preset[3] - 8})\n')
    script = ('MapM_SetPlayerStart(64, 268, 0)\nCamera_SetProperty("Boundaries", 0, 0, 1280, 368)\n'
              'Player_SetCameraVars(1, -24, 24, 1, -40, 40)\nSpawnManager_Clear()\n' + place)
    game = Game(options, [])
    try:
        lone_level(game, script)
        demo = game.path("lone.zxdemo")
        route_demo(demo, LONE_ROUTE, LONE_SHOTS, 800)
        game.args = ["-skipto", "Lone", "-blockaudio", "-timedemo", demo]
        check(game.run_until_exit(timeout=90) == 0, f"{preset}: exit code 0")
        shots = [without_frame_rate(game.path(f"screenshots/{name}.png")).tobytes() for _, name in LONE_SHOTS]
        return game.stderr(), shots
    finally:
        game.cleanup()


@case
def every_preset_alone(options):
    """Every enemy preset whose constructor the game ships spawns alone beside the
    heroine and lives 600 ticks with her - shot at, hurt, maybe destroyed - with no
    script error, missing file or missing animation in the trace, and shows up."""
    presets = enemy_presets()
    check(len(presets) == 30, f"the preset table is read: {presets}")
    shipped = [p for p in presets if os.path.exists(os.path.join(options.game, p[1]))]
    check({"Wasp", "Tick"} <= {p[0] for p in shipped}, f"the shipped constructors are found: {shipped}")
    err, empty = play_lone(options, None)
    clean_trace(err)
    failures = []
    for preset in shipped:
        err, shots = play_lone(options, preset)
        bad = [line for line in err.splitlines()
               if any(word in line for word in ("Error", "error", "Fail", "not found", "could not", "Warning",
                                                "warning", "not Enemy type"))]
        if bad:
            failures.append(f"{preset[0]}: " + "\n    ".join(bad[:8]))
        if shots == empty:
            failures.append(f"{preset[0]}: nothing on screen differs from the empty floor")
    check(not failures, "\n".join(failures))


def boss_bar_chips(path):
    """How many health chips the boss bar at the canvas's right edge shows (0 when
    it is not drawn): each chip is a bright and a dark red row, 3 pixels apart."""
    with Image.open(path) as shot:
        image = shot.convert("RGB").resize((480, 360), Image.NEAREST)
    column = [image.getpixel((458, y)) for y in range(22, 118)]
    return sum(1 for p in column if abs(p[0] - 200) < 30 and p[1] < 80 and p[2] < 90)


# The fortress's keep with only its boss: the heroine starts in the hall a few
# steps before the boss door.
KEEP_SCRIPT = ('SpawnManager_Clear()\nLM_ExecuteScript("Data/Scripts/Maps/Fortress.lua")\n'
               'MapM_SetPlayerStart(2330, 320, 0)\n')
# She walks into the door, which has closed behind her by tick 410. She shoots
# until 690 - jumping the boss's balls of fire as they reach her - waits for her
# last shots to land, walks on into the room at 720 and stands there unshooting,
# clear of the boss.
KEEP_ROUTE = ([(190, 240, ["Right"]), (720, 780, ["Right"])] + [(t, t + 3, ["Shoot"]) for t in range(410, 690, 10)]
              + [(t, t + 16, ["Jump"]) for t in (506, 666, 764)])
KEEP_SHOTS = [(410, "full"), (715, "shot"), (899, "alive")]


def play_boss_keep(game, route, shots, end):
    """Plays a route from the fortress hall before the boss door as a timedemo;
    returns where she stood at each screenshot, the trace checked clean."""
    lone_level(game, KEEP_SCRIPT, name="BossKeep", archive="Fortress")
    demo = game.path("keep.zxdemo")
    route_demo(demo, route, shots, end)
    game.args = ["-skipto", "BossKeep", "-blockaudio", "-timedemo", demo]
    check(game.run_until_exit(timeout=90) == 0, "exit code 0")
    err = game.stderr()
    clean_trace(err)
    return pella_positions(err)


@case
def fortress_boss(options):
    """She walks into the boss door: the door closes behind her and the boss shows
    its health in the boss bar, full. She shoots it and the bar falls; then she
    stops shooting and walks on into the room. While the boss lives the level does
    not end: no thanks scene, and she is still there at the end."""
    game = Game(options, [])
    try:
        positions = play_boss_keep(game, KEEP_ROUTE, KEEP_SHOTS, 900)
        check(positions.get("full", (0, 0))[0] > 2448, f"the door pushed her into the boss room: {positions}")
        # Where she stands at the end, the keep's goal used to be.
        check("alive" in positions and positions["alive"][0] > 2640,
              f"the level has not ended; she walked on into the room: {positions}")
        chips = {name: boss_bar_chips(game.path(f"screenshots/{name}.png")) for _, name in KEEP_SHOTS}
        check(chips["full"] == 32, f"the boss bar shows the boss at full health once the door has closed: {chips}")
        check(0 < chips["shot"] <= 24, f"shot at, the boss's bar falls: {chips}")
        check(chips["alive"] == chips["shot"], f"unshot, it stays: {chips}")
    finally:
        game.cleanup()


# She walks into the room and on into the boss without shooting until she falls,
# starts again before the door (where the hall's guard is back: she shoots it),
# and walks into the room once more, whose door has closed behind her by 1700.
RETURN_ROUTE = ([(190, 240, ["Right"]), (420, 1000, ["Right"]), (1500, 1560, ["Right"])]
                + [(t, t + 3, ["Shoot"]) for t in range(1300, 1500, 10)])
RETURN_SHOTS = [(1200, "fallen"), (1800, "back")]


@case
def fortress_boss_returns(options):
    """Beaten by the boss, she starts again before the door; back in the room, the
    boss is there again at full health - the way on never closes."""
    game = Game(options, [])
    try:
        positions = play_boss_keep(game, RETURN_ROUTE, RETURN_SHOTS, 1900)
        check(positions.get("fallen", (9999, 0))[0] < 2397, f"she fell and starts again before the door: {positions}")
        check(positions.get("back", (0, 0))[0] > 2448, f"she is back in the boss room: {positions}")
        chips = boss_bar_chips(game.path("screenshots/back.png"))
        check(chips == 32, f"the boss is back at full health: {chips} chips")
    finally:
        game.cleanup()


SLIME_ROUTE = ([(300, 400, ["Right"]), (470, 560, ["Right"])]
               + [(t, t + 4, ["Shoot"]) for t in range(440, 800, 30)])
SLIME_GREEN = (88, 200, 96)  # tools/content/enemy_roster/hopping_slime.py


@case
def slime_pond(options):
    """An enemy kind made from data alone (its preset from Presets.lua, placed by
    the level's spawn lines): the first slime appears as the view reaches it, she
    shoots it and it is gone, and she walks on past it; the load reports nothing."""
    shots = [(452 + k, f"meet-{k}") for k in BESTIARY_LOOKS] + [(500 + k, f"popped-{k}") for k in BESTIARY_LOOKS]
    shots += [(790, "end")]
    game = Game(options, [])
    try:
        demo = game.path("slime.zxdemo")
        route_demo(demo, SLIME_ROUTE, shots, 800)
        game.args = ["-skipto", "SlimePond", "-blockaudio", "-playdemo", demo]
        check(game.run_until_exit(timeout=100) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        check("Level SlimePond" not in err, f"the level load reports nothing:\n{err}")

        def seen(name):
            return any(small_colour_count(game.path(f"screenshots/{name}-{k}.png"), SLIME_GREEN) >= 20
                       for k in BESTIARY_LOOKS)

        check(seen("meet"), "the slime is drawn where she meets it")
        check(not seen("popped"), "the slime she shot is gone")
        end = pella_positions(err)["end"]
        check(end[0] > 600, f"she walks on past where it sat: {end}")
    finally:
        game.cleanup()


# The soak: she reaches the checkpoint on the ledge past the test level's pit
# (the start of PELLA_ROUTE), steps back into the pit and dies; every cycle after
# that, once she has teleported in at the checkpoint again, she walks left off the
# ledge into the pit once more.
SOAK_DEATHS = 24
SOAK_FIRST_LANDED = 850  # she stands at the checkpoint, free to move, after the first death
SOAK_CYCLE = 480  # ticks from there to there again: 24 to the ledge's edge, a fall, a death
SOAK_CHECKPOINT = (624.0, 380.0)
# Ticks into each cycle at which she is looked at: walking, falling, dead, back.
SOAK_PHASES = (10, 40, 200, SOAK_CYCLE - 1)


def soak_route():
    reach = [(190, 380, ["Right"]), (235, 255, ["Jump"]), (290, 320, ["Jump"]), (336, 338, ["Dash"]),
             (338, 360, ["Jump"]), (384, 406, ["Left"])]
    starts = [SOAK_FIRST_LANDED + k * SOAK_CYCLE for k in range(SOAK_DEATHS - 1)]
    shots = [(start + phase, f"c{k}-{phase}") for k, start in enumerate(starts) for phase in SOAK_PHASES]
    return reach + [(start, start + 24, ["Left"]) for start in starts], shots, starts[-1] + SOAK_CYCLE


@case
def respawn_soak(options):
    """She dies in the pit and comes back at the checkpoint two dozen times: each
    time at the same place, with her health whole, going through the same places
    tick for tick in every cycle, the map replayed once per death, and nothing
    going wrong in the trace."""
    route, shots, end = soak_route()
    game = Game(options, [])
    try:
        demo = game.path("soak.zxdemo")
        route_demo(demo, route, shots, end)
        game.args = ["-skipto", "TestLevel", "-blockaudio", "-timedemo", demo]
        check(game.run_until_exit(timeout=400) == 0, "exit code 0")
        err = game.stderr()
        clean_trace(err)
        positions, health = pella_positions(err), pella_health(err)
        replays = err.count("Executed any to level TestLevel")
        check(replays == SOAK_DEATHS, f"the map is replayed once per death: {replays} for {SOAK_DEATHS}")
        for k in range(SOAK_DEATHS - 1):
            back = f"c{k}-{SOAK_CYCLE - 1}"
            check(positions.get(back) == SOAK_CHECKPOINT and health.get(back) == 18,
                  f"death {k + 2}: back at the checkpoint, whole: {positions.get(back)}, health {health.get(back)}")
            for phase in SOAK_PHASES:
                name, first = f"c{k}-{phase}", f"c0-{phase}"
                check(positions.get(name) == positions.get(first),
                      f"cycle {k}, tick {phase} into it: at {positions.get(name)}, the first cycle at "
                      f"{positions.get(first)}")
        check(positions.get(f"c0-{SOAK_PHASES[1]}", (0, 0))[1] > SOAK_CHECKPOINT[1],
              f"she falls below the ledge: {positions}")
        check(health.get(f"c0-{SOAK_PHASES[2]}", 1) <= 0, f"and dies in the pit: {health}")
        last = game.path(f"screenshots/c{SOAK_DEATHS - 2}-{SOAK_CYCLE - 1}.png")
        check(colourful(last), "the level is drawn after the last respawn")
    finally:
        game.cleanup()


def own_copy(game, relative):
    """Makes one file of this run's game directory a real copy the test may edit:
    each linked folder on its way becomes a real folder of links to its entries."""
    parts = relative.split("/")
    current = game.workdir
    for part in parts[:-1]:
        current = os.path.join(current, part)
        if os.path.islink(current):
            target = os.path.realpath(current)
            os.unlink(current)
            os.mkdir(current)
            for entry in os.listdir(target):
                os.symlink(os.path.join(target, entry), os.path.join(current, entry))
    path = os.path.join(current, parts[-1])
    if os.path.islink(path):
        target = os.path.realpath(path)
        os.unlink(path)
        shutil.copy2(target, path)
    return path


def take_shot(game):
    """Presses F12 and returns the path of the new screenshot."""
    folder = game.path("screenshots")
    before = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    game.key("F12")
    new = lambda: set(os.listdir(folder)) - before if os.path.isdir(folder) else set()
    wait_for(lambda: new(), 30, "the F12 screenshot")
    path = os.path.join(folder, sorted(new())[0])
    wait_for(lambda: os.path.getsize(path) > 0, 10, "the screenshot written")
    time.sleep(0.2)
    return path


def wait_for_log(game, pattern, timeout=30, after=0):
    """The first match of the pattern in the trace past offset after."""
    found = []
    wait_for(lambda: found.append(re.compile(pattern).search(game.stderr(), after)) or found[-1], timeout,
             f"{pattern!r} in the trace")
    return found[-1]


def colour_share(path, colour, box, tolerance=40):
    """The share of the box (in 480 x 360 canvas pixels) close to the colour."""
    with Image.open(path) as shot:
        image = shot.convert("RGB").resize((480, 360)).crop(box)
    pixels = list(image.getdata())
    near = sum(1 for p in pixels if all(abs(p[i] - colour[i]) <= tolerance for i in range(3)))
    return near / len(pixels)


WATCH_MAP = ('MapM_SetPlayerStart(64, 268, 0)\nCamera_SetProperty("Boundaries", 0, 0, 1280, 368)\n'
             'Player_SetCameraVars(1, -24, 24, 1, -40, 40)\nSpawnManager_Clear()\n'
             'Enemy_Create("Watcher", "Data/Scripts/Enemies/Watcher/CConstructor.lua")\nDL_PopActiveObject()\n')
WATCH_CONSTRUCTOR = ('Enemy_SetProperty("BoundingBoxSize", 10, 10)\nEnemy_SetProperty("ContactDamage", 0)\n'
                     'Enemy_SetProperty("PathToLogicScript", "Data/Scripts/Enemies/Watcher/Logic.lua")\n')
WATCH_LOGIC = 'watcherTicks = (watcherTicks or 0) + 1\n'
WATCH_LOGIC_EDITED = (WATCH_LOGIC + 'MapM_SetOverlayColor(1, 0, 0, 0.4)\n'
                      'if not watcherSaid then\n    watcherSaid = true\n    local x, y = Player_GetPosition()\n'
                      '    Debug_ForcePrint(string.format("Watch: logic edited, Pella at %d %d\\n", x, y))\nend\n')
RELOAD_GREEN = (140, 255, 140)
ERROR_RED = (255, 107, 92)
NOTICE_STRIP = (0, 300, 480, 360)
MAGENTA = (255, 0, 255)


@case
def live_reload(options):
    """With -watch, a map script, an enemy's logic script and a picture edited in
    a running game each show without a restart, each with its log line and its
    notice on screen; a broken edit shows its error on screen and the game runs on."""
    game = Game(options, ["-skipto", "Watch", "-blockaudio", "-watch"])
    try:
        lone_level(game, WATCH_MAP, name="Watch")
        enemy = game.path("Data/Scripts/Enemies/Watcher")
        own_copy(game, "Data/Scripts/Enemies/Tick/Logic.lua")  # makes the Enemies folder real
        os.mkdir(enemy)
        for name, text in (("CConstructor.lua", WATCH_CONSTRUCTOR), ("Logic.lua", WATCH_LOGIC)):
            with open(os.path.join(enemy, name), "w") as f:
                f.write(text)
        frame = own_copy(game, "Data/Graphics/GUI/HealthBar/Frame.png")
        game.start().wait_window()
        wait_for_log(game, r"Live reload: watching Data/ for changes\n")
        time.sleep(3)  # her arrival: the fade and the teleport beam
        plain = take_shot(game)
        game.key("Right", action="keydown")
        time.sleep(0.7)
        game.key("Right", action="keyup")
        time.sleep(0.7)

        # The map script: the level loads again, she stays, its overlay shows.
        offset = len(game.stderr())
        with open(game.path("Data/Scripts/Maps/Watch.lua"), "a") as f:
            f.write('MapM_SetOverlayColor(0, 0, 1, 0.4)\nDebug_ForcePrint("Watch: map script edited\\n")\n')
        kept = wait_for_log(game, r"Live reload: Reloaded Data/Scripts/Maps/Watch\.lua: level Watch loaded again, "
                                  r"Pella kept at (-?\d+) (-?\d+)\n", after=offset)
        wait_for_log(game, r"Watch: map script edited\n", after=offset)
        kept_x, kept_y = int(kept.group(1)), int(kept.group(2))
        check(kept_x > 64 + 8, f"she had walked right before the reload: {kept.group(0)}")
        blue = take_shot(game)
        check(mean_colour(blue, (0, 0, 480, 280))[2] > mean_colour(plain, (0, 0, 480, 280))[2] + 30,
              "the edited map script's blue overlay shows")
        check(colour_share(blue, RELOAD_GREEN, NOTICE_STRIP) > 0.002, "the reload notice is on screen")
        check("Checking Data/Scripts/Maps/Watch Clean.lua" in game.stderr(), "the old level was unloaded")

        # The enemy's logic script: used at its next run, where she still stands.
        offset = len(game.stderr())
        with open(os.path.join(enemy, "Logic.lua"), "w") as f:
            f.write(WATCH_LOGIC_EDITED)
        wait_for_log(game, r"Live reload: Data/Scripts/Enemies/Watcher/Logic\.lua changed: used at its next run\n",
                     after=offset)
        seen = wait_for_log(game, r"Watch: logic edited, Pella at (-?\d+) (-?\d+)\n", after=offset)
        check(abs(int(seen.group(1)) - kept_x) <= 1 and abs(int(seen.group(2)) - kept_y) <= 2,
              f"she stands where she was kept ({kept_x} {kept_y}): {seen.group(0)}")
        red = take_shot(game)
        check(mean_colour(red, (0, 0, 480, 280))[0] > mean_colour(blue, (0, 0, 480, 280))[0] + 30,
              "the edited logic script's red overlay shows")

        # A picture: the health column's frame, read again and drawn at once.
        offset = len(game.stderr())
        with Image.open(frame) as old:
            size = old.size
        Image.new("RGBA", size, MAGENTA + (255,)).save(frame)
        wait_for_log(game, r"Live reload: Reloaded Data/Graphics/GUI/HealthBar/Frame\.png: 1 picture\n", after=offset)
        magenta = take_shot(game)
        check(colour_share(red, MAGENTA, (0, 0, 480, 360)) < 0.0005, "no magenta before the edit")
        check(colour_share(magenta, MAGENTA, (0, 0, 480, 360)) > 0.001, "the edited frame is drawn")

        # A broken edit: reported with its line, on screen too, and the game runs on.
        offset = len(game.stderr())
        with open(os.path.join(enemy, "Logic.lua"), "w") as f:
            f.write("watcherTicks = = 1\n")
        wait_for_log(game, r"Live reload: Data/Scripts/Enemies/Watcher/Logic\.lua not used: "
                           r"Data/Scripts/Enemies/Watcher/Logic\.lua:1:", after=offset)
        wait_for_log(game, r"Lua Error during Loading: Data/Scripts/Enemies/Watcher/Logic\.lua:1:", after=offset)
        broken = take_shot(game)
        check(colour_share(broken, ERROR_RED, NOTICE_STRIP) > 0.002, "the error line is on screen")
        later = take_shot(game)
        tick = lambda path: int(re.search(r"shot-(\d+)\.png", path).group(1))
        check(tick(later) > tick(broken), "ticks go on after the broken edit")
        check(game.process.poll() is None, "the game runs on")
        game.close()
        check(game.wait() == 0, "exit code 0")
        err = game.stderr()
        check(err.count("[LoadMapFile] Done") == 2, "the level loaded twice: at the start and once on the edit")
    finally:
        game.cleanup()


class SkipCase(Exception):
    """A case that cannot run on this machine; the runner reports it as skipped."""


def settings_of(game):
    path = os.path.join(game.env["XDG_CONFIG_HOME"], "zarvoxel-x", "settings.txt")
    return open(path).read() if os.path.exists(path) else None


@case
def options_persist(options):
    """The options screen, driven by a demo from the title: music up two steps,
    the window to twice the canvas, Jump rebound to K, Escape back to the title.
    The settings file holds it all, and a second start (same config folder) opens
    a 960 x 720 window in which K jumps and Z no longer does."""
    first = Game(options, [])
    demo = first.path("options.zxdemo")
    # Rows: music, sound, full screen, scale, then the controls (Jump is the fifth).
    taps = [(60, "O"), (80, "Right"), (90, "Right"), (100, "Down"), (110, "Down"), (120, "Down"), (130, "Right"),
            (150, "Down"), (160, "Down"), (170, "Down"), (180, "Down"), (190, "Down"), (200, "Enter"), (230, "K"),
            (260, "Escape")]
    shots = [(70, "options"), (215, "rebind-prompt"), (245, "rebound"), (280, "title-again")]
    menu_demo(demo, taps, shots, 300)
    first.args = ["-blockaudio", "-playdemo", demo]
    second = Game(options, [])
    try:
        check(first.run_until_exit(timeout=120) == 0, "exit code 0")
        err = first.stderr()
        clean_trace(err)
        for name, _ in [(n, t) for t, n in shots]:
            check(os.path.exists(first.path(f"screenshots/{name}.png")), f"screenshot {name} taken:\n{err}")
        check(mean_colour(first.path("screenshots/options.png"), (40, 40, 440, 300)) !=
              mean_colour(first.path("screenshots/title-again.png"), (40, 40, 440, 300)),
              "the options screen covers the title, and Escape takes it away")
        text = settings_of(first)
        check(text is not None, f"the settings were saved:\n{err}")
        for line in ("music 60\n", "scale 2\n", "bind Jump keys 11 - pad 0 -\n", "controls-help unseen\n"):
            check(line in text, f"{line.strip()!r} in the settings:\n{text}")
        check(not os.path.exists(os.path.join(first.config_home, "zarvoxel-x", "settings.txt.tmp")), "no temporary file is left")

        shutil.copytree(first.config_home, second.config_home)
        demo = second.path("jump.zxdemo")
        records = [(210, "S standing"), (220, f"K {MENU_KEYS['K']}"), (235, "S k-jump"), (260, "K"),
                   (320, f"K {CONTROL_KEYS['Jump']}"), (335, "S z-pressed"), (350, "K")]
        with open(demo, "w") as f:
            f.write("ZXDEMO 1\nseed 3\n")
            f.writelines(f"{tick} {record}\n" for tick, record in sorted(records))
            f.write("400 E\n")
        second.args = ["-skipto", "TestLevel", "-blockaudio", "-playdemo", demo]
        second.start().wait_window()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", second.window], capture_output=True,
                                  text=True).stdout
        check(second.wait(timeout=120) == 0, "exit code 0")
        err = second.stderr()
        clean_trace(err)
        check("Geometry: 960x720" in geometry, f"the saved window scale: {geometry}")
        at = pella_positions(err)
        check(at.get("standing") == (64.0, 492.0), f"she stands at the start:\n{err}")
        check(at.get("k-jump", (0, 999))[1] < 470.0, f"K jumps after the restart: {at}")
        check(at.get("z-pressed") == at.get("standing"), f"Z no longer jumps: {at}")
    finally:
        first.cleanup()
        second.cleanup()


@case
def controls_card_first_level(options):
    """A new player's first level starts under the controls card, which the
    settings remember; any key puts it away and the level goes on. Played live
    with keys, since demos never show the card."""
    game = Game(options, ["-blockaudio"])

    def tap(key):
        # Held over several ticks: a key pressed and let go between two ticks is never seen,
        # and a loaded machine may run no tick for a while.
        game.key(key, action="keydown")
        time.sleep(0.6)
        game.key(key, action="keyup")

    use_levels(game, "TestLevel", "Cavern")
    try:
        game.start().wait_window()
        time.sleep(0.5)
        tap("Return")  # the title's "Pause" opens the level select
        time.sleep(1.0)
        tap("Return")
        wait_for(lambda: "Executed any to level" in game.stderr(), 30, f"the level to start:\n{game.stderr()[-2000:]}")
        wait_for(lambda: "controls-help seen" in (settings_of(game) or ""), 10, "the card to be noted as seen")
        time.sleep(1.5)
        game.key("F12")
        wait_for(lambda: os.path.isdir(game.path("screenshots")) and len(os.listdir(game.path("screenshots"))) >= 1,
                 10, "the screenshot of the card")
        card = os.path.join(game.path("screenshots"), sorted(os.listdir(game.path("screenshots")))[0])
        tap("x")
        time.sleep(1.0)
        game.key("F12")
        wait_for(lambda: len(os.listdir(game.path("screenshots"))) >= 2, 10, "the screenshot after the card")
        shots = sorted(os.listdir(game.path("screenshots")), key=lambda n: int(re.sub(r"\D", "", n) or 0))
        after = os.path.join(game.path("screenshots"), shots[-1])
        panel = (60, 120, 420, 280)
        check(mean_colour(card, panel) != mean_colour(after, panel), f"any key put the card away:\n{game.stderr()[-1500:]}")
        game.close()
        check(game.wait() == 0, "exit code 0")
    finally:
        game.cleanup()


@case
def live_reload_not_in_demos(options):
    """-watch never acts while a demo plays: an edit made during the replay is not
    picked up, and the log says why."""
    game = Game(options, [])
    try:
        lone_level(game, WATCH_MAP.replace("Enemy_Create", "-- Enemy_Create"), name="Watch")
        demo = game.path("watch.zxdemo")
        with open(demo, "w") as f:
            f.write("ZXDEMO 1\nseed 7\n5 K 83\n120 K\n400 E\n")
        game.args = ["-skipto", "Watch", "-blockaudio", "-watch", "-playdemo", demo]
        game.start()
        wait_for_log(game, r"Live reload: -watch is ignored while a demo records or plays\n")
        with open(game.path("Data/Scripts/Maps/Watch.lua"), "a") as f:
            f.write('Debug_ForcePrint("Watch: edited during the demo\\n")\n')
        check(game.wait(timeout=90) == 0, "the demo ends normally")
        err = game.stderr()
        check("watching Data/" not in err and "Live reload: Reloaded" not in err, f"nothing was watched:\n{err}")
        check("edited during the demo" not in err, "the edit was not used")
    finally:
        game.cleanup()


# The campaign as a new player meets it. Rows of the level select: entry i's
# button spans x 25..281, y 25 + 15 i .. 39 + 15 i (the outline marks the selected one).
LIST_ROW = lambda i: (25, 25 + 15 * i, 281, 40 + 15 * i)
# The cleared mark: the best time, lettered in gold at the row's right end.
BEST_TIME = lambda i: (190, 25 + 15 * i, 279, 40 + 15 * i)
GOLD = (255, 217, 77)
ESCAPE_KEY = 59
# Where a level chosen on the level select starts its route: the tick its map
# loads after the selection's fade, counted from the Enter that chose it.
LEVEL_START_AFTER_ENTER = 32


def menu_and_route_demo(path, taps, segments, shots, end, seed=3):
    """A demo of menu key taps (tick, Allegro key code: down for two ticks) and
    held-control segments as route_demo takes them, with screenshots."""
    write_held_keys_demo(path, lambda tick: {k for t, k in taps if t <= tick < t + 2} | held_controls(segments, tick),
                         shots, end, seed)


def text_pixels(path, box, colour=(255, 255, 255), tolerance=40):
    """Pixels of a box of the 480 x 360 canvas near the colour (the letters)."""
    with Image.open(path) as shot:
        image = shot.convert("RGB").resize((480, 360), Image.NEAREST).crop(box)
    return sum(1 for p in image.getdata() if sum((p[i] - colour[i]) ** 2 for i in range(3)) < tolerance ** 2)


def selected_row(path, rows=6):
    """The row whose outline is drawn: the one with the most white at its top edge."""
    def edge(i):
        left, top, right, _ = LIST_ROW(i)
        return text_pixels(path, (left + 60, top, right, top + 2), tolerance=20)
    return max(range(rows), key=edge)


@case
def campaign_flow(options):
    """A new player's way: the title, the level select offering the six levels
    in the order of play with Meadow first and selected, Meadow cleared by its
    route, Skyline's pause menu back to the level select, which now marks Meadow
    with its best time and opens on Skyline; Escape back to the title, Escape
    asks to quit, Enter quits. A second start finds Meadow still marked."""
    import level_routes

    saved = tempfile.mkdtemp(prefix="zx-e2e-home-")
    try:
        route, route_end = level_routes.ROUTES["Meadow"]
        start = 100 + LEVEL_START_AFTER_ENTER
        level = [(a + start, b + start, controls) for a, b, controls in route]
        back = start + route_end + 260  # in Skyline, once she has teleported in
        taps = [(60, MENU_KEYS["Enter"]), (100, MENU_KEYS["Enter"]), (back, MENU_KEYS["Enter"]),
                (back + 20, MENU_KEYS["Down"]), (back + 40, MENU_KEYS["Enter"]), (back + 120, ESCAPE_KEY),
                (back + 160, ESCAPE_KEY), (back + 200, MENU_KEYS["Enter"])]
        shots = [(90, "fresh-list"), (start + route_end - 1, "meadow-over"), (back + 100, "marked-list"),
                 (back + 150, "title-again"), (back + 180, "quit-question"), (back + 240, "after-quit")]
        game = Game(options, [], data_home=saved)
        try:
            demo = game.path("campaign.zxdemo")
            menu_and_route_demo(demo, taps, level, shots, back + 300)
            # As fast as it goes: real-time playback may drop frames, and drawn frames
            # pose the puppets whose hitboxes the route's fights depend on.
            game.args = ["-blockaudio", "-timedemo", demo]
            check(game.run_until_exit(timeout=180) == 0, "exit code 0")
            err = game.stderr()
            clean_trace(err)
            shot = lambda name: game.path(f"screenshots/{name}.png")
            levels = re.findall(r"^Executed any to level (\S+)$", err, re.M)
            check(levels[:2] == ["Meadow", "Skyline"], f"Meadow first, and its goal leads on: {levels}\n{err}")
            fresh = shot("fresh-list")
            counts = [text_pixels(fresh, LIST_ROW(i)) for i in range(9)]
            check(all(n > 40 for n in counts[:6]) and all(n == 0 for n in counts[6:]),
                  f"six levels listed and no arenas: letter pixels per row {counts}")
            check(selected_row(fresh) == 0, "a new player starts on the first level")
            check(all(text_pixels(fresh, BEST_TIME(i), GOLD) == 0 for i in range(6)), "nothing is marked yet")
            with open(os.path.join(saved, "zarvoxel-x", "progress.json")) as f:
                record = json.load(f)
            cleared = {entry["level"]: entry["bestTicks"] for entry in record["cleared"]}
            check(set(cleared) == {"Meadow"} and 0 < cleared["Meadow"] <= route_end,
                  f"the save names Meadow with its time in ticks: {record}")
            marked = shot("marked-list")
            check(text_pixels(marked, BEST_TIME(0), GOLD) > 20, "Meadow shows its best time")
            check(all(text_pixels(marked, BEST_TIME(i), GOLD) == 0 for i in range(1, 6)), "only Meadow is marked")
            check(selected_row(marked) == 1, "the list opens on Skyline, the first level not cleared")
            check(colourful(shot("title-again")), "Escape went back to the title")
            check(os.path.exists(shot("quit-question")), "Escape on the title asks first")
            check(not os.path.exists(shot("after-quit")), "Enter on the question quits the game")
        finally:
            game.cleanup()

        game = Game(options, [], data_home=saved)
        try:
            demo = game.path("again.zxdemo")
            menu_demo(demo, [(60, "Enter")], [(90, "list-again")], 120)
            game.args = ["-blockaudio", "-playdemo", demo]
            check(game.run_until_exit(timeout=60) == 0, "exit code 0")
            clean_trace(game.stderr())
            again = game.path("screenshots/list-again.png")
            check(text_pixels(again, BEST_TIME(0), GOLD) > 20, "still marked after a restart")
            check(selected_row(again) == 1, "and still opening on Skyline")
        finally:
            game.cleanup()
    finally:
        shutil.rmtree(saved, ignore_errors=True)






UINPUT = "/dev/uinput"


def virtual_pad():
    """A pad made through uinput: the common layout's buttons, a left stick, two
    trigger/right-stick pairs and a d-pad hat. Returns (write events, destroy)."""
    import fcntl
    import struct
    try:
        fd = os.open(UINPUT, os.O_WRONLY | os.O_NONBLOCK)
    except OSError as why:
        raise SkipCase(f"{UINPUT} cannot be opened ({why.strerror})")
    ui_set_evbit, ui_set_keybit, ui_set_absbit, ui_dev_create, ui_dev_destroy = \
        0x40045564, 0x40045565, 0x40045567, 0x5501, 0x5502
    ev_syn, ev_key, ev_abs = 0, 1, 3
    buttons = [0x130, 0x131, 0x133, 0x134, 0x136, 0x137, 0x13a, 0x13b, 0x13c, 0x13d, 0x13e]
    axes = [0, 1, 2, 3, 4, 5, 0x10, 0x11]
    for bit in (ev_key, ev_abs):
        fcntl.ioctl(fd, ui_set_evbit, bit)
    for code in buttons:
        fcntl.ioctl(fd, ui_set_keybit, code)
    for code in axes:
        fcntl.ioctl(fd, ui_set_absbit, code)
    absmax, absmin = [0] * 64, [0] * 64
    for code in axes:
        absmin[code], absmax[code] = (-1, 1) if code >= 0x10 else (-32768, 32767)
    device = struct.pack("80sHHHHI", b"Zarvoxel test pad", 3, 0x1234, 0x5678, 1, 0)
    device += struct.pack("64i", *absmax) + struct.pack("64i", *absmin) + struct.pack("128i", *([0] * 128))
    os.write(fd, device)
    fcntl.ioctl(fd, ui_dev_create)

    def send(kind, code, value):
        os.write(fd, struct.pack("llHHi", 0, 0, kind, code, value) + struct.pack("llHHi", 0, 0, ev_syn, 0, 0))

    def destroy():
        fcntl.ioctl(fd, ui_dev_destroy)
        os.close(fd)

    return send, destroy


@case
def pad_hotplug(options):
    """A virtual pad plugged in while a level runs is picked up, its south button
    jumps and its d-pad moves without any file edited; unplugged, it is dropped.
    The live run is recorded and replayed to see where Pella went."""
    if not os.access(UINPUT, os.W_OK):
        raise SkipCase(f"{UINPUT} is not available on this machine, so no virtual pad can be made")
    game = Game(options, [])
    recording = game.path("pad.zxdemo")
    game.args = ["-skipto", "TestLevel", "-blockaudio", "-record", recording]
    destroy = None
    try:
        game.start().wait_window()
        time.sleep(2.0)
        send, destroy = virtual_pad()
        wait_for(lambda: "Pad connected: " in game.stderr(), 10, "the game to pick up the pad")
        time.sleep(0.5)
        send(1, 0x130, 1)
        time.sleep(0.4)
        send(1, 0x130, 0)
        time.sleep(0.6)
        send(3, 0x10, 1)
        time.sleep(0.6)
        send(3, 0x10, 0)
        time.sleep(0.3)
        destroy()
        destroy = None
        wait_for(lambda: "Pad disconnected" in game.stderr(), 10, "the game to drop the pad")
        game.close()
        check(game.wait() == 0, "exit code 0")
        lines = open(recording).read().splitlines()
        joystick = [line.split() for line in lines if " J " in line]
        presses = [int(words[0]) for words in joystick if int(words[2]) > 0 and int(words[4]) != 0]
        check(presses, f"the recording holds the south button:\n{lines[:40]}")
        end = int(lines[-1].split()[0])
        first = presses[0]
        with open(recording, "w") as f:
            f.write("\n".join(line for line in lines if not line.endswith(" E")) + "\n")
            f.write(f"{first - 1} S before-jump\n{first + 12} S jumping\n{end} E\n")
        replay = Game(options, ["-skipto", "TestLevel", "-blockaudio", "-playdemo", recording])
        try:
            check(replay.run_until_exit(timeout=120) == 0, "the replay ends")
            at = pella_positions(replay.stderr())
            check(at["jumping"][1] < at["before-jump"][1], f"the south button jumps: {at}")
        finally:
            replay.cleanup()
    finally:
        if destroy:
            destroy()
        game.cleanup()


def rerun_on_own_display():
    """Every case gets an X server of its own, so parallel runs never see each
    other's windows: outside one, runs this script again under xvfb-run and
    returns its exit code; inside, returns None."""
    if os.environ.get("ZX_E2E_DISPLAY") == "own":
        return None
    env = dict(os.environ, ZX_E2E_DISPLAY="own")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable] + sys.argv
    return subprocess.run(command, env=env).returncode


def main():
    code = rerun_on_own_display()
    if code is not None:
        return code
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--game", required=True)
    parser.add_argument("--xclose", required=True)
    parser.add_argument("--loomtide")
    options = parser.parse_args()
    try:
        CASES[options.case](options)
    except SkipCase as why:
        print(f"SKIP {options.case}: {why}")
        return 77
    except AssertionError as failure:
        print(f"FAIL {options.case}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {options.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
