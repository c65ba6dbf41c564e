# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One look at the running Qt program through AT-SPI, for the scenario runner.

   atspi_probe.py PID

Prints, one a line, separated by tabs:
  client X Y W H                              the main window's client area
  control NAME X Y W H FOCUSED DEFAULT TEXT   each control of the main window by
                                              the description's name, its extents
                                              on the screen
  other WINDOW_NAME ROLE                      each other window of the program shown
  text WINDOW_NAME TEXT                       each label's text in it
  button WINDOW_NAME TEXT                     each button's text in it
On Wayland the places are relative to the window's top-left corner, as the
program knows no more. Qt's bridge tells no list's selected position (its pop-up's Table shows no
selected row), so no list line is printed: the pen shows the position instead.
Exits 1 when the process's application or its main window is not on the bus."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Accessible names (a list's is its label's, without the colon) to the names
# the window's description gives its controls.
NAMES = {
    ("canvas", "Disegno"): "Image1",
    ("label", "Spessore:"): "Label1",
    ("label", "Colore:"): "Label2",
    ("label", "Forma:"): "Label3",
    ("combo box", "Forma"): "cmbForma",
    ("combo box", "Colore"): "cmbColore",
    ("combo box", "Spessore"): "cmbSpessore",
    ("push button", "Cancella tutto"): "btnCancella",
    ("push button", "Salva disegno..."): "btnSalva",
}


def find_application(pid, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                return app
        time.sleep(0.2)
    return None


# Role names as the look gives them: the push button's role is called "button"
# by the at-spi2-core of Debian 13 (2.56; 2.46 of Debian 12 says "push
# button"), the same role under a new name.
ROLE_NAMES = {"button": "push button"}


def role_of(accessible):
    name = accessible.get_role_name()
    return ROLE_NAMES.get(name, name)


def states(accessible):
    return {s.value_nick for s in accessible.get_state_set().get_states()}


def label_of(accessible):
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets() > 0:
            return relation.get_target(0).get_name().rstrip(":")
    return accessible.get_name()


def text_of(accessible):
    """A list's edit text, else the accessible's name."""
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None and child.get_role_name() == "text":
            return Atspi.Text.get_text(child, 0, -1)
    return accessible.get_name() or ""


def shown_texts(accessible, depth=0):
    """The labels' and the buttons' texts of a window, as (kind, text)."""
    out = []
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        role = role_of(child)
        if role in ("label", "push button") and child.get_name():
            out.append(("text" if role == "label" else "button", child.get_name()))
        if depth < 3:
            out += shown_texts(child, depth + 1)
    return out


def main():
    app = find_application(int(sys.argv[1]))
    if app is None:
        print(f"atspi_probe: no application of process {sys.argv[1]}", file=sys.stderr)
        return 1
    main_window = None
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None:
            continue
        if window.get_name() == "Pennalo" and main_window is None:
            main_window = window
            continue
        if "showing" in states(window):
            print(f"other\t{window.get_name()}\t{window.get_role_name()}")
            for kind, text in shown_texts(window):
                print(f"{kind}\t{window.get_name()}\t{text}")
    if main_window is None:
        print("atspi_probe: no main window", file=sys.stderr)
        return 1
    # Under the program's own title bar (Wayland) the controls lie in the
    # client area's filler; its extents are the client area's.
    holder = main_window
    for i in range(main_window.get_child_count()):
        child = main_window.get_child_at_index(i)
        if child is not None and child.get_role_name() == "filler":
            holder = child
    box = holder.get_extents(Atspi.CoordType.SCREEN)
    print(f"client\t{box.x}\t{box.y}\t{box.width}\t{box.height}")
    for i in range(holder.get_child_count()):
        child = holder.get_child_at_index(i)
        if child is None:
            continue
        role = role_of(child)
        name = NAMES.get((role, label_of(child) if role == "combo box" else child.get_name()))
        if name is None:
            continue
        box = child.get_extents(Atspi.CoordType.SCREEN)
        st = states(child)
        print(f"control\t{name}\t{box.x}\t{box.y}\t{box.width}\t{box.height}\t"
              f"{int('focused' in st)}\t{int('is-default' in st)}\t{text_of(child)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
