#!/usr/bin/python3
"""Reads every window of ours through AT-SPI, as a screen reader such as Orca does.

Run inside a private D-Bus session with an X display (dbus-run-session, xvfb-run), with the
system's Python, which has pyatspi:
    accessibility_check.py build/tests/app/accessibilityhost [main help ...]

For each window it starts the host on it, waits until the window is on the accessibility
bus, and checks: every focusable control has a name; no two controls of the window share
one; the scroll bars name their settings; the program's windows are read as frames; every
kind of 混ぜて作る tells whether it is ticked and how many problems it has; the help is
read paragraph by paragraph.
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
# role where another window shares that name, and how many focusable controls it has at
# least (the preview has none: a click or a key closes it).
WINDOWS = [
    ("main", "ヌカポル", "frame", 30),
    ("help", "ヌカポルのヘルプ", None, 11),
    ("preview", "印刷イメージ", None, 0),
    ("classset", "まとめて作る", None, 8),
    ("mix", "混ぜて作る", None, 60),
    ("message", "ヌカポル", "alert", 1),
    ("about", "ヌカポルについて", None, 1),
    ("progress", "ヌカポル", "dialog", 1),
]

# The windows of the program itself, read as a desktop's windows are.
FRAMES = {"main", "help", "preview"}

# The settings a 設定 entry turns on and off.
CHECK_ENTRIES = {"筆算の形で並べる", "マス目をつける", "同じ問題を出さない", "前回の設定で始める"}

# The kinds of year 2 the host's 混ぜて作る opens with, ten problems each, and the rest none.
MIX_KINDS = 30
MIX_TICKED = 2
MIX_EACH = 10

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
        if name in seen:
            problems.append("%s: two controls named %r" % (which, name))
        seen[name] = where
    if which in FRAMES and window.getRole() != pyatspi.ROLE_FRAME:
        problems.append("%s: read as %s, not as a frame" % (which, window.getRoleName()))
    if which == "main":
        if bars != SCROLL_BAR_NAMES:
            problems.append("main: scroll bars named %r" % sorted(bars))
    if which == "preview":
        if "用紙" not in window.description:
            problems.append("preview: description %r says nothing of the sheet" % window.description)
    if which == "classset":
        if "枚数" not in seen:
            problems.append("classset: no control named 枚数 (%r)" % sorted(seen))
    if which == "main":
        problems += check_entries(window)
    if which == "mix":
        problems += check_mix(window)
    if which == "help":
        problems += check_help(window)
    return problems, len(seen)


def labelled(name):
    """A menu entry's name as read: its mnemonic's "(X)" and any "…" left off."""
    name = name.replace("…", "")
    if name.endswith(")") and "(" in name:
        name = name[:name.rindex("(")]
    return name.strip()


def check_entries(window):
    """The 設定 entries that turn a setting on and off are read as check items, which say
    "not checked" as well as "checked"."""
    problems = []
    found = set()
    for acc, _ in walk(window):
        name = labelled(acc.name)
        if name not in CHECK_ENTRIES or acc.getRole() == pyatspi.ROLE_MENU:
            continue
        found.add(name)
        # Qt has no role of a check item: a check box of the menu is read the same way.
        if acc.getRole() not in (pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_CHECK_BOX):
            problems.append("main: entry %r read as %s, not as a check item"
                            % (name, acc.getRoleName()))
    if found != CHECK_ENTRIES:
        problems.append("main: 設定 entries %r not found" % sorted(CHECK_ENTRIES - found))
    return problems


def check_mix(window):
    """Every kind is a check box (read as ticked or not ticked), beside a spin box that says
    its count; the list has a name with the instructions; the line naming the ticked kinds
    and the total reach the reader."""
    problems = []
    ticks = {}
    counts = {}
    group = None
    chosen = None
    for acc, _ in walk(window):
        role = acc.getRole()
        if role == pyatspi.ROLE_CHECK_BOX:
            ticks[acc.name] = acc
        elif role == pyatspi.ROLE_SPIN_BUTTON:
            counts[acc.name] = acc
        elif acc.name.startswith("混ぜる問題の種類"):
            group = acc
        elif role == pyatspi.ROLE_LABEL and acc.name.startswith("選んだ種類："):
            chosen = acc
    if group is None or "スペースで選び" not in group.name:
        problems.append("mix: the list of kinds has no name with its instructions")
    if len(ticks) != MIX_KINDS or len(counts) != MIX_KINDS:
        problems.append("mix: %d kinds with a check box and %d with a count, %d expected"
                        % (len(ticks), len(counts), MIX_KINDS))
    ticked = []
    for name, tick in ticks.items():
        state = states(tick)
        count = counts.get(name + "の問題の数")
        if count is None:
            problems.append("mix: %r has no count named for it" % name)
            continue
        value = int(count.queryValue().currentValue)
        on = state.contains(pyatspi.STATE_CHECKED)
        if on:
            ticked.append(name)
        if value != (MIX_EACH if on else 0):
            problems.append("mix: %r is %s with a count of %d"
                            % (name, "ticked" if on else "not ticked", value))
        if tick.description != "合計 %d 問です。" % (MIX_EACH * MIX_TICKED):
            problems.append("mix: %r does not carry the total (%r)" % (name, tick.description))
    if len(ticked) != MIX_TICKED:
        problems.append("mix: %d kinds read as ticked, %d expected" % (len(ticked), MIX_TICKED))
    if chosen is None or not all("%s（%d 問）" % (n, MIX_EACH) in chosen.name for n in ticked):
        problems.append("mix: no line names the ticked kinds %r" % ticked)
    if ticked:
        problems += check_total_told(counts[ticked[0] + "の問題の数"])
    return problems


def check_total_told(count):
    """A count changed as a reader's user would change it: the new total line is told as a
    change of the focused control's description, which Orca speaks."""
    from gi.repository import GLib
    heard = []

    def listen(event):
        # The rows', where the focus is; not 作る's, which says what is wrong too.
        try:
            if event.source.getRole() in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SPIN_BUTTON):
                heard.append(event.source.description)
        except Exception:
            pass

    kind = "object:property-change:accessible-description"
    pyatspi.Registry.registerEventListener(listen, kind)
    try:
        count.queryValue().currentValue = 4.0
        deadline = time.monotonic() + READY_BOUND
        context = GLib.MainContext.default()
        while not any("いまは %d" % (MIX_EACH + 4) in text for text in heard):
            if time.monotonic() > deadline:
                return ["mix: a changed total was not told (heard %r)" % heard]
            context.iteration(False)
            time.sleep(0.05)
    finally:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    return []


def check_help(window):
    """The help's text is read as paragraphs the focus goes through, in reading order."""
    problems = []
    paragraphs = []
    for acc, _ in walk(window):
        if acc.getRole() == pyatspi.ROLE_LABEL and states(acc).contains(pyatspi.STATE_FOCUSABLE):
            extents = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            paragraphs.append(((extents.y, extents.x), acc.name))
    if len(paragraphs) < 10:
        problems.append("help: %d paragraphs a reader reaches, 10 expected" % len(paragraphs))
    if [name for _, name in sorted(paragraphs)] != [name for _, name in paragraphs]:
        problems.append("help: the paragraphs are not in reading order")
    if not any("まず学年を選びます" in name for _, name in paragraphs):
        problems.append("help: the first step is not read")
    return problems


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
