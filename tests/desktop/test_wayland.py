"""End-to-end tests in Wayland sessions: the installed program started as a GNOME, KDE or Weston
user starts it, with the session's X display (Xwayland) and its Wayland display both named, and
natively with the Wayland display alone. The compositor is LUMORKA_TEST_COMPOSITOR's (mutter,
kwin or weston); the process runs in a private mount and network namespace (see wayland.py)."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

from desktop import wait_for
from cases import DesktopCase
from wayland import COMPOSITORS, KINDS, ProtocolLog, RemoteInput, WaylandSession

BINARY = os.environ.get("LUMORKA_BINARY", "lumorka")
COMPOSITOR = os.environ.get("LUMORKA_TEST_COMPOSITOR", "mutter")
TRAITS = COMPOSITORS.get(COMPOSITOR)
CLIENT_WIDTH = 391  # the form's client area, as laid out
APP_ID = "org.lumorka.Lumorka"


class WaylandCase(DesktopCase):
    """A desktop case whose desktop is the compositor's session."""

    def setUp(self):
        self.desktop = WaylandSession(COMPOSITOR)
        self.addCleanup(self._close_desktop)

    def needs_a_keyboard(self):
        if self.desktop.places_windows_itself:
            self.skipTest("weston's headless output has no seat: no key reaches a window")

    def frame_off_centre(self, window):
        x, y, width, height = self.desktop.geometry(window)
        left, right, top, bottom = self.desktop.frame_extents(window) or (0, 0, 0, 0)
        return max(abs(x - left + (width + left + right) / 2 - self.desktop.width / 2),
                   abs(y - top + (height + top + bottom) / 2 - self.desktop.height / 2))


