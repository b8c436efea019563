"""The language a screen reader meets in a program's main window and its display, read from the AT-SPI tree.

Usage: atspi_language.py <pid> <main title> <seconds> <en|ja> <display title> <run button> [<role>:<name> ...]
Waits up to <seconds> for the main window <main title>, reads it, presses <run button> through its action
and reads the display window <display title> the run opens. For en, no name or description in either
window holds Japanese (the language menu names both languages and is left out); for ja, both windows are
found by their Japanese titles and each <role>:<name> is there. Exit status 0 when all holds, 1 otherwise.
"""

import re
import sys
import time

import pyatspi

from atspi_tree import find_window

JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
# The language menu's title and its Japanese item read the same in either language.
BILINGUAL = re.compile("言語 / Language|^日本語$")
MAX_DEPTH = 20
TICKS_WAIT = 1.0  # s: the start-up run ticks every 10 ms


def walk(accessible, depth=0):
    """(role name, name, description) of accessible and everything under it."""
    yield accessible.getRoleName(), accessible.name or "", accessible.description or ""
    if depth < MAX_DEPTH:
        for child in accessible:
            if child is not None:
                yield from walk(child, depth + 1)


def japanese_in(nodes, window):
    found = []
    for role, name, description in nodes:
        for what, text in (("name", name), ("description", description)):
            if JAPANESE.search(text) and not BILINGUAL.search(text):
                found.append(f"{window}: the {role}'s {what} \"{text}\" is Japanese")
    return found


def press(window, caption):
    """Presses the push button named caption through its accessible action; False when there is none."""
    for child in walk_objects(window):
        if child.getRoleName() == "push button" and child.name == caption:
            action = child.queryAction()
            for index in range(action.nActions):
                if action.getName(index) in ("press", "click", "Press"):
                    action.doAction(index)
                    return True
            action.doAction(0)
            return True
    return False


def walk_objects(accessible, depth=0):
    yield accessible
    if depth < MAX_DEPTH:
        for child in accessible:
            if child is not None:
                yield from walk_objects(child, depth + 1)


def main(argv):
    if len(argv) < 7:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid, title, seconds, language, display_title, run = int(argv[1]), argv[2], float(argv[3]), argv[4], argv[5], argv[6]
    expected = argv[7:]
    main_window = find_window(pid, title, seconds)
    if main_window is None:
        print(f"atspi: no main window \"{title}\" of pid {pid} in the tree (waited up to {seconds:g} s)", file=sys.stderr)
        return 1
    nodes = list(walk(main_window))
    if not press(main_window, run):
        print(f"atspi: no push button \"{run}\" in \"{title}\" to open the display", file=sys.stderr)
        return 1
    display = find_window(pid, display_title, seconds)
    if display is None:
        print(f"atspi: no display window \"{display_title}\" after \"{run}\" (waited up to {seconds:g} s)",
              file=sys.stderr)
        return 1
    # The display's input captions are the run's: read once its first ticks are painted.
    time.sleep(TICKS_WAIT)
    display_nodes = list(walk(display))
    found = []
    if language == "en":
        found = japanese_in(nodes, title) + japanese_in(display_nodes, display_title)
        if found:
            found.append("(a display caption or a box named by one is the cores' text: "
                         "Japanese there means the cores' English catalog, catalog_en.cpp, is not in yet)")
    else:
        present = {(role, name) for role, name, _ in nodes + display_nodes}
        for item in expected:
            role, _, name = item.partition(":")
            if (role, name) not in present:
                found.append(f"no {role} named \"{name}\"")
    if found:
        print("atspi: " + "\natspi: ".join(found), file=sys.stderr)
        return 1
    print(f"atspi: \"{title}\" and \"{display_title}\": {len(nodes) + len(display_nodes)} objects read, "
          + ("none Japanese" if language == "en" else f"{len(expected)} Japanese names present"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
