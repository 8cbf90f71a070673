# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader and a mouse work it together on a real X
server: presses through AT-SPI, each beside a real click (xdotool), count
once, while a box is up nothing the reader presses counts, the box's own OK
button takes the reader's press, and a press counts while another program's
window is active.

    atspi.py PROGRAM   (on a display, in a D-Bus session of its own)
"""
import os
import subprocess
import sys
import time

import pyatspi

WAIT = 30  # seconds a window manager on a busy machine may take
# An accessible press clicks from the button's timer this long after it.
LATE_CLICK = 0.1


def until(what, condition):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    sys.exit(f"atspi: timed out waiting for {what}")


def find(node, role, name):
    if node is None:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name)
        if found:
            return found
    return None


def windows(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True).stdout
    return out.split()


def press(node):
    node.queryAction().doAction(0)


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)


def settle(app, since):
    """Waits until a press made at `since` has landed: its click is due
    LATE_CLICK later, and the program answers a reader's request only from
    its event loop, which has run the due click by then."""
    time.sleep(max(0.0, since + 2 * LATE_CLICK - time.monotonic()))
    return app.name


def one_box(app, since, title="ACHTUNG"):
    until(f"a box titled {title}", lambda: windows(title))
    settle(app, since)
    boxes = windows(title)
    if len(boxes) != 1:
        sys.exit(f"atspi: {len(boxes)} boxes titled {title} are up; one was expected")


def dismiss(app, title="ACHTUNG"):
    """Presses the box's own OK through AT-SPI: the box is never blocked.
    The next box may come up at once: the one pressed is the one to go."""
    box = until(f"the box {title} read by AT-SPI", lambda: find(app, "alert", title))
    shown = windows(title)
    press(find(box, "push button", "OK"))
    until(f"the box {title} to close", lambda: not set(shown) & set(windows(title)))


def main():
    program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = until("the program on the AT-SPI bus",
                    lambda: next((a for a in desktop if a and a.get_process_id() == program.pid and a.childCount), None))
        window = until("the window", lambda: find(app, "frame", "Perforon"))
        until("the window to show", lambda: windows("Perforon"))
        test = find(window, "push button", "Zeichentest")
        counter = find(window, "push button", "Character Counter")
        ready = find(window, "push button", "Lochkarte stanzen")
        retry = find(window, "push button", "Wiederholen")

        # A reader's press and a click at once: one box. While it is up, the
        # reader's press of an enabled button of the window counts for nothing.
        since = time.monotonic()
        press(test)
        click(test)
        one_box(app, since)
        since = time.monotonic()
        press(counter)
        settle(app, since)
        one_box(app, since)
        dismiss(app)
        if not counter.getState().contains(pyatspi.STATE_ENABLED):
            sys.exit("atspi: the press made while the box was up counted")

        press(counter)
        dismiss(app, "WOW")
        # The sample line ends in a line break: two rejections, one at a time.
        since = time.monotonic()
        press(ready)
        click(ready)
        for _ in range(2):
            one_box(app, since)
            since = time.monotonic()
            dismiss(app)
        settle(app, since)
        if windows("ACHTUNG"):
            sys.exit("atspi: a third rejection box came up")
        print("atspi: a press beside a click counted once, for the test and the punch")

        # Another program's window active: the reader's press still counts.
        press(retry)
        other = subprocess.Popen(["xmessage", "-name", "other", "anderes Programm"])
        try:
            until("the other window", lambda: windows("other"))
            subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^other$", "windowactivate", "--sync"],
                           check=True)
            # Read afresh, as a reader does once the focus has been away:
            # the button read at the start was once no longer known by then.
            press(find(app, "push button", "Zeichentest"))
            # The line is empty after the repeat: it passes the test.
            until("the box for a press while another window is active", lambda: windows("WOW"))
            dismiss(app, "WOW")
        finally:
            other.terminate()
        print("atspi: a press while another program's window is active counted")
    finally:
        program.terminate()
        program.wait()


main()