class OnXwayland(WaylandCase):
    """Both displays named: the program takes the X one, where what the window asks for holds."""

    def test_the_x_display_is_used_and_nothing_is_printed(self):
        for unset in ((), ("XDG_RUNTIME_DIR",)):
            with self.subTest(unset=unset):
                # A Wayland connection would write its protocol to standard error.
                app = self.start(extra_env={"WAYLAND_DEBUG": "client"},
                                 prefix=("env", *(f"-u{name}" for name in unset)))
                self.assertEqual(app.stderr(), "")
                app.process.send_signal(signal.SIGTERM)
                self.assertEqual(app.wait_exit(), 0)
                self.assertEqual(app.stderr(), "")

    def test_a_display_that_refuses_it_is_one_line_of_its_own(self):
        """mutter lets X clients in by its cookie only: without it the X library would print the
        server's refusal before the program's line."""
        if "XAUTHORITY" not in self.desktop.env:
            self.skipTest("this compositor's X display takes every local client")
        env = dict(self.desktop.env)
        del env["XAUTHORITY"]
        result = subprocess.run([BINARY], env=env, capture_output=True, timeout=60, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         f'lumorka: cannot start: cannot open the X display "{self.desktop.display}"\n')
        self.assertEqual(result.stdout, b"")

    def test_centred_fixed_and_maximisable(self):
        app = self.start()
        if not self.desktop.places_windows_itself:
            self.assertLessEqual(self.frame_off_centre(app.window), 1)
        x, y, width, height = self.desktop.geometry(app.window)
        self.assertEqual(width, CLIENT_WIDTH)
        self.desktop.xdotool("windowsize", app.window, 700, 500)
        wait_for("the normal size again",
                 lambda: self.desktop.geometry(app.window)[2:] == (width, height))
        self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                          "add,maximized_vert,maximized_horz"])
        # Maximised as the compositor's window manager states it, not only grown: a restore asked
        # for while mutter is still maximising is lost (seen twice on a loaded machine).
        wait_for("the window to be maximised",
                 lambda: self.desktop.geometry(app.window)[2] > width + 300 and
                 all(f"_NET_WM_STATE_MAXIMIZED_{way}" in self.desktop.prop(app.window, "_NET_WM_STATE")
                     for way in ("VERT", "HORZ")))
        self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                          "remove,maximized_vert,maximized_horz"])
        try:
            wait_for("the normal size after the restore",
                     lambda: self.desktop.geometry(app.window)[2:] == (width, height))
        except AssertionError as error:
            state = self.desktop.prop(app.window, "_NET_WM_STATE")
            raise AssertionError(f"{error}; the window is {self.desktop.geometry(app.window)}, {state}") from None

    def test_the_greeting_is_placed_owned_and_modal(self):
        self.needs_a_keyboard()
        app = self.start()
        wait_for("the input focus in the main window", app.has_input_focus)
        self.desktop.key("F10", "Return")
        box = wait_for("the greeting", lambda: self.message_box(app))
        self.assertIn(f"window id # {hex(app.window)}",
                      self.desktop.prop(box, "WM_TRANSIENT_FOR"))
        self.assertIn("_NET_WM_STATE_MODAL", self.desktop.prop(box, "_NET_WM_STATE"))
        if not self.desktop.places_windows_itself:
            wait_for("the greeting centred", lambda: self.frame_off_centre(box) <= 2)
        wait_for("the greeting to have the focus", lambda: self.desktop.active_window() == box)
        self.desktop.key("Escape")
        wait_for("the greeting to go", lambda: self.message_box(app) is None)

    def test_every_way_to_close_ends_with_0(self):
        ways = {"the session's end (SIGTERM)": lambda app: app.process.send_signal(signal.SIGTERM)}
        if "_NET_CLOSE_WINDOW" in self.desktop.run(["xprop", "-root", "_NET_SUPPORTED"]):
            # (weston's X window manager closes a window by its own frame's button only)
            ways["the window manager's close"] = lambda app: self.desktop.run(
                ["wmctrl", "-i", "-c", str(app.window)])
        if not self.desktop.places_windows_itself:
            ways["the menu's Закрыть"] = lambda app: (wait_for("the focus", app.has_input_focus),
                                                      self.desktop.key("F10", "Down", "Return"))
        if TRAITS.remote_input:
            # Alt+F4 is the compositor's key binding: typed through its own input, not into the
            # X display, where it would reach the program alone.
            remote = RemoteInput(self.desktop)
            ways["Alt+F4"] = lambda app: (wait_for("the focus", app.has_input_focus),
                                          remote.key("alt+F4"))
        for way, close in ways.items():
            with self.subTest(way=way):
                app = self.start()
                close(app)
                self.assertEqual(app.wait_exit(), 0)
                self.assertEqual(app.stderr(), "")


