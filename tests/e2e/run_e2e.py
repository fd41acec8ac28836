#!/usr/bin/python3
"""End-to-end tests: start the real zarvoxel binary on the current X display
(Xvfb in CI) and check its standard-error trace, its exit code and screenshots.

    run_e2e.py CASE --game BUILD/game --xclose PATH/zx_xclose

Each run happens in a fresh directory that mirrors the game directory through
symbolic links, so screenshots and demo files of parallel runs never collide.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

WINDOW_NAME = "Zarvoxel X"
CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


class Game:
    def __init__(self, options, args):
        self.options = options
        self.args = list(args)
        self.workdir = tempfile.mkdtemp(prefix="zx-e2e-")
        for entry in os.listdir(options.game):
            os.symlink(os.path.join(options.game, entry), os.path.join(self.workdir, entry))
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")
        self.process = None
        self.window = None

    def path(self, name):
        return os.path.join(self.workdir, name)

    def start(self):
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(["./zarvoxel"] + self.args, cwd=self.workdir,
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

    def wait(self, timeout=30):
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
    "\n== Program Status Report: ==\n"
    " Max texture size: {size}\n"
    "==     End of Report      ==\n\n"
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


@case
def logfps(options):
    err = boot_and_close(options, ["-logfps"], seconds=3.6)
    rates = [float(x) for x in re.findall(r"^FPS: ([0-9.]+)$", err, re.M)]
    check(len(rates) >= 2, f"one FPS line a second, got {rates}")
    check(all(50.0 <= r <= 66.0 for r in rates[1:]), f"about 60 frames a second, got {rates}")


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
def skipto_last_argument(options):
    err = boot_and_close(options, ["-skipto"])
    check("Skipping" not in err and "WARNING" not in err, f"a trailing -skipto is ignored:\n{err}")
    check("Shifted to title screen" in err, "the title screen is shown")


@case
def switch_value_is_switch(options):
    err = boot_and_close(options, ["-skipto", "-logfps"], seconds=2.3)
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
                     " Display Created\n", " Wrangle completed\n", "[Complete Manager Boot]\n"):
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
        game.start().wait_window()
        time.sleep(0.3)
        game.key("Right", action="keydown")
        time.sleep(0.3)
        game.key("z", action="keydown")
        time.sleep(0.2)
        game.key("z", action="keyup")
        time.sleep(0.1)
        game.key("Right", action="keyup")
        time.sleep(0.3)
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
        result = re.search(r"^Timedemo: (\d+) ticks, (\d+) frames in ([0-9.]+) seconds: ([0-9.]+) ticks/s", err, re.M)
        check(result, f"the timedemo report:\n{err}")
        ticks, frames, seconds = int(result.group(1)), int(result.group(2)), float(result.group(3))
        check(ticks == 300, f"every tick of the demo ran: {ticks}")
        check(frames >= 290, f"a frame per tick when nothing waits: {frames}")
        check(seconds < 300 / 60.0, f"faster than real time: {seconds} s")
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
        time.sleep(0.3)
        game.close()
        check(game.wait() == 0, "exit code 0")
        err = game.stderr()
        check("Geometry: 640x480" in geometry, f"the configured window size: {geometry}")
        check(" configured 640%s\n Configuration.lua\n" in err, f"configuration runs in its boot step:\n{err}")
        check("Set joystick button to 3\n" in err, "the rebind is logged")
        check(err.count("[Timer] Begin\n") >= 5, "the category switched on the level-select tick trace")
    finally:
        game.cleanup()


@case
def skipto_test_level(options):
    """The test level loads with its zones and no fault reported, and the camera's
    tour shows different parts of it."""
    game = Game(options, [])
    demo = game.path("tour.zxdemo")
    with open(demo, "w") as f:
        f.write("ZXDEMO 1\nseed 3\n60 S start\n200 S wall\n380 S ledges\n390 E\n")
    game.args = ["-skipto", "TestLevel", "-blockaudio", "-playdemo", demo]
    try:
        check(game.run_until_exit(timeout=90) == 0, "exit code 0")
        err = game.stderr()
        check("[LoadMapFile] Done" in err, f"the level loaded:\n{err}")
        for word in ("Error", "Fail", "Lua Error", "not found"):
            check(word not in err, f"no {word!r} in the log:\n{err}")
        shots = {}
        for name in ("start", "wall", "ledges"):
            with Image.open(game.path(f"screenshots/{name}.png")) as shot:
                shots[name] = shot.convert("RGB").resize((80, 60))
                colours = shots[name].getcolors(4800)
                check(colours is None or len(colours) > 20, f"{name}: the level is drawn, not a blank screen")
        check(shots["start"].tobytes() != shots["wall"].tobytes() != shots["ledges"].tobytes(),
              "the camera moved between the shots")
    finally:
        game.cleanup()


def main():
    # Every case gets an X server of its own, so parallel runs never see each
    # other's windows.
    if os.environ.get("ZX_E2E_DISPLAY") != "own":
        env = dict(os.environ, ZX_E2E_DISPLAY="own")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable] + sys.argv
        return subprocess.run(command, env=env).returncode
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--game", required=True)
    parser.add_argument("--xclose", required=True)
    options = parser.parse_args()
    try:
        CASES[options.case](options)
    except AssertionError as failure:
        print(f"FAIL {options.case}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {options.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
