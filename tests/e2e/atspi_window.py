# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of the running program through AT-SPI.

   atspi_window.py APPLICATION_NAME
   atspi_window.py --extents APPLICATION_NAME

Waits for the application on the accessibility bus, then checks that its window
is a frame named "Pennalo" and that the picture is a canvas named "Disegno" with
its description, which takes no focus. Prints what it found; exits 1 on a
mismatch.

With --extents, prints instead each named control of the window, one a line:
its name (a list's is its label's, without the colon), then its left, top,
width and height on the screen, separated by tabs; the end-to-end scripts find
the controls they click by their names so."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

DESCRIPTION = "Superficie di disegno: un clic fissa il primo punto della figura, un secondo clic la lascia"


def find_application(name, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.2)
    return None


def states(accessible):
    return {s.value_nick for s in accessible.get_state_set().get_states()}


def spoken_name(accessible):
    """The name a screen reader gives the control: on Linux Qt names an
    editable list by its text and lets its label ("Forma:") name it, through
    the label relation, so a list goes by its label without the colon."""
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets() > 0:
            return relation.get_target(0).get_name().rstrip(":")
    return accessible.get_name()


def print_extents(window):
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        name = spoken_name(child) if child is not None else ""
        if not name:
            continue
        box = child.get_extents(Atspi.CoordType.SCREEN)
        print(f"{name}\t{box.x}\t{box.y}\t{box.width}\t{box.height}")
    return 0


def main():
    extents = sys.argv[1] == "--extents"
    name = sys.argv[2] if extents else sys.argv[1]
    app = find_application(name)
    if app is None:
        print(f"atspi: no application named {name!r} on the accessibility bus", file=sys.stderr)
        return 1
    window = app.get_child_at_index(0)
    if extents:
        return print_extents(window)
    found = {}
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        found.setdefault(child.get_name(), child)
    picture = found.get("Disegno")

    checks = [
        ("the window's role", window.get_role_name(), "frame"),
        ("the window's name", window.get_name(), "Pennalo"),
        ("a control named Disegno", picture is not None, True),
    ]
    if picture is not None:
        checks += [
            ("the picture's role", picture.get_role_name(), "canvas"),
            ("the picture's description", picture.get_description(), DESCRIPTION),
            ("the picture takes focus", "focusable" in states(picture), False),
        ]
    failed = 0
    for what, got, expected in checks:
        ok = got == expected
        failed += not ok
        print(f"atspi: {what}: {got!r}" + ("" if ok else f", expected {expected!r}"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
