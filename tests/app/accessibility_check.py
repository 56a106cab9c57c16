#!/usr/bin/python3
"""Reads every window of ours through AT-SPI, as a screen reader such as Orca does.

Run inside a private D-Bus session with an X display (dbus-run-session, xvfb-run), with the
system's Python, which has pyatspi:
    accessibility_check.py build/tests/app/accessibilityhost [main help ...]

For each window it starts the host on it, waits until the window is on the accessibility
bus, and checks: every focusable control has a name; no two controls of the window share
one (option buttons of different groups may); the scroll bars name their settings.
"""

import os
import subprocess
import sys
import tempfile
import time

pyatspi = None  # imported once the accessibility bus is up

SCROLL_BAR_NAMES = {
    "横に並べる問題の数",
    "縦に並べる問題の数",
    "左の余白",
    "上の余白",
    "問題の左右の間隔",
    "問題の上下の間隔",
}

# Each window: the name its top level has (the window title, or its accessible name), its
# role where another window shares that name (the main window is a plain widget, read as a
# filler), and how many focusable controls it has at least (the preview has none: a click
# closes it).
WINDOWS = [
    ("main", "ヌカポル", "filler", 30),
    ("help", "ヌカポルのヘルプ", None, 1),
    ("preview", "印刷イメージ", None, 0),
    ("classset", "まとめて作る", None, 8),
    ("message", "ヌカポル", "alert", 1),
    ("about", "ヌカポルについて", None, 1),
    ("progress", "ヌカポル", "dialog", 1),
]

# How long a window may take to reach the bus on a loaded machine before the check gives up.
# Only a bound on waiting: nothing is measured.
READY_BOUND = 60.0


def states(acc):
    return acc.getState()


def showing(acc):
    return states(acc).contains(pyatspi.STATE_SHOWING)


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def top_levels(app):
    return [w for w in children(app) if showing(w)]


def wait_for_window(pid, title, role, process, controls):
    """The host's showing top-level windows, once one whose name starts with title shows
    and has controls; None if the host ends or the bound passes first."""
    deadline = time.monotonic() + READY_BOUND
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return None
        try:
            app = find_application(pid)
        except Exception:  # the bus or the registry not up yet
            app = None
        if app is not None:
            windows = top_levels(app)
            # A message and the progress share the main window's title, but not its role.
            wanted = [w for w in windows if w.name.startswith(title)
                      and (role is None or w.getRoleName() == role)]
            if wanted and (controls == 0 or any(w.childCount > 0 for w in wanted)):
                return wanted
        time.sleep(0.2)
    return None


def walk(acc, parent=None):
    yield acc, parent
    for child in children(acc):
        yield from walk(child, acc)


def check_window(which, window):
    """The problems found, and how many focusable controls were read."""
    problems = []
    seen = {}
    bars = set()
    for acc, parent in walk(window):
        role = acc.getRole()
        if role == pyatspi.ROLE_SCROLL_BAR:
            bars.add(acc.name)
        if not states(acc).contains(pyatspi.STATE_FOCUSABLE) or not showing(acc):
            continue
        name = acc.name.strip()
        where = "%s %s" % (which, acc.getRoleName())
        if not name:
            problems.append("%s without a name (in %r)" % (where, parent.name if parent else ""))
            continue
        # Rows of a list are its contents, not controls of the window.
        if role in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
            continue
        # Option buttons of different groups may share a caption.
        scope = id(parent) if role == pyatspi.ROLE_RADIO_BUTTON else None
        key = (name, scope if scope is None else parent.name)
        if key in seen:
            problems.append("%s: two controls named %r" % (which, name))
        seen[key] = where
    if which == "main":
        if bars != SCROLL_BAR_NAMES:
            problems.append("main: scroll bars named %r" % sorted(bars))
    if which == "preview":
        if "用紙" not in window.description:
            problems.append("preview: description %r says nothing of the sheet" % window.description)
    if which == "classset":
        names = {name for name, _ in seen}
        if "枚数" not in names:
            problems.append("classset: no control named 枚数 (%r)" % sorted(names))
    return problems, len(seen)


def main():
    host = sys.argv[1]
    only = set(sys.argv[2:])  # some windows only, by their first word: main, help ...
    runtime = tempfile.mkdtemp(prefix="nukaporu-a11y-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               LANG="ja_JP.UTF-8")
    os.environ["XDG_RUNTIME_DIR"] = runtime
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           env=env)
    global pyatspi
    import pyatspi as atspi
    pyatspi = atspi
    # The bus and its registry answer before the first window starts, so that each host
    # finds them up as a desktop's programs do.
    deadline = time.monotonic() + READY_BOUND
    while True:
        try:
            pyatspi.Registry.getDesktop(0).childCount
            break
        except Exception:
            if time.monotonic() > deadline:
                print("FAIL: the accessibility bus did not start")
                return 1
            time.sleep(0.2)
    failures = []
    try:
        for which, title, role, fewest in WINDOWS:
            if only and which not in only:
                continue
            process = subprocess.Popen([host, which], env=env)
            try:
                windows = wait_for_window(process.pid, title, role, process, fewest)
                if windows is None:
                    ended = process.poll()
                    failures.append("%s: no window %r on the accessibility bus (%s)"
                                    % (which, title, "the host ended with %d" % ended
                                       if ended is not None else "still waiting"))
                    continue
                found = []
                controls = 0
                for window in windows:
                    problems, read = check_window(which, window)
                    found += problems
                    controls += read
                if controls < fewest:
                    found.append("%s: %d focusable controls read, %d expected at least"
                                 % (which, controls, fewest))
                print("%-8s %d controls, %s" % (which, controls,
                                                "ok" if not found else "%d problems" % len(found)))
                failures += found
            finally:
                process.kill()
                process.wait()
    finally:
        bus.terminate()
        bus.wait()
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
