"""What the desktop groups share: the program's texts and names, and the cases a group is made of:
`DesktopCase` (a desktop of its own for each test) and `AccessibleDesktopCase` (with the
accessibility bus)."""

import os
import shutil
import tempfile
import unittest

from desktop import Desktop, wait_for
from lumorka import Lumorka, SCALE

BINARY = os.environ.get("LUMORKA_BINARY", "lumorka")
CELLS = [f"Label{i}" for i in range(1, 9)]
SEGMENTS = [f"Panel{i}" for i in range(1, 9)]
GREETING = "Привет всем!\nПриятной работы\nот Нурвеля"
SENTINEL_TEXT = "--nothing copied--"
SEGMENT_NAMES = ["A", "B", "C", "D", "E", "F", "G", "H (точка)"]
ACTIONS = 0  # input and window actions driven through the X server, over the whole run


class DesktopCase(unittest.TestCase):
    screen = (1024, 768)
    # The runs a group joins beside the suite's own, under openbox: "window managers" (once more
    # under each other window manager of the table), "scaled" (at twice the density) and
    # "sanitized" (the program built with the sanitizers).
    runs = frozenset()

    def setUp(self):
        self.desktop = Desktop(*self.screen)
        self.addCleanup(self._close_desktop)

    def _close_desktop(self):
        global ACTIONS
        ACTIONS += self.desktop.actions
        self.desktop.close()

    def start(self, binary=BINARY, **kwargs):
        app = Lumorka(self.desktop, binary, **kwargs)
        self.addCleanup(app.finish)
        return app

    def start_copy(self, name, **kwargs):
        """Starts a copy of the program under another file name."""
        folder = tempfile.mkdtemp(prefix="lumorka-names-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, name)
        shutil.copy(BINARY, path)
        return self.start(binary=path, **kwargs)

    def drop_down(self, app):
        """The open drop-down menu: pop-ups bypass the window manager."""
        for window in self.desktop.visible_windows(app.pid):
            if window != app.window and self.desktop.is_override_redirect(window):
                return window
        return None

    def message_box(self, app):
        """The open message box: managed by the window manager, unlike pop-ups."""
        for window in self.desktop.visible_windows(app.pid):
            if window != app.window and self.desktop.is_override_redirect(window) is False:
                return window
        return None

    def open_greeting_by_keyboard(self, app):
        self.desktop.key("alt", "Down", "Return")
        return wait_for("the greeting box", lambda: self.message_box(app))

    def counting_binary(self):
        """The build whose refresh writes a line each time."""
        program = os.environ.get("LUMORKA_COUNTING_PAINT")
        if not program:
            self.skipTest("the counting build is not given (LUMORKA_COUNTING_PAINT)")
        return program

    def start_maximised(self, binary=BINARY):
        """Starts the program asked to show its window maximised, and waits until it is, fills
        the screen and is active."""
        app = self.start(binary=binary, extra_env={"LUMORKA_SHOW": "maximized"}, normal=False)
        self.wait_for_state(app, "the window to be maximised", "_NET_WM_STATE_MAXIMIZED_VERT")
        wait_for("the window to fill the screen", lambda: self.desktop.geometry(app.window)[2] == 1024)
        wait_for("the window to be active", lambda: self.desktop.active_window() == app.window)
        return app

    def minimise(self, app):
        self.desktop.xdotool("windowminimize", app.window)
        self.wait_for_state(app, "the window to be hidden", "_NET_WM_STATE_HIDDEN")

    def restore(self, app):
        """Brings a minimised window back and waits until it stands whole where it opened."""
        self.desktop.xdotool("windowactivate", app.window)
        self.wait_for_state(app, "the window to be back", "_NET_WM_STATE_HIDDEN", present=False)
        wait_for("the window whole in its place", app.whole_and_centred)

    def wait_for_state(self, app, what, atom, present=True):
        """Waits for a _NET_WM_STATE atom to be set (or cleared); says what the window had if not."""
        try:
            wait_for(what, lambda: (atom in self.desktop.prop(app.window, "_NET_WM_STATE")) == present)
        except AssertionError as error:
            state = self.desktop.run(["xprop", "-id", str(app.window), "WM_STATE", "_NET_WM_STATE"],
                                     check=False)
            raise AssertionError(f"{error}; the window has {state}") from None


class AccessibleDesktopCase(DesktopCase):
    """A desktop session with a session bus and an accessibility bus on it, as desktops that can
    run a screen reader have, reached from another process over AT-SPI."""

    def setUp(self):
        super().setUp()
        self.desktop.start_session_bus(accessibility=True)

    def start_with_screen_reader(self, **kwargs):
        self.desktop.set_screen_reader(True)
        app = self.start(**kwargs)
        found = self.desktop.atspi(app.pid, [{"op": "find", "seconds": 10}])
        self.assertTrue(found["results"][0]["found"], "the program is not on the AT-SPI desktop")
        return app

    def tree(self, app):
        nodes = self.desktop.atspi(app.pid, [{"op": "tree"}])["results"][0]["nodes"]
        return {node["name"]: node for node in nodes if node["name"]}, nodes

    def act(self, app, name, action="Press"):
        result = self.desktop.atspi(app.pid, [{"op": "action", "name": name, "action": action}])
        self.assertTrue(result["results"][0].get("done"), result)

    def wait_tree(self, app, what, condition):
        last = []

        def check():
            last[:] = [self.tree(app)[0]]
            return condition(last[0])

        try:
            wait_for(what, check, 10)
        except AssertionError as error:
            raise AssertionError(f"{error}; the tree had {sorted(last[0]) if last else None}")
        return last[0]


def text_lines(screen, rect):
    """How many lines of dark text stand in a rectangle of the screen, above its last 45 rows
    (a message box's button)."""
    x, y, width, height = rect
    lines, inside = 0, False
    for row in range(y, y + height - 45 * SCALE):
        dark = any(sum(screen.pixel(column, row)) < 200 for column in range(x, x + width))
        lines += dark and not inside
        inside = dark
    return lines


def cpu_ticks(pid):
    """The processor time a process has taken, user and system, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])
