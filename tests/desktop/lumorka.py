"""The program under test, started on a Desktop and reached only through the X server."""

import os
import signal
import tempfile

from desktop import Layout, wait_for

LAYOUT = Layout(os.path.join(os.path.dirname(__file__), "..", "..", "window", "Unit1.layout"))
# A scaled run: every layout pixel becomes SCALE screen pixels, by the X resource Xft.dpi
# ("xft") or by Qt's own scale factor ("qt").
SCALE = int(os.environ.get("LUMORKA_TEST_SCALE", "1"))
SCALE_BY = os.environ.get("LUMORKA_TEST_SCALE_BY", "xft")
CLIENT_HEIGHT = 235 * SCALE
LIME = (0, 255, 0)
SENTINEL = "--nothing copied--"
# A run of the program built with the sanitizers: every copy must end by itself with status 0
# and report nothing.
SANITIZED = os.environ.get("LUMORKA_SANITIZED") == "1"
SLOW = 4 if SANITIZED else 1  # how much longer everything takes under the sanitizers
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "SUMMARY: UndefinedBehaviorSanitizer")


def scaling(desktop, scale=None, by=None):
    """Sets the desktop up for a scale and returns what the program's environment needs for it."""
    scale, by = scale or SCALE, by or SCALE_BY
    if scale == 1:
        return {}
    if by == "qt":
        return {"QT_SCALE_FACTOR": str(scale)}
    desktop.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                 f"Xft.dpi:\t{round(96 * scale)}\n"])
    return {}


