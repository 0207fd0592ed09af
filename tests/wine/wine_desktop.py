#!/usr/bin/env python3
"""The Windows program (lumorka.exe) on a real X desktop under Wine: Xvfb with a window manager,
a Wine prefix of each test's own, input through the X server as a person gives it. One class a
group; ctest runs each group on its own.

    python3 wine_desktop.py [-v] Group[.test] ...   runs them
    python3 wine_desktop.py --list                  the groups, GROUP@WINDOW_MANAGER where a group
                                                    runs under another window manager too

Environment: LUMORKA_WINE_TEMPLATE (the prepared prefix, wine_run.py --prepare),
LUMORKA_WINE_PROGRAM, LUMORKA_WINE_COUNTING (the build that writes "refresh" at each refresh),
LUMORKA_WINE_FAILING (the one whose refresh fails), LUMORKA_WINE_BROKEN (the one whose layout
cannot be read),
LUMORKA_WINE_LAUNCHER (show_launcher.exe), LUMORKA_WINE_FACTS (window_facts.exe),
LUMORKA_WINE_ACCESSIBILITY (accessibility_probe.exe), LUMORKA_WINE_CANCEL_END
(cancelled_session_end.exe), LUMORKA_WINE_MSI (the installer), LUMORKA_TEST_WM."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
sys.path.insert(0, HERE)

from cases import cpu_ticks  # noqa: E402
from desktop import Desktop, wait_for  # noqa: E402
from lumorka import LAYOUT, LIME, Lumorka  # noqa: E402
import wine_run  # noqa: E402

PROGRAM = os.environ.get("LUMORKA_WINE_PROGRAM", "lumorka.exe")
GREETING_LINES = ["Привет всем!", "Приятной работы", "от Нурвеля"]
CELLS = [f"Label{i}" for i in range(1, 9)]


def windows_path(path):
    """A Unix path as a Windows program under Wine names it: drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineLumorka(Lumorka):
    """The program under Wine: found by its window class (the executable's name in lower case,
    which a launcher's child has too), its texts read by Ctrl+A, Ctrl+C as a person copies them."""

    def __init__(self, desktop, program, env, form_facts, launcher=(), **kwargs):
        self.window_class = os.path.basename(program).lower()
        self.form_facts = form_facts
        command = [*launcher, windows_path(program)] if launcher else [program]
        # Where it stands is judged by what Windows holds (WineDesktopCase.form_facts): the
        # program centres its own frame, whose size Windows knows, not the window manager's.
        super().__init__(desktop, command[-1], extra_env=env,
                         prefix=[wine_run.WINE, *command[:-1]], judge_place=False, **kwargs)

    def _main_window(self, title, visible):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended early with status {self.process.returncode}: "
                                 f"{self.stderr()}")
        out = self.desktop.run(["xdotool", "search", "--all", *(["--onlyvisible"] if visible else []),
                                "--classname", f"^{self.window_class}$"], check=False)
        for window in map(int, out.split()):
            if self.desktop.window_name(window) == title:
                return window
        return None

    def wait_active(self):
        """Wine 8.0 can leave X events it has already read unhandled until the next one comes:
        its handler of a window's ConfigureNotify asks the X server for the window's place, the
        events that come meanwhile (the window manager's MapNotify, Expose and WM_TAKE_FOCUS)
        are read with the answer, and the thread then sleeps on an empty socket. Seen on a loaded
        machine about once in a hundred starts: the window then stays inactive until an event
        comes for it, such as the pointer moving over it. A person whose new window seems not to
        respond moves the pointer onto it, and so does this wait, once a second until the window
        is active."""
        moved, offset = time.monotonic(), 0

        def active():
            nonlocal moved, offset
            if self.desktop.active_window() == self.window:
                return True
            if time.monotonic() - moved > 1.0:
                x, y, width, height = self.desktop.geometry(self.window)
                offset = 1 - offset  # one pixel to and fro: each move is an event
                self.desktop.xdotool("mousemove", x + width // 2 + offset, y + height // 2)
                moved = time.monotonic()
            return False

        wait_for("the main window to be active", active)

    def centred(self):
        """Standing where Windows has it: the frame Windows centres is its own (WineDesktopCase
        checks that), and the window manager's frame is round the client area it shows there."""
        x, y, _, _ = self.desktop.geometry(self.window)
        return (x, y + self.menu_height()) == self.form_facts()["origin"]

    def menu_height(self):
        """Wine draws the menu bar inside the client's X window, above the client area."""
        return self.desktop.geometry(self.window)[3] - self.form_facts()["client"][1]

    def codes(self):
        """The decimal, hexadecimal and binary boxes' texts, as Windows holds them (the boxes
        from the top: hexadecimal, decimal, binary). Reading them so, and not by copying, keeps
        the clipboard out of every test but those of copying."""
        boxes = [text for _, text in sorted(self.form_facts()["boxes"].items())]
        return (boxes[1], boxes[0], boxes[2]) if len(boxes) == 3 else (None, None, None)

    def focused(self):
        """The control with the keyboard focus, by its layout name (or "none")."""
        focus = self.form_facts()["focus"]
        if "@" not in focus:
            return focus
        kind, top = focus.split("@")
        for name in {"Edit": ("Edit1", "Edit2", "Edit3"), "Button": ("Button1",)}.get(kind, ()):
            if round(LAYOUT.rects[name][1] * self.scale) == int(top):
                return name
        return focus

    def program_windows(self):
        """The program's mapped windows: the main window, a message box, an open menu."""
        out = self.desktop.run(["xdotool", "search", "--all", "--onlyvisible", "--classname",
                                f"^{self.window_class}$"], check=False)
        return [int(w) for w in out.split()]


class WineDesktopCase(unittest.TestCase):
    """A desktop of its own for each test, with a Wine prefix of its own on it."""

    screen = (1024, 768)
    window_manager = True
    # Other window managers the group runs under too, beside the run's own.
    also_under = ()

    def setUp(self):
        template = os.environ.get("LUMORKA_WINE_TEMPLATE")
        if not template or not os.path.exists(os.path.join(template, "prepared")):
            self.fail("LUMORKA_WINE_TEMPLATE names no prepared prefix")
        self.desktop = Desktop(*self.screen, window_manager=self.window_manager)
        self.addCleanup(self.desktop.close)
        folder = tempfile.mkdtemp(prefix="wine-", dir=self.desktop.home)
        wine_run.clone(template, folder)
        self.prefix = os.path.join(folder, "prefix")
        self.wine_env = dict(wine_run.QUIET, WINEPREFIX=self.prefix)
        env = dict(self.desktop.env, **self.wine_env)
        quiet = dict(env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The prefix's server and services, started for this display before the program.
        server = subprocess.Popen([wine_run.WINESERVER, "-f", "-p"], start_new_session=True, **quiet)
        self.addCleanup(self._end_wine, server, quiet)
        subprocess.run([wine_run.WINE, "cmd", "/c", "exit"], timeout=60, **quiet)
        # ... and its desktop process for the display, which the first program to ask for a
        # window starts: a program whose output is read would wait for it to end.
        if os.environ.get("LUMORKA_WINE_FACTS"):
            subprocess.run([wine_run.WINE, os.environ["LUMORKA_WINE_FACTS"]], timeout=60, **quiet)

    def _end_wine(self, server, quiet):
        subprocess.run([wine_run.WINESERVER, "-k"], **quiet)
        server.wait(timeout=30)

    def facts(self):
        """What Windows holds of the forms and message boxes on the desktop (window_facts.exe):
        one dict a window, its dialog's child texts under "texts"."""
        program = os.environ.get("LUMORKA_WINE_FACTS")
        if not program:
            self.skipTest("the window facts program is not given (LUMORKA_WINE_FACTS)")
        windows = []
        # Now and then, on a loaded machine, Wine fails to start a program (status 1, nothing
        # said); once more then.
        for attempt in range(3):
            said = self.wine(program, check=attempt == 2)
            if said.startswith("window ") or attempt == 2:
                break
        for line in said.splitlines():
            if line.startswith("window "):
                fields = dict(re.findall(r"(\w+)=((?:(?! \w+=).)*)", line[len("window "):]))
                fields["rect"] = tuple(int(v) for v in fields["rect"].split(","))
                fields["client"] = tuple(int(v) for v in fields["client"].split(","))
                fields["origin"] = tuple(int(v) for v in fields["origin"].split(","))
                fields["texts"] = []
                fields["boxes"] = {}
                windows.append(fields)
            elif line.startswith("  text=") and windows:
                windows[-1]["texts"].append(line[len("  text="):])
            elif line.startswith("  box top=") and windows:
                top, text = re.match(r"  box top=(-?\d+) text=(.*)", line).groups()
                windows[-1]["boxes"][int(top)] = text
        return windows

    def form_facts(self):
        forms = [w for w in self.facts() if w["class"] == "LumorkaForm"]
        self.assertEqual(len(forms), 1, forms)
        return forms[0]

    def wine(self, *arguments, check=True):
        """Runs a Windows command in the prefix (msiexec, reg) and returns what it printed."""
        result = subprocess.run([wine_run.WINE, *arguments], env=dict(self.desktop.env, **self.wine_env),
                                capture_output=True, timeout=120)
        if not check and result.returncode != 0:
            return ""
        if check and result.returncode != 0:
            raise AssertionError(f"{arguments} failed with {result.returncode}: {result.stderr!r}")
        return result.stdout.decode(errors="replace")

    def start(self, program=PROGRAM, **kwargs):
        app = WineLumorka(self.desktop, program, self.wine_env, self.form_facts, **kwargs)
        self.addCleanup(app.finish)
        self.addCleanup(self._end_if_running, app)
        return app

    def start_copy(self, name, **kwargs):
        """Starts a copy of the program under another file name."""
        folder = tempfile.mkdtemp(prefix="names-", dir=self.desktop.home)
        path = os.path.join(folder, name)
        shutil.copy(PROGRAM, path)
        return self.start(path, **kwargs)

    def _end_if_running(self, app):
        if app.process.poll() is None:
            app.process.kill()
            app.process.wait()

    def choose_menu_command(self, app, index):
        """Opens "Файл" by F10 and chooses its command `index` (0 "Помощ", 1 "Закрыть")."""
        wait_for("the input focus in the main window", app.has_input_focus)
        self.desktop.key("F10", "Down", *["Down"] * index, "Return")

    def pop_ups(self):
        """The mapped windows that bypass the window manager: an open menu."""
        tree = self.desktop.run(["xwininfo", "-root", "-children"])
        found = []
        for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
            info = self.desktop.run(["xwininfo", "-id", window], check=False)
            if "IsViewable" in info and "Override Redirect State: yes" in info:
                found.append(int(window, 16))
        return found

    def message_box(self, app):
        for window in app.program_windows():
            if window != app.window and self.desktop.is_override_redirect(window) is False:
                return window
        return None

    def open_greeting(self, app):
        self.choose_menu_command(app, 0)
        return wait_for("the greeting box", lambda: self.message_box(app))

    def box_facts(self):
        """What Windows holds of the one message box open: its title, its texts (the message and
        the button), and whether the form is enabled meanwhile."""
        boxes = [w for w in self.facts() if w["class"] == "#32770"]
        self.assertEqual(len(boxes), 1, boxes)
        return boxes[0]

    def wait_exit_status(self, app):
        return app.wait_exit(20)


class StartAndWindow(WineDesktopCase):
    also_under = ("xfwm4",)

    def test_the_window_opens_centred_fixed_and_empty_until_painted_then_filled(self):
        app = self.start()
        facts = self.form_facts()
        self.assertEqual(facts["client"], (391, 235))
        self.assertEqual(facts["title"], "Lumorka")
        # The outer rectangle, frame, title bar and menu bar included, centred on the screen.
        left, top, right, bottom = facts["rect"]
        self.assertEqual((left, top), ((1024 - (right - left)) // 2, (768 - (bottom - top)) // 2))
        # On the X side: the client area below the one-line menu bar, which Wine draws inside
        # its X window, where Windows has it.
        x, y, width, height = self.desktop.geometry(app.window)
        self.assertEqual((width, height - app.menu_height()), (391, 235))
        self.assertEqual((x, y + app.menu_height()), facts["origin"])
        hints = self.desktop.prop(app.window, "WM_NORMAL_HINTS")
        self.assertIn("program specified minimum size: 391 by", hints)
        self.assertIn("program specified maximum size: 391 by", hints)
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(app.lit_segments(), "00000000")

    def test_the_focus_starts_in_the_middle_box_and_tab_cycles_the_boxes_and_the_button(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        wait_for("the focus in the decimal box", lambda: app.focused() == "Edit1")
        seen = ["Edit1"]
        for _ in range(4):
            self.desktop.key("Tab")
            wait_for("the focus to move", lambda: app.focused() != seen[-1])
            seen.append(app.focused())
        self.assertEqual(seen, ["Edit1", "Button1", "Edit2", "Edit3", "Edit1"])
        self.desktop.key("shift+Tab")
        wait_for("the focus back in the binary box", lambda: app.focused() == "Edit3")
        # A box entered by Tab has its whole text selected: Ctrl+C copies it.
        self.assertEqual(app.copy_focused(select_all=False), "0b00000000")

    def test_a_box_takes_no_typing_or_paste_but_its_text_can_be_copied(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        app.click("Edit2")
        self.desktop.set_clipboard("77")
        self.desktop.key("End", "1", "2", "BackSpace", "ctrl+v", "Delete")
        self.assertEqual(app.read_box("Edit2"), "0x00")

    def test_the_pointer_is_a_hand_over_the_cells_only(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        shapes = {}
        for name in ("Label1", "Label8", "Label20", "Panel1", "Edit1", "Button1"):
            self.desktop.xdotool("mousemove", *app.at(name))
            shapes[name] = wait_for("the pointer's shape", lambda: self.desktop.cursor_image())
        self.assertEqual(shapes["Label1"], shapes["Label8"])
        for other in ("Label20", "Panel1", "Button1"):
            self.assertNotEqual(shapes[other], shapes["Label1"], other)

    def test_started_minimised_without_activation_it_waits_on_the_taskbar_then_paints(self):
        launcher = os.environ.get("LUMORKA_WINE_LAUNCHER")
        if not launcher:
            self.skipTest("the launcher is not given (LUMORKA_WINE_LAUNCHER)")
        app = self.start(launcher=[windows_path(launcher), "7"], normal=False)
        wait_for("the window to be iconic", lambda: "Iconic" in self.desktop.prop(app.window, "WM_STATE")
                 or "HIDDEN" in self.desktop.prop(app.window, "_NET_WM_STATE"))
        self.assertNotEqual(self.desktop.active_window(), app.window)
        self.desktop.xdotool("windowactivate", app.window)
        wait_for("the window back", lambda: "IsViewable" in self.desktop.run(["xwininfo", "-id", str(app.window)]))
        app.wait_codes("0", "0x00", "0b00000000")

    def test_started_maximised_it_opens_maximised(self):
        launcher = os.environ.get("LUMORKA_WINE_LAUNCHER")
        if not launcher:
            self.skipTest("the launcher is not given (LUMORKA_WINE_LAUNCHER)")
        if not self.desktop.traits.maximises_a_window_of_hinted_fixed_size:
            self.skipTest("the window manager does not maximise a window whose hints fix its size")
        app = self.start(launcher=[windows_path(launcher), "3"], normal=False)
        wait_for("the window to be maximised",
                 lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in self.desktop.prop(app.window, "_NET_WM_STATE"))
        wait_for("the window to fill the screen", lambda: self.desktop.geometry(app.window)[2] == 1024)
        # The controls keep their places at the top left.
        app.wait_codes("0", "0x00", "0b00000000")
        app.click("Label1")
        app.wait_codes("128", "0x80", "0b10000000")


class WithoutWindowManager(WineDesktopCase):
    window_manager = False

    def test_the_window_opens_centred_and_works_with_no_window_manager(self):
        app = self.start()
        # Nothing frames it: the X window is the client area and the menu bar, where Windows
        # has them, and the outer rectangle (its frame included) is centred.
        facts = self.form_facts()
        left, top, right, bottom = facts["rect"]
        self.assertEqual(facts["client"], (391, 235))
        self.assertEqual((left, top), ((1024 - (right - left)) // 2, (768 - (bottom - top)) // 2))
        x, y, width, height = self.desktop.geometry(app.window)
        self.assertEqual((width, height - app.menu_height()), (391, 235))
        self.assertEqual((x, y + app.menu_height()), facts["origin"])
        app.click("Label2")
        app.wait_codes("64", "0x40", "0b01000000")
        app.click("Button1")
        app.wait_codes("0", "0x00", "0b00000000")

    def test_the_system_menu_close_ends_the_program_with_status_0(self):
        app = self.start()
        # The codes read by keys: the window takes them.
        app.wait_codes("0", "0x00", "0b00000000")
        # Alt+Space opens the window's own system menu (a window manager keeps the key for its
        # own window menu).
        self.desktop.key("alt+space")
        wait_for("the system menu", lambda: self.pop_ups() != [])
        self.desktop.key("c")  # its Close
        wait_for("the system menu to close", lambda: self.pop_ups() == [])
        self.assertEqual(self.wait_exit_status(app), 0)


class Scaled(WineDesktopCase):
    """Screens of 120 and 144 pixels per inch (Windows' LogPixels): the window font is taken in
    points, and the layout scales by the ratio of the line height that comes out to 13."""

    screen = (1280, 1024)

    def set_density(self, dots_per_inch):
        for key in (r"HKCU\Control Panel\Desktop",
                    r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
            self.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                      str(dots_per_inch), "/f")

    def test_the_layout_scales_by_the_line_height_at_120_and_144_dpi(self):
        for density in (120, 144):
            with self.subTest(density=density):
                self.set_density(density)
                app = self.start()
                width, height = self.form_facts()["client"]
                # The line height that came out, from the width: then everything follows it.
                line = round(width * 13 / 391)
                self.assertGreater(line, 13)
                self.assertEqual((width, height), (round(391 * line / 13), round(235 * line / 13)))
                app.scale = line / 13
                app.wait_codes("0", "0x00", "0b00000000")
                app.click("Label3")
                app.click("Panel8")
                app.wait_codes("33", "0x21", "0b00100001")
                self.assertEqual(app.lit_segments(), "00100001")
                self.choose_menu_command(app, 1)
                self.assertEqual(self.wait_exit_status(app), 0)


class CellsAndSegments(WineDesktopCase):
    def test_clicks_follow_the_click_rules(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        app.click("Panel8")  # the point
        app.wait_codes("1", "0x01", "0b00000001")
        self.assertEqual(app.lit_segments(), "00000001")
        app.click("Label8")
        app.click("Label1")
        app.click("Label3")
        app.wait_codes("160", "0xA0", "0b10100000")
        self.assertEqual(app.lit_segments(), "10100000")
        app.click("Panel3")  # the segment toggles the cell it belongs to
        app.wait_codes("128", "0x80", "0b10000000")
        # A double click toggles once, a triple click twice.
        app.click("Label2", repeat=2)
        app.wait_codes("192", "0xC0", "0b11000000")
        app.click("Panel2", repeat=3)
        app.click("Label4", repeat=3)
        # The right and middle buttons do nothing; nor does a click on a caption or the ground.
        app.click("Label5", button=3)
        app.click("Panel5", button=2)
        app.click("Label20")
        app.click("Label11")
        app.wait_codes("192", "0xC0", "0b11000000")

    def test_a_press_released_elsewhere_clicks_nothing(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        self.desktop.drag(app.at("Label2"), app.at("Label3"))
        self.desktop.drag(app.at("Panel6"), app.at("Panel1"))
        app.click("Label7")  # a click that counts, to know the drags were delivered
        app.wait_codes("2", "0x02", "0b00000010")

    def test_the_segments_draw_their_bevel_and_light_lime_inside_it(self):
        app = self.start()
        app.click("Panel1")
        app.wait_codes("128", "0x80", "0b10000000")
        screen = self.desktop.screenshot(app.window)
        ox, oy = app.client_origin()
        left, top, width, height = LAYOUT.rects["Panel1"]
        lit = screen.pixel(ox + left + 3, oy + top + 1)
        edge_top, edge_bottom = screen.pixel(ox + left + 3, oy + top), screen.pixel(ox + left + 3, oy + top + height - 1)
        self.assertEqual(lit, LIME)
        self.assertNotEqual(edge_top, LIME)
        self.assertNotEqual(edge_bottom, LIME)
        self.assertNotEqual(edge_top, edge_bottom)  # lit above, shaded below
        self.assertNotEqual(screen.pixel(ox + left + 3, oy + top - 1), LIME)  # nothing outside


class ResetButton(WineDesktopCase):
    def test_the_button_clears_by_click_space_and_enter_and_esc_does_nothing(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        for cell in ("Label1", "Label4", "Label8"):
            app.click(cell)
        app.wait_codes("145", "0x91", "0b10010001")
        app.click("Button1")
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(app.lit_segments(), "00000000")
        for key in ("space", "Return"):
            app.click("Label2")
            app.wait_codes("64", "0x40", "0b01000000")
            app.click("Edit1")
            self.desktop.key("Tab")  # to the button
            self.desktop.key(key)
            app.wait_codes("0", "0x00", "0b00000000")
        # In a box, Enter and Esc do nothing.
        app.click("Label2")
        app.click("Edit1")
        self.desktop.key("Return", "Escape")
        app.wait_codes("64", "0x40", "0b01000000")
        self.assertIsNone(app.process.poll())


class Greeting(WineDesktopCase):
    def test_the_greeting_is_the_systems_box_titled_by_the_application_title(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        app.click("Label1")
        app.wait_codes("128", "0x80", "0b10000000")
        box = self.open_greeting(app)
        self.assertEqual(self.desktop.window_name(box), "lumorka")
        facts = self.box_facts()
        self.assertEqual(facts["title"], "lumorka")
        # The three lines joined by CR LF, and the one button.
        self.assertIn("\\r\\n".join(GREETING_LINES), facts["texts"])
        self.assertIn("OK", facts["texts"])
        # While it is open the main window takes no input.
        self.assertEqual(self.form_facts()["enabled"], "0")
        app.click("Label2")
        self.assertIsNotNone(self.message_box(app))
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)
        app.wait_codes("128", "0x80", "0b10000000")

    def test_ok_space_and_enter_dismiss_it_and_the_window_works_after(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        for key in ("Return", "space"):
            box = self.open_greeting(app)
            wait_for("the box to have the input focus", lambda: self.desktop.run(
                ["xdotool", "getwindowfocus", "-f"], check=False).strip() == str(box))
            self.desktop.key(key)
            wait_for("the box to go", lambda: self.message_box(app) is None)
        app.click("Label5")
        app.wait_codes("8", "0x08", "0b00001000")


class Painting(WineDesktopCase):
    def refreshes(self, app):
        return app.stderr().splitlines().count("refresh")

    def wait_refreshes(self, app, count):
        wait_for(f"{count} refreshes", lambda: self.refreshes(app) == count)
        self.assertEqual(self.refreshes(app), count)

    def test_every_paint_refreshes_once_and_a_click_or_a_clear_makes_one(self):
        counting = os.environ.get("LUMORKA_WINE_COUNTING")
        if not counting:
            self.skipTest("the counting build is not given (LUMORKA_WINE_COUNTING)")
        app = self.start(counting)
        self.wait_refreshes(app, 1)
        app.click("Label1")
        self.wait_refreshes(app, 2)
        app.click("Label2")
        self.wait_refreshes(app, 3)
        app.click("Button1")  # two cells cleared: one paint
        self.wait_refreshes(app, 4)
        app.click("Button1")  # nothing to clear: no paint; the next click shows it
        app.click("Label3")
        self.wait_refreshes(app, 5)
        app.wait_codes("32", "0x20", "0b00100000")


    def test_the_program_does_nothing_while_the_user_rests_with_or_without_the_greeting(self):
        counting = os.environ.get("LUMORKA_WINE_COUNTING")
        if not counting:
            self.skipTest("the counting build is not given (LUMORKA_WINE_COUNTING)")
        app = self.start(counting)
        app.wait_codes("0", "0x00", "0b00000000")
        for rest in ("the window", "the greeting"):
            if rest == "the greeting":
                self.open_greeting(app)
            # GetMessage blocks on an empty queue and no timer runs: nothing to do, nothing
            # drawn (a blinking caret in the focused box would change every half second).
            refreshes, ticks = self.refreshes(app), cpu_ticks(app.pid)
            pictures = set()
            for _ in range(5):
                pictures.add(self.desktop.picture(app.window))
                time.sleep(0.3)
            self.assertEqual(len(pictures), 1, f"the window changed while resting on {rest}")
            self.assertEqual(self.refreshes(app), refreshes, f"refreshes while resting on {rest}")
            self.assertLess(cpu_ticks(app.pid) - ticks, 10, f"CPU ticks while resting on {rest}")
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)


class Accessibility(WineDesktopCase):
    """What a screen reader finds through Microsoft Active Accessibility, asked from another
    process (accessibility_probe.exe), as on Windows: the standard controls as Windows' own objects
    tell them, the windowless cells and captions and the panels with the names and checked states
    they have on Linux, and the cells and segments pressed by it."""

    def probe(self, *arguments):
        program = os.environ.get("LUMORKA_WINE_ACCESSIBILITY")
        if not program:
            self.skipTest("the probe is not given (LUMORKA_WINE_ACCESSIBILITY)")
        return [dict(re.findall(r"(\w+)=((?:(?! \w+=).)*)", line[len("child "):]))
                for line in self.wine(program, *arguments).splitlines() if line.startswith("child ")]

    def find(self, children, name):
        found = [index for index, child in enumerate(children) if child["name"] == name]
        self.assertEqual(len(found), 1, (name, children))
        return found[0]

    def test_the_cells_segments_boxes_and_captions_are_named_and_the_cells_pressed(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        children = self.probe()
        letters = ["A", "B", "C", "D", "E", "F", "G", "H (точка)"]
        for bit, letter in zip(range(7, -1, -1), letters):
            for name in (f"бит {bit}, сегмент {letter}", f"сегмент {letter}, бит {bit}"):
                child = children[self.find(children, name)]
                self.assertEqual((child["role"], child["checked"], child["action"]),
                                 ("checkbox", "0", "Check"), name)
        for name in ("десятичный код", "шестнадцатеричный код", "двоичный код"):
            self.assertEqual(children[self.find(children, name)]["role"], "edit")
        for caption in ("HEX", "DEC", "BIN:", "7 сегментник"):
            self.assertEqual(children[self.find(children, caption)]["role"], "text")
        self.find(children, "Сброс")
        # Pressed by the screen reader: the cell toggles, and the next paint lights its segment.
        self.probe("press", str(self.find(children, "бит 5, сегмент C")))
        app.wait_codes("32", "0x20", "0b00100000")
        self.probe("press", str(self.find(children, "сегмент H (точка), бит 0")))
        app.wait_codes("33", "0x21", "0b00100001")
        children = self.probe()
        for name in ("бит 5, сегмент C", "сегмент C, бит 5", "бит 0, сегмент H (точка)"):
            child = children[self.find(children, name)]
            self.assertEqual((child["checked"], child["action"]), ("1", "Uncheck"), name)
        self.assertEqual(children[self.find(children, "бит 7, сегмент A")]["checked"], "0")


class Pictures(WineDesktopCase):
    """Where the drawing is the layout's, the Windows window shows the pixels the Linux one
    (LUMORKA_LINUX_PROGRAM) shows: the lit segments fill exactly the inside of their bevels, and
    nothing else is lime. (The letters over them are drawn in each system's own font.)"""

    def lit_areas(self, app):
        """For each segment, the bounding box of its lime pixels (None if none); and whether any
        lime lies outside every segment."""
        screen = self.desktop.screenshot(app.window)
        ox, oy = app.client_origin()
        lime = {(x, y) for x in range(391) for y in range(235)
                if screen.pixel(ox + x, oy + y) == LIME}
        areas, inside = [], set()
        for index in range(1, 9):
            left, top, width, height = LAYOUT.rects[f"Panel{index}"]
            mine = {(x, y) for x, y in lime if left <= x < left + width and top <= y < top + height}
            inside |= mine
            areas.append((min(x for x, _ in mine), min(y for _, y in mine),
                          max(x for x, _ in mine), max(y for _, y in mine)) if mine else None)
        return areas, bool(lime - inside)

    def test_the_lit_segments_fill_their_places_in_the_layout_as_in_the_linux_window(self):
        linux = os.environ.get("LUMORKA_LINUX_PROGRAM")
        if not linux or not os.path.exists(linux):
            self.skipTest("the Linux program is not given (LUMORKA_LINUX_PROGRAM)")
        pictures = []
        for start in (lambda: Lumorka(self.desktop, linux), self.start):
            app = start()
            for cell in ("Label1", "Label3", "Label6", "Label8"):
                app.click(cell)
            app.wait_codes("165", "0xA5", "0b10100101")
            pictures.append(self.lit_areas(app))
            self.assertEqual(app.end_by_alt_f4(), 0)
        # A, C and F lit: each filled to one pixel inside its edge. The point too, but its letter
        # is as wide as its inside and hides whole columns: its lime only stays inside the edge.
        for name, (areas, outside) in zip(("Linux", "Windows"), pictures):
            self.assertFalse(outside, f"lime outside the segments in the {name} window")
            for index in range(1, 9):
                left, top, width, height = LAYOUT.rects[f"Panel{index}"]
                inner = (left + 1, top + 1, left + width - 2, top + height - 2)
                area = areas[index - 1]
                if index in (1, 3, 6):
                    self.assertEqual(area, inner, f"segment {index} in the {name} window")
                elif index == 8:
                    self.assertTrue(area and inner[0] <= area[0] and inner[1] <= area[1] and
                                    area[2] <= inner[2] and area[3] <= inner[3], (name, area, inner))
                else:
                    self.assertIsNone(area, f"segment {index} in the {name} window")


class SessionEnd(WineDesktopCase):
    """The user logs off: the program consents and ends; a log-off another program cancels leaves
    it running."""

    def test_a_cancelled_end_of_the_session_leaves_the_program_working(self):
        cancel = os.environ.get("LUMORKA_WINE_CANCEL_END")
        if not cancel:
            self.skipTest("the cancelling program is not given (LUMORKA_WINE_CANCEL_END)")
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(self.wine(cancel).split(), ["consented=1"])
        # The form was told the end is off while the helper waited: had it ended, it has by now.
        self.assertIsNone(app.process.poll())
        app.click("Label1")
        app.wait_codes("128", "0x80", "0b10000000")
        self.wine("wineboot", "--end-session")
        self.assertEqual(self.wait_exit_status(app), 0)

    def test_the_end_of_the_session_ends_the_program_with_status_0(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        # Wine's log-off: every window asked whether the session may end, then told it ends.
        self.wine("wineboot", "--end-session")
        self.assertEqual(self.wait_exit_status(app), 0)


class Failures(WineDesktopCase):
    """A failure in a handler is reported and the program goes on; one that escapes the start
    ends it after a box titled "Application Error", with status 1."""

    def wait_box(self):
        return wait_for("the failure box", lambda: next(
            (w for w in self.facts() if w["class"] == "#32770" and w["visible"] == "1"), None), 20)

    def dismiss(self, title):
        """Return to the box titled `title` once it has the input focus."""
        focused = lambda: self.desktop.window_name(int(self.desktop.run(
            ["xdotool", "getwindowfocus", "-f"], check=False).strip() or 0)) == title
        wait_for("the box to have the input focus", focused)
        self.desktop.key("Return")

    def test_a_failing_paint_is_reported_once_after_the_paint_and_the_program_goes_on(self):
        failing = os.environ.get("LUMORKA_WINE_FAILING")
        if not failing:
            self.skipTest("the failing build is not given (LUMORKA_WINE_FAILING)")
        app = self.start(failing, normal=False)  # the box takes the activation at once
        box = self.wait_box()
        self.assertEqual(box["title"], "lumorka_failing_paint")
        self.assertIn("the refresh failed", box["texts"])
        self.dismiss(box["title"])
        wait_for("the box to go", lambda: self.message_box(app) is None)
        # Every paint fails the same way: it is not reported again, and the refresh's work stands.
        app.click("Label1")
        app.wait_codes("128", "0x80", "0b10000000")
        self.assertIsNone(self.message_box(app))
        self.choose_menu_command(app, 1)
        self.assertEqual(self.wait_exit_status(app), 0)

    def test_a_layout_that_cannot_be_read_ends_the_start_with_status_1(self):
        broken = os.environ.get("LUMORKA_WINE_BROKEN")
        if not broken:
            self.skipTest("the broken build is not given (LUMORKA_WINE_BROKEN)")
        process = self.desktop.spawn([wine_run.WINE, broken], env=dict(self.desktop.env, **self.wine_env),
                                     stderr=subprocess.DEVNULL)
        box = self.wait_box()
        self.assertEqual(box["title"], "Application Error")
        self.assertTrue(any("Captoin" in text for text in box["texts"]), box["texts"])
        self.assertEqual([w for w in self.facts() if w["class"] == "LumorkaForm"], [])
        self.dismiss(box["title"])
        wait_for("the program to end", lambda: process.poll() is not None, 20)
        self.assertEqual(process.returncode, 1)


class Closing(WineDesktopCase):
    also_under = ("xfwm4",)

    def test_the_close_box_ends_the_program_with_status_0(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        self.desktop.run(["wmctrl", "-i", "-c", str(app.window)])
        self.assertEqual(self.wait_exit_status(app), 0)

    def test_alt_f4_ends_the_program_with_status_0(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_the_menu_command_ends_the_program_with_status_0(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        self.choose_menu_command(app, 1)
        self.assertEqual(self.wait_exit_status(app), 0)

class ApplicationTitle(WineDesktopCase):
    def test_the_greetings_title_follows_the_title_rule(self):
        for name, title in (("ABC.EXE", "Abc"), ("ab.cd.exe", "ab"), ("ПРОГРАММА.exe", "Программа")):
            with self.subTest(name=name):
                app = self.start_copy(name)
                app.wait_codes("0", "0x00", "0b00000000")
                box = self.open_greeting(app)
                self.assertEqual(self.desktop.window_name(box), title)
                self.desktop.key("Return")
                self.choose_menu_command(app, 1)
                self.assertEqual(self.wait_exit_status(app), 0)


class Installer(WineDesktopCase):
    def test_the_installer_puts_it_in_program_files_with_a_start_menu_entry_and_takes_it_away(self):
        msi = os.environ.get("LUMORKA_WINE_MSI")
        if not msi or not os.path.exists(msi):
            self.skipTest("the installer is not given (LUMORKA_WINE_MSI)")
        self.wine("msiexec", "/i", windows_path(msi), "/qn")
        drive = os.path.join(self.prefix, "drive_c")
        installed = os.path.join(drive, "Program Files", "Lumorka", "lumorka.exe")
        self.assertTrue(os.path.exists(installed))
        shortcuts = [os.path.join(base, file) for base, _, files in os.walk(drive) for file in files
                     if file == "Lumorka.lnk"]
        self.assertEqual(len(shortcuts), 1, shortcuts)
        uninstall = self.wine("reg", "query",
                              r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall", "/s")
        self.assertIn("Lumorka", uninstall)
        self.assertIn("DisplayIcon", uninstall)
        app = self.start(installed)
        app.wait_codes("0", "0x00", "0b00000000")
        box = self.open_greeting(app)
        self.assertEqual(self.desktop.window_name(box), "lumorka")
        self.desktop.key("Return")
        self.choose_menu_command(app, 1)
        self.assertEqual(self.wait_exit_status(app), 0)
        self.wine("msiexec", "/x", windows_path(msi), "/qn")
        left = [os.path.join(base, file) for base, dirs, files in os.walk(drive)
                for file in files + dirs if "lumorka" in file.lower()]
        self.assertEqual(left, [])
        self.assertNotIn("Lumorka", self.wine("reg", "query",
                                              r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                                              "/s"))


GROUPS = [StartAndWindow, WithoutWindowManager, Scaled, CellsAndSegments, ResetButton, Greeting, Painting,
          Accessibility, Pictures, SessionEnd, Failures, Closing, ApplicationTitle, Installer]


def main(arguments):
    if arguments[:1] == ["--list"]:
        entries = []
        for group in GROUPS:
            entries.append(group.__name__)
            entries += [f"{group.__name__}@{wm}" for wm in group.also_under]
        print(";".join(entries))
        return 0
    program = unittest.main(module=__name__, argv=[sys.argv[0], *arguments], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
