#!/usr/bin/env python3
"""Random input for Corvane: clicks, drags and keys sent with xdotool to the
program running on its own X server, as an unprivileged user in a throwaway
folder. A run that ends normally (the random keys found "Quitter") is started
again; a run ended by a signal, or whose output holds a sanitizer report, is
a crash: its output and a backtrace from the core file are kept.

Called by scripts/monkey.sh, which prepares the X server and the folder."""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time

NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]

# Keys a user presses in Corvane's windows and dialogs.
KEYS = [
    "Return", "Return", "Escape", "Escape", "Tab", "shift+Tab", "space",
    "ctrl+c", "ctrl+v", "ctrl+v", "F3", "ctrl+s", "ctrl+o",
    "Prior", "Next", "Prior", "Next", "Up", "Down", "Left", "Right", "Home", "End",
    "Delete", "BackSpace", "alt+F4", "F1", "F2", "ctrl+a", "ctrl+z", "ctrl+x",
]
# The menu bar's access letters, and the letters of their items.
MENUS = ["alt+f", "alt+e", "alt+v", "alt+d", "alt+o", "alt+u", "alt+a"]
ITEM_LETTERS = "nosemxqprcnflsdpatehcaeb"
TEXT = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.;-+*/=éèàçù"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.env = {
            "DISPLAY": args.display,
            "PATH": "/usr/bin:/bin",
            "HOME": args.workdir,
            "XDG_RUNTIME_DIR": os.path.join(args.workdir, ".runtime"),
            "LANG": "fr_FR.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            # No printer and no system bus: the notepad cannot print and the
            # clock cannot reach timedated (and nobody may not set the time).
            "CUPS_SERVER": "/nonexistent/cups.sock",
            "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=/nonexistent/system_bus_socket",
            "ASAN_OPTIONS": "abort_on_error=1:detect_leaks=0",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        }
        self.proc = None
        self.run_log = None
        self.runs = 0
        self.crashes = []
        self.normal_exits = 0

    def log(self, text):
        print(text, flush=True)

    def start(self):
        self.runs += 1
        path = os.path.join(self.args.logdir, "run-%d.log" % self.runs)
        self.run_log = open(path, "w+b")
        # HOME and the current folder are the throwaway folder; cores land there.
        self.proc = subprocess.Popen(
            NOBODY + ["sh", "-c", 'ulimit -c unlimited; exec "$0"', self.args.binary],
            cwd=self.args.workdir, env=self.env, stdin=subprocess.DEVNULL,
            stdout=self.run_log, stderr=subprocess.STDOUT)
        time.sleep(self.args.start_wait)

    def xdo(self, *words):
        subprocess.run(["xdotool", *words], env={"DISPLAY": self.args.display},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def action(self):
        r = self.rng.random()
        w, h = self.args.width, self.args.height
        if r < 0.35:
            # Clicks: a third of them on the menu bar and tool bar.
            y = self.rng.randrange(0, 60) if self.rng.random() < 0.33 else self.rng.randrange(h)
            button = self.rng.choice(["1", "1", "1", "1", "3"])
            repeat = "2" if self.rng.random() < 0.1 else "1"
            self.xdo("mousemove", str(self.rng.randrange(w)), str(y),
                     "click", "--repeat", repeat, button)
        elif r < 0.40:
            self.xdo("mousemove", str(self.rng.randrange(w)), str(self.rng.randrange(h)),
                     "mousedown", "1",
                     "mousemove", str(self.rng.randrange(w)), str(self.rng.randrange(h)),
                     "mouseup", "1")
        elif r < 0.55:
            self.xdo("key", self.rng.choice(MENUS), self.rng.choice(ITEM_LETTERS))
        elif r < 0.80:
            self.xdo("key", self.rng.choice(KEYS))
        else:
            n = self.rng.randrange(1, 12)
            text = "".join(self.rng.choice(TEXT) for _ in range(n))
            self.xdo("type", "--delay", "2", text)

    def backtrace(self):
        cores = [f for f in os.listdir(self.args.workdir) if f.startswith("core")]
        if not cores:
            return "(no core file)"
        core = os.path.join(self.args.workdir, sorted(cores)[-1])
        kept = os.path.join(self.args.logdir, "core-%d" % self.runs)
        shutil.move(core, kept)
        out = subprocess.run(
            ["gdb", "-q", "-batch", "-ex", "bt", "-ex", "thread apply all bt 8",
             self.args.binary, kept],
            capture_output=True, text=True, timeout=120)
        return out.stdout[-12000:]

    def check(self, done):
        """Looks at a run that ended; returns True when it was a crash."""
        status = self.proc.poll()
        if status is None:
            return False
        self.run_log.seek(0)
        output = self.run_log.read().decode("utf-8", "replace")
        self.run_log.close()
        sanitizer = any(mark in output for mark in SANITIZER_MARKS)
        if status > 0 and not sanitizer:
            self.log("run %d ended with status %d after %d actions" % (self.runs, status, done))
        if status < 0 or sanitizer:
            what = ("signal %s" % signal.Signals(-status).name) if status < 0 else "sanitizer report"
            self.log("CRASH in run %d after %d actions: %s" % (self.runs, done, what))
            bt = self.backtrace() if status < 0 else ""
            self.crashes.append((self.runs, done, what, output[-4000:], bt))
            self.log(output[-4000:])
            self.log(bt)
        else:
            self.normal_exits += 1
        self.start()
        return True

    def run(self):
        begin = time.monotonic()
        self.start()
        done = 0
        while done < self.args.actions:
            if self.proc.poll() is not None:
                self.check(done)
                continue
            self.action()
            done += 1
            time.sleep(self.args.pause)
            if done % 2500 == 0 and shutil.which("import"):
                # A look at the screen now and then (ImageMagick, when present).
                subprocess.run(["import", "-window", "root",
                                os.path.join(self.args.logdir, "screen-%d.png" % done)],
                               env={"DISPLAY": self.args.display}, timeout=30)
            if done % 1000 == 0:
                self.log("%d actions, %d runs, %d crashes, %.0f s"
                         % (done, self.runs, len(self.crashes), time.monotonic() - begin))
        time.sleep(1)
        if self.proc.poll() is not None:
            self.check(done)
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        elapsed = time.monotonic() - begin
        self.log("SUMMARY: %d actions in %.0f s, %d runs (%d ended normally), %d crashes, seed %d"
                 % (done, elapsed, self.runs, self.normal_exits, len(self.crashes),
                    self.args.seed))
        return 1 if self.crashes else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", required=True)
    p.add_argument("--display", required=True)
    p.add_argument("--workdir", required=True)
    p.add_argument("--logdir", required=True)
    p.add_argument("--actions", type=int, default=10000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--pause", type=float, default=0.01)
    p.add_argument("--start-wait", type=float, default=1.5)
    p.add_argument("--width", type=int, default=1024)
    p.add_argument("--height", type=int, default=768)
    args = p.parse_args()
    sys.exit(Monkey(args).run())


if __name__ == "__main__":
    main()