class Native(WaylandCase):
    """The Wayland display alone: the program is a Wayland client, checked by what it asked the
    compositor for (WAYLAND_DEBUG=client)."""

    def start_native(self):
        self.protocol = tempfile.NamedTemporaryFile(dir=self.desktop.home)
        self.addCleanup(self.protocol.close)
        env = dict(self.desktop.native_env(), WAYLAND_DEBUG="client")
        process = self.desktop.spawn([BINARY], env=env, stderr=self.protocol)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        wait_for("the main window's first configure", lambda: self.log().events(
            "xdg_toplevel", "configure"), 30)
        return process

    def wait_in_protocol(self, what, condition):
        """wait_for, saying on failure what the client was told and asked last."""
        try:
            return wait_for(what, condition, 20)
        except AssertionError as error:
            told = [line for line in self.log().lines
                    if re.search(r"wl_keyboard|wl_pointer|xdg_toplevel|xdg_popup|get_xdg_surface|set_window_geometry", line)]
            raise AssertionError(f"{error}; the protocol's end:\n" + "\n".join(told[-25:])) from None

    def log(self):
        with open(self.protocol.name, encoding="utf-8", errors="replace") as text:
            return ProtocolLog(text.read())

    def test_the_window_asks_for_its_size_id_and_frame(self):
        process = self.start_native()
        log = self.log()
        main = log.toplevels()[0]
        self.assertIn((main, f'"{APP_ID}"'), log.requests("xdg_toplevel", "set_app_id"))
        self.assertIn((main, '"Lumorka"'), log.requests("xdg_toplevel", "set_title"))
        # At least its normal size, with the menu bar above the 235-pixel client area; no
        # largest size, so that it can be maximised.
        width, height = map(int, [a for t, a in log.requests("xdg_toplevel", "set_min_size")
                                  if t == main][-1].split(", "))
        self.assertEqual(width, CLIENT_WIDTH)
        self.assertGreater(height, 235)
        self.assertEqual([a for t, a in log.requests("xdg_toplevel", "set_max_size") if t == main][-1],
                         "0, 0")
        decorations = log.events("zxdg_toplevel_decoration_v1", "configure")
        if TRAITS.frames_wayland_windows:
            # The compositor's own frame where it offers one: the server-side mode (2).
            wait_for("the frame's mode", lambda: self.log().events(
                "zxdg_toplevel_decoration_v1", "configure"))
            self.assertEqual(self.log().events("zxdg_toplevel_decoration_v1", "configure")[-1][1], "2")
        else:
            self.assertEqual(decorations, [])  # none offered: the toolkit draws it
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=20), 0)

    def start_with_remote_input(self):
        """The program started natively with mutter's remote input ready: the input, the
        process and the main window's xdg_toplevel."""
        if not TRAITS.remote_input:
            self.skipTest("real input into a Wayland client is sent through the compositor's "
                          "remote desktop interface, which this one does not offer")
        remote = RemoteInput(self.desktop)
        process = self.start_native()
        return remote, process, self.log().toplevels()[0]

    def open_greeting(self, remote):
        """Opens the greeting with F10 and Return; its xdg_toplevel once it has the keyboard."""
        self.wait_in_protocol("the keyboard's focus", lambda: self.log().keyboard_focus())
        remote.key("F10")
        # As a person waits for the drop-down before choosing from it.
        self.wait_in_protocol("the drop-down", lambda: self.log().events("xdg_popup", "configure"))
        remote.key("Return")
        box = self.wait_in_protocol("the greeting", lambda: self.log().toplevels()[1:])[0]
        self.wait_in_protocol("the greeting to have the keyboard's focus",
                              lambda: self.log().keyboard_focus() == self.log().surface_of(box))
        return box

    def dismiss_greeting(self, remote, box):
        remote.key("Escape")
        self.wait_in_protocol("the greeting to go",
                              lambda: (box, "") in self.log().requests("xdg_toplevel", "destroy"))

    def assert_alt_f4_ends_it(self, remote, process, main):
        window = self.log().surface_of(main)
        self.wait_in_protocol("the window to have the keyboard's focus again",
                              lambda: self.log().keyboard_focus() == window)
        remote.key("alt+F4")
        self.assertEqual(process.wait(timeout=20), 0)

    def click_into(self, remote, surface):
        self.find_with_pointer(remote, surface)
        remote.press()
        remote.release()
        self.wait_in_protocol("the keyboard's focus to follow the click",
                              lambda: self.log().keyboard_focus() == surface)

    def test_the_greeting_is_owned_by_the_window_and_alt_f4_ends_it(self):
        remote, process, main = self.start_with_remote_input()
        box = self.open_greeting(remote)
        self.assertIn((box, f"xdg_toplevel@{main}"), self.log().requests("xdg_toplevel", "set_parent"))
        self.dismiss_greeting(remote, box)
        self.assert_alt_f4_ends_it(remote, process, main)

    def test_alt_f4_on_the_window_behind_the_greeting_waits_for_it(self):
        """The compositor cannot be told the greeting is modal and lets a click give the main
        window the focus: Alt+F4 there must not end the program under the open box."""
        remote, process, main = self.start_with_remote_input()
        box = self.open_greeting(remote)
        self.click_into(remote, self.log().surface_of(main))
        remote.key("alt+F4")
        # Given its focus back by a click, the box closes with Escape; the program runs on.
        try:
            self.click_into(remote, self.log().surface_of(box))
        except AssertionError:
            self.assertIsNone(process.poll(), "the program ended under the open box")
            raise
        self.dismiss_greeting(remote, box)
        self.assertIsNone(process.poll(), "the program ended under the open box")
        self.assert_alt_f4_ends_it(remote, process, main)

    def test_a_drag_on_the_frame_s_corner_does_not_make_the_size_flip(self):
        """Qt's own frame hands the drag to the compositor, which resizes the window at every
        motion: the window takes its size back once the drag has ended, not in between."""
        remote, _, main = self.start_with_remote_input()
        surface = self.log().surface_of(main)
        normal = self.wait_in_protocol("the window's geometry", lambda: self.geometries()[-1:])[0]
        # Where the compositor put the window is not told: the pointer is steered into the
        # frame's lower right corner by where the window says it stands.
        self.find_with_pointer(remote, surface)
        self.steer(remote, surface, (normal[0] - 2, normal[1] - 2))
        before = len(self.geometries())
        configures = len(self.log().events("xdg_toplevel", "configure"))
        remote.press()
        for _ in range(10):
            # A step at a time, each answered by the compositor with a new size, as a hand
            # drags: between two the window has time to answer too.
            told = len(self.log().events("xdg_toplevel", "configure"))
            remote.move(4, 3)
            self.wait_in_protocol("the compositor's new size", lambda: len(
                self.log().events("xdg_toplevel", "configure")) > told)
        remote.release()
        # The compositor's last configure of the drag no longer carries the resizing state.
        self.wait_in_protocol("the end of the resize",
                              lambda: self.resize_ended(main, configures))
        during = self.geometries()[before:]
        grown = [size for size in during if size != normal]
        self.assertTrue(grown, f"the drag resized nothing: {during}")
        between = during[during.index(grown[0]):len(during) - during[::-1].index(grown[-1])]
        self.assertNotIn(normal, between, f"sizes during the drag: {during}")
        self.wait_in_protocol("the normal size after the drag",
                              lambda: self.geometries()[-1] == normal)

    def find_with_pointer(self, remote, surface):
        """Puts the pointer on a grid of places, the output's middle first, until it is in
        `surface`."""
        width, height = self.desktop.width, self.desktop.height
        places = sorted(((x, y) for y in range(50, height, 50) for x in range(50, width, 50)),
                        key=lambda p: abs(p[0] - width / 2) + abs(p[1] - height / 2))
        for x, y in places:
            told = self.log().pointer_events()
            remote.move_to(x, y)
            try:
                wait_for("the pointer's way", lambda: self.log().pointer_events() > told, 0.5)
            except AssertionError:
                pass  # from nowhere to nowhere: nothing to tell the client
            if self.log().pointer_position(surface):
                return
        self.fail("the pointer found the window nowhere")

    def steer(self, remote, surface, target):
        """Moves the pointer in small steps until it stands at `target` in `surface`, reading
        each step's outcome from the protocol: the compositor may scale relative motions."""
        for _ in range(400):
            at = self.wait_in_protocol("the pointer in the window",
                                       lambda: self.log().pointer_position(surface))
            dx, dy = (round(t - a) for t, a in zip(target, at))
            if (dx, dy) == (0, 0):
                return
            told = self.log().pointer_events()
            remote.move(max(-3, min(3, dx)), max(-3, min(3, dy)))
            self.wait_in_protocol("the pointer's motion", lambda: self.log().pointer_events() > told)
        self.fail(f"the pointer did not reach {target} in the window")

    def resize_ended(self, toplevel, since):
        """Whether, among the configures from the `since`-th on, one in the resizing state (two
        states: activated, resizing) was followed by one without it."""
        arrays = [args.rsplit(", ", 1)[-1] for target, args in
                  self.log().events("xdg_toplevel", "configure")[since:] if target == toplevel]
        return "array[8]" in arrays and arrays[-1] == "array[4]"

    def geometries(self):
        """The window geometries the client set, as (width, height), in order."""
        return [tuple(map(int, args.split(", ")[2:])) for _, args in
                self.log().requests("xdg_surface", "set_window_geometry")]


if __name__ == "__main__":
    if COMPOSITOR not in KINDS:
        sys.exit(f"LUMORKA_TEST_COMPOSITOR must be one of {', '.join(KINDS)}")
    unittest.main()
