"""What a screen reader meets in a program's main window, read from the AT-SPI tree.

Usage: atspi_tree.py <pid> <window title> <seconds> [<role>:<name> ...]
Waits up to <seconds> for the program <pid> to show the window <title> in the tree, then checks that every
text box has a name of its own, that buttons and options are named, and that each <role>:<name> is there.
On failure prints what the window held. Exit status 0 when all holds, 1 otherwise.
"""

import os
import sys
import time

import pyatspi

TEXT_BOXES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
CAPTIONED = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON}
MAX_DEPTH = 20  # far deeper than any window of ours nests


def find_window(pid, title, seconds):
    """The program's top-level window named title, or None once seconds have passed or the program ended."""
    deadline = time.monotonic() + seconds
    desktop = pyatspi.Registry.getDesktop(0)
    while True:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return None
        for app in desktop:
            try:
                if app is None or app.get_process_id() != pid:
                    continue
                for window in app:
                    if window is not None and window.name == title:
                        return window
            except Exception:  # the program may still be registering itself
                pass
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.1)


def walk(accessible, frames=()):
    """Every (frames, role enum, role name, name) under accessible, the accessible itself first; frames are
    the names of the objects that hold it, outermost first."""
    name = accessible.name or ""
    yield frames, accessible.getRole(), accessible.getRoleName(), name
    if len(frames) < MAX_DEPTH:
        for child in accessible:
            if child is not None:
                yield from walk(child, frames + (name,))


def problems(nodes, expected):
    """What a screen reader user would miss: unnamed or same-named boxes, unnamed buttons, missing names."""
    found = []
    boxes = [name for _, role, _, name in nodes if role in TEXT_BOXES]
    if not boxes:
        found.append("no text box in the window")
    if any(not name.strip() for name in boxes):
        found.append(f"{sum(1 for name in boxes if not name.strip())} text box(es) without a name")
    # A box given no name of its own is announced by the title of the frame around it.
    for frames, role, _, name in nodes:
        if role in TEXT_BOXES and name.strip() and name in frames:
            found.append(f"a text box named only by its frame \"{name}\"")
    for name in sorted({name for name in boxes if name.strip() and boxes.count(name) > 1}):
        found.append(f"{boxes.count(name)} text boxes share the name \"{name}\"")
    for _, role, role_name, name in nodes:
        if role in CAPTIONED and not name.strip():
            found.append(f"a {role_name} without a name")
    present = {(role_name, name) for _, _, role_name, name in nodes}
    for item in expected:
        role_name, _, name = item.partition(":")
        if (role_name, name) not in present:
            found.append(f"no {role_name} named \"{name}\"")
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid, title, seconds, expected = int(argv[1]), argv[2], float(argv[3]), argv[4:]
    window = find_window(pid, title, seconds)
    if window is None:
        names = [f"{app.name} (pid {app.get_process_id()})" for app in pyatspi.Registry.getDesktop(0) if app]
        print(f"atspi: no window \"{title}\" of pid {pid} in the tree (waited up to {seconds:g} s); "
              f"programs in the tree: {', '.join(names) or 'none'}", file=sys.stderr)
        return 1
    nodes = list(walk(window))
    found = problems(nodes, expected)
    if found:
        print("atspi: " + "\natspi: ".join(found), file=sys.stderr)
        print("atspi: the window held (role | name):", file=sys.stderr)
        for frames, _, role_name, name in nodes:
            print(f"  {'  ' * len(frames)}{role_name} | {name}", file=sys.stderr)
        return 1
    boxes = sum(1 for _, role, _, _ in nodes if role in TEXT_BOXES)
    print(f"atspi: \"{title}\": {boxes} text boxes, each named once; {len(expected)} expected names present")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