class Lumorka:
    # The menu bar's height at each scale, learnt from a window in its normal state.
    known_menu_heights = {}

    def __init__(self, desktop, binary, extra_env=None, title="Lumorka", normal=True,
                 scale=None, scale_by=None, prefix=(), judge_place=True):
        """normal: the window is expected to open in its normal state, shown and active.
        judge_place: wait until it stands centred by the frame the window says it has (not
        where the test states a false frame itself).
        scale, scale_by: this copy's scale, if not the run's. prefix: a command that starts the
        binary (it ends with the binary's place in its arguments)."""
        self.desktop = desktop
        self.scale = scale or SCALE
        env = dict(desktop.env, **scaling(desktop, scale, scale_by), **(extra_env or {}))
        # What it says goes to a file: a pipe nobody reads could fill and stop it.
        self.stderr_file = tempfile.TemporaryFile(dir=desktop.home)
        self.process = desktop.spawn([*prefix, binary], env=env, stderr=self.stderr_file)
        try:
            self.window = wait_for("the main window", lambda: self._main_window(title, normal),
                                   15 * SLOW)
        except AssertionError as error:
            seen = [(hex(w), desktop.window_name(w), desktop.prop(w, "WM_STATE").split(":")[-1].strip())
                    for w in desktop.visible_windows(self.process.pid, only_visible=False)]
            raise AssertionError(f"{error}; the program's windows: {seen}") from None
        if not desktop.window_manager:
            # Nothing frames, activates or centres it but the program itself.
            if judge_place:
                wait_for("the main window to stand centred", self.centred)
            return
        if desktop.places_windows_itself:
            # It tells no frame and puts windows where its own policy says (weston's X window
            # manager, on an output with no seat to activate them): mapped is all there is.
            self.menu_height()
            return
        # Centring finishes once the window manager has told the frame's size.
        wait_for("the window to be framed", lambda: desktop.frame_extents(self.window))
        if normal:
            self.wait_active()
            # The window moves once more when its frame is known (kwin tells it late): a click
            # meant for a control must not come before.
            wait_for("the main window to stand centred", self.centred)
            self.menu_height()

    def wait_active(self):
        wait_for("the main window to be active",
                 lambda: self.desktop.active_window() == self.window)

    def whole(self):
        """Shown whole inside its frame. openbox brings a restored window back by moving its
        frame up from the icon's place, the window mapped but cut to the title bar: a click aimed
        by its place then lands on another control once the frame stands."""
        if "IsViewable" not in self.desktop.run(["xwininfo", "-id", str(self.window)]):
            return False
        x, y, width, height = self.desktop.geometry(self.window)
        fx, fy, fwidth, fheight = self.desktop.geometry(self.desktop.frame_of(self.window))
        return fx <= x and fy <= y and x + width <= fx + fwidth and y + height <= fy + fheight

    def whole_and_centred(self):
        return self.whole() and self.centred()

    def centred(self):
        x, y, width, height = self.desktop.geometry(self.window)
        left, right, top, bottom = self.desktop.frame_extents(self.window) or (0, 0, 0, 0)
        # X = (DW - W) / 2 in the screen's own pixels, at every scale.
        return (x - left == max(0, (self.desktop.width - width - left - right) // 2) and
                y - top == max(0, (self.desktop.height - height - top - bottom) // 2))

    def _main_window(self, title, visible):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended early with status {self.process.returncode}: "
                                 f"{self.stderr()}")
        for window in self.desktop.visible_windows(self.process.pid, only_visible=visible):
            if self.desktop.window_name(window) == title:
                return window
        return None

    @property
    def pid(self):
        return self.process.pid

    def menu_height(self):
        if self.scale not in Lumorka.known_menu_heights:
            state = self.desktop.prop(self.window, "_NET_WM_STATE")
            if "MAXIMIZED" in state or "HIDDEN" in state:
                raise AssertionError("no window was seen in its normal state yet")
            Lumorka.known_menu_heights[self.scale] = (self.desktop.geometry(self.window)[3]
                                                      - round(235 * self.scale))
        return Lumorka.known_menu_heights[self.scale]

    def client_origin(self):
        x, y, _, _ = self.desktop.geometry(self.window)
        return x, y + self.menu_height()

    def at(self, name, dx=None, dy=None):
        """Screen point of a control: its centre, or an offset into it."""
        ox, oy = self.client_origin()
        left, top, width, height = LAYOUT.rects[name]
        cx, cy = LAYOUT.centre(name)
        return (ox + round(self.scale * (left + dx if dx is not None else cx)),
                oy + round(self.scale * (top + dy if dy is not None else cy)))

    def click(self, name, button=1, repeat=1):
        self.desktop.click(*self.at(name), button=button, repeat=repeat)

    def copy_focused(self, select_all=True):
        """Copies from the focused control; None when nothing was copied."""
        self.desktop.set_clipboard(SENTINEL)
        if select_all:
            self.desktop.key("ctrl+a")
        self.desktop.key("ctrl+c")
        try:
            return wait_for("a copy", lambda: (lambda text: text if text != SENTINEL else None)(
                self.desktop.clipboard()), 1.5)
        except AssertionError:
            return None

    def read_box(self, name):
        self.click(name)
        return self.copy_focused()

    def codes(self):
        return self.read_box("Edit1"), self.read_box("Edit2"), self.read_box("Edit3")

    def wait_codes(self, decimal, hexadecimal, binary):
        expected = (decimal, hexadecimal, binary)
        last = []

        def matches():
            last[:] = [self.codes()]
            return last[0] == expected

        try:
            wait_for(f"the codes {expected}", matches, 10)
        except AssertionError as error:
            raise AssertionError(f"{error}; last read {last}") from None

    def lit_segments(self):
        """'1' for every segment panel that shows lime inside its bevel, A to H."""
        screen = self.desktop.screenshot(self.window)
        ox, oy = self.client_origin()
        bits = ""
        for index in range(1, 9):
            left, top, width, height = LAYOUT.rects[f"Panel{index}"]
            inside = [screen.pixel(ox + x, oy + y)
                      for x in range(round(self.scale * (left + 1)), round(self.scale * (left + width - 1)))
                      for y in range(round(self.scale * (top + 1)), round(self.scale * (top + height - 1)))]
            lime = sum(1 for colour in inside if colour == LIME)
            # The letter covers part of a lit segment; an unlit one has no lime at all.
            bits += "1" if lime * 3 >= len(inside) else ("0" if lime == 0 else "?")
        return bits

    def has_input_focus(self):
        """Whether the X input focus is in the main window: a key sent before goes elsewhere."""
        focus = self.desktop.run(["xdotool", "getwindowfocus", "-f"], check=False).strip()
        return focus.isdigit() and int(focus) == self.window

    def end_by_alt_f4(self):
        """Alt+F4 to the main window, once it has the input focus; the status the program ends
        with. Where the window manager may let the first Alt+F4 go by (the window focused and
        active, the program running on, a second Alt+F4 ends it), one more is sent if the first
        has not ended the program in its time."""
        wait_for("the input focus in the main window", self.has_input_focus)
        self.desktop.key("alt+F4")
        traits = self.desktop.traits
        if traits is not None and traits.may_let_the_first_alt_f4_go_by:
            try:
                return self.wait_exit()
            except AssertionError:
                self.desktop.key("alt+F4")
        return self.wait_exit()

    def stderr(self):
        self.stderr_file.seek(0)
        return self.stderr_file.read().decode(errors="replace")

    def wait_exit(self, timeout=10):
        wait_for("the program to end", lambda: self.process.poll() is not None, timeout * SLOW)
        return self.process.returncode

    def finish(self):
        """Under the sanitizers, ends a copy still running as the session does and checks that it
        ends with 0 and that the sanitizers reported nothing over its whole life."""
        try:
            if SANITIZED:
                self._check_sanitized_end()
        finally:
            self.stderr_file.close()

    def _check_sanitized_end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        status = self.wait_exit(20)
        said = self.stderr()
        reports = [line for line in said.splitlines() if any(r in line for r in SANITIZER_REPORTS)]
        assert not reports, "the sanitizers reported:\n" + said
        assert status == 0, f"ended with status {status} under the sanitizers:\n{said}"
