#!/usr/bin/python3
"""loomtide from the command line, against a fake game written here.

    loomtide_cli.py CASE --tool PATH/loomtide
"""
import argparse
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def packet(kind, payload=b""):
    return struct.pack("<iH", 6 + len(payload), kind) + payload


def report(count, label=b"Enemies"):
    return label.ljust(32, b"\0") + struct.pack("<i", count)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Tool:
    def __init__(self, options, *args):
        self.dir = tempfile.mkdtemp(prefix="zx-loomtide-")
        self.port = free_port()
        self.out_path = os.path.join(self.dir, "out.txt")
        self.csv = os.path.join(self.dir, "samples.csv")
        with open(self.out_path, "wb") as out:
            self.process = subprocess.Popen([options.tool, "--port", str(self.port), "--csv", self.csv] + list(args),
                                            stdout=out, stderr=subprocess.STDOUT)
        self.wait_for("listening")

    def output(self):
        with open(self.out_path, errors="replace") as f:
            return f.read()

    def wait_for(self, text, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text in self.output():
                return
            check(self.process.poll() is None or text in self.output(), f"loomtide ended:\n{self.output()}")
            time.sleep(0.02)
        raise AssertionError(f"no {text!r} from loomtide:\n{self.output()}")

    def connect(self):
        game = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        return game

    def finish(self):
        if self.process.poll() is None:
            self.process.terminate()
        check(self.process.wait(timeout=10) == 0, f"exit code 0:\n{self.output()}")


def read_packet(game):
    header = b""
    while len(header) < 6:
        chunk = game.recv(6 - len(header))
        if not chunk:
            return None
        header += chunk
    length, kind = struct.unpack("<iH", header)
    payload = b""
    while len(payload) < length - 6:
        payload += game.recv(length - 6 - len(payload))
    return kind, payload


@case
def help(options):
    result = subprocess.run([options.tool, "--help"], capture_output=True, text=True)
    check(result.returncode == 0 and "--port" in result.stdout and "--csv" in result.stdout, result.stdout)
    for bad in (["--port", "0"], ["--port", "x"], ["--for", "-1"], ["--for"], ["--bogus"]):
        result = subprocess.run([options.tool] + bad, capture_output=True, text=True)
        check(result.returncode == 1 and result.stderr.startswith("loomtide: "), f"{bad}: {result.stderr}")


@case
def busy_port(options):
    with socket.socket() as holder:
        holder.bind(("127.0.0.1", 0))
        holder.listen(1)
        port = holder.getsockname()[1]
        result = subprocess.run([options.tool, "--port", str(port), "--for", "1"], capture_output=True, text=True,
                                timeout=10)
    check(result.returncode == 1, f"exit code {result.returncode}")
    check(f"port {port}: the port is busy" in result.stderr, result.stderr)


@case
def identifies_and_records(options):
    """Loomtide asks the fake game who it is, answers for itself, shows the counts
    and writes them to the CSV; when it ends it tells the game."""
    tool = Tool(options, "--for", "3")
    try:
        game = tool.connect()
        check(read_packet(game) == (2, b"Requesting handshake"), "loomtide asks who we are")
        game.sendall(packet(3, b"Fake\x1b[2Jgame\0junk") + packet(2, b"Requesting handshake"))
        check(read_packet(game) == (3, b"Loomtide"), "loomtide names itself")
        # One read may carry several reports, and a report may be split over reads.
        stream = b"".join(packet(4, report(n)) for n in (5, 5, 4))
        game.sendall(stream[:50])
        time.sleep(0.1)
        game.sendall(stream[50:] + packet(4, report(2)))
        tool.wait_for("Enemies: 2")
        # A second game is turned away while the first is linked.
        second = tool.connect()
        second.settimeout(5)
        check(second.recv(100) == b"", "the second game is closed at once")
        second.close()
        check(read_packet(game) == (1, b""), "loomtide closes the link when it ends")
        tool.finish()
        out = tool.output()
        check("The game identified itself as Fake?[2Jgame." in out, out)
        check("Enemies: 5 (tick 1)\nEnemies: 4 (tick 3)\nEnemies: 2 (tick 4)\n" in out, out)
        check("turned away" in out, out)
        with open(tool.csv) as f:
            rows = [line.split(",") for line in f.read().splitlines()]
        check(rows[0] == ["tick", "seconds", "enemies"], rows)
        check([(r[0], r[2]) for r in rows[1:]] == [("1", "5"), ("2", "5"), ("3", "4"), ("4", "2")], rows)
    finally:
        if tool.process.poll() is None:
            tool.process.kill()


@case
def hostile_game(options):
    """Odd packets are reported and ignored; a broken length ends the link, and the
    next game is welcome."""
    tool = Tool(options)
    try:
        game = tool.connect()
        read_packet(game)
        game.sendall(packet(9, b"hello") + packet(4, report(7)[:35]) + packet(4, b"E" * 36) + packet(4, report(6)))
        tool.wait_for("Enemies: 6 (tick 1)")
        out = tool.output()
        check("Ignored a packet of unknown type 9 (11 bytes)." in out, out)
        check(out.count("Ignored a count report") == 2, out)
        game.sendall(struct.pack("<iH", -40, 3) + b"xx")
        tool.wait_for("malformed packet")
        game.settimeout(5)
        check(game.recv(100) == b"", "loomtide closed the link")
        game.close()
        again = tool.connect()
        check(read_packet(again) == (2, b"Requesting handshake"), "the next game links up")
        again.close()
        tool.wait_for("The game closed the link.")
        tool.finish()
    finally:
        if tool.process.poll() is None:
            tool.process.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--tool", required=True)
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
