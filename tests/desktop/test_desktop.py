"""End-to-end tests: the installed program on a real X server with a window manager, used only
through the X server, as a new user would."""

import configparser
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import (TRAITS, CuttingDisplay, Desktop, FrameWatch, LyingFrameTeller,
                     selection_owned, wait_for)
from lumorka import CLIENT_HEIGHT, LAYOUT, LIME, SANITIZED, SCALE, SLOW, Lumorka, scaling

BINARY = os.environ.get("LUMORKA_BINARY", "lumorka")
CELLS = [f"Label{i}" for i in range(1, 9)]
SEGMENTS = [f"Panel{i}" for i in range(1, 9)]
GREETING = "Привет всем!\nПриятной работы\nот Нурвеля"
SENTINEL_TEXT = "--nothing copied--"
SEGMENT_NAMES = ["A", "B", "C", "D", "E", "F", "G", "H (точка)"]
ACTIONS = 0  # input and window actions driven through the X server, over the whole run


class DesktopCase(unittest.TestCase):
    screen = (1024, 768)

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


class StartAndWindow(DesktopCase):
    def assert_centred(self, app):
        """The window's frame stands where centring on the whole desktop puts it."""
        x, y, width, height = self.desktop.geometry(app.window)
        left, right, top, bottom = self.desktop.frame_extents(app.window)
        outer_w, outer_h = width + left + right, height + top + bottom
        # To the pixel at every scale, in the screen's own pixels.
        self.assertEqual((x - left, y - top), (max(0, (self.desktop.width - outer_w) // 2),
                                               max(0, (self.desktop.height - outer_h) // 2)))

    def test_centred_with_a_391_by_235_client_area_below_the_menu_bar(self):
        app = self.start()
        self.assert_centred(app)
        x, y, width, height = self.desktop.geometry(app.window)
        self.assertEqual(width, 391 * SCALE)
        # Find the menu bar's height from the screen: segment F's lime top edge lies 41 rows
        # (40 and its bevel) into the client area. Look above its letter.
        fx, fy = x + 66 * SCALE, y + height - CLIENT_HEIGHT + 48 * SCALE
        self.desktop.click(fx, fy)
        screen = wait_for("segment F to light", lambda: (lambda s: s if s.pixel(fx, fy) == LIME else None)(self.desktop.screenshot(app.window)))
        top_lime = next(row for row in range(y, y + height) if screen.pixel(fx, row) == LIME)
        menu_height = top_lime - y - 41 * SCALE
        self.assertGreater(menu_height, 10)
        self.assertEqual(height - menu_height, 235 * SCALE)
        self.assertEqual(self.desktop.window_name(app.window), "Lumorka")
        # The program's main icon on the window and its taskbar entry.
        self.assertIn("Icon (16 x 16)", self.desktop.prop(app.window, "_NET_WM_ICON"))

    def test_scaled_by_1_5_and_2_the_window_keeps_its_proportions(self):
        for scale in (1.5, 2):
            for by in ("qt", "xft"):
                with self.subTest(scale=scale, by=by):
                    self.desktop.close()
                    # A screen where the toolkit's own pixels miss the centre: at 2 times only
                    # every second device pixel is one of them, and 249 is the centre here.
                    self.desktop = Desktop(1280, 1024)
                    app = self.start(scale=scale, scale_by=by)
                    self.assert_centred(app)
                    x, _, width, _ = self.desktop.geometry(app.window)
                    self.assertAlmostEqual(width, 391 * scale, delta=0.5)
                    # No resize step of the scaled pixel, which a window manager would round the
                    # size to (mutter did).
                    self.assertNotIn("resize increment",
                                     self.desktop.prop(app.window, "WM_NORMAL_HINTS"))
                    # Segment F, lit by a click at its scaled place, is 7 x 39 inside its bevel
                    # and starts 65 in: everything, its hit area included, grew alike, and
                    # once only (the layout's own scaling by line height saw nothing to do).
                    app.click("Panel6")
                    lime = wait_for("segment F to light",
                                    lambda: self.desktop.screenshot(app.window).find(LIME))
                    left, upper, right, lower = lime
                    self.assertAlmostEqual(left - x, 65 * scale, delta=1)
                    self.assertAlmostEqual(right - left + 1, 7 * scale, delta=1)
                    self.assertAlmostEqual(lower - upper + 1, 39 * scale, delta=1)
                    app.wait_codes("4", "0x04", "0b00000100")
                    self.assertEqual(app.end_by_alt_f4(), 0)

    def test_focus_starts_in_the_decimal_box_and_tab_cycles_the_four_stops(self):
        app = self.start()
        self.assertEqual(app.copy_focused(), "0")  # Edit1 holds the decimal code
        app.click("Label1")  # the byte 128 makes each box's text its own
        app.wait_codes("128", "0x80", "0b10000000")
        app.click("Edit1")
        stops = []
        for _ in range(5):
            self.desktop.key("Tab")
            # Tab into a box selects all of it: copy without selecting.
            stops.append(app.copy_focused(select_all=False))
        self.assertEqual(stops, [None, "0x80", "0b10000000", "128", None])
        backwards = []
        for _ in range(4):
            self.desktop.key("shift+Tab")
            backwards.append(app.copy_focused(select_all=False))
        self.assertEqual(backwards, ["128", "0b10000000", "0x80", None])

    def test_the_code_boxes_have_the_sunken_two_tone_edge_with_square_corners(self):
        app = self.start()
        app.wait_codes("0", "0x00", "0b00000000")
        app.click("Label1")  # the focus stays in a box; its caret is clear of the edge
        app.wait_codes("128", "0x80", "0b10000000")
        screen = self.desktop.screenshot(app.window)
        ox, oy = app.client_origin()
        # The system's lit and shaded edges, as segment A's raised bevel shows them.
        left, top, width, height = LAYOUT.rects["Panel1"]
        lit = screen.pixel(ox + SCALE * (left + 3), oy + SCALE * top)
        shaded = screen.pixel(ox + SCALE * (left + 3), oy + SCALE * (top + height) - 1)
        for box in ("Edit1", "Edit2", "Edit3"):
            with self.subTest(box=box):
                left, top, width, height = LAYOUT.rects[box]
                x0, y0 = ox + SCALE * left, oy + SCALE * top
                x1, y1 = x0 + SCALE * width - 1, y0 + SCALE * height - 1

                def ring(inset):
                    """The colours of one ring's upper-left and lower-right sides, one pixel of
                    the layout in from the edge per inset, each side read whole."""
                    a, b = inset * SCALE, inset * SCALE + SCALE - 1
                    upper = {screen.pixel(x, y) for x in range(x0 + b, x1 - b)
                             for y in range(y0 + a, y0 + b + 1)}
                    upper |= {screen.pixel(x, y) for y in range(y0 + b, y1 - b)
                              for x in range(x0 + a, x0 + b + 1)}
                    lower = {screen.pixel(x, y) for x in range(x0 + b, x1 - b)
                             for y in range(y1 - b, y1 - a + 1)}
                    lower |= {screen.pixel(x, y) for y in range(y0 + b, y1 - b)
                              for x in range(x1 - b, x1 - a + 1)}
                    return upper, lower

                (outer_upper, outer_lower), (inner_upper, inner_lower) = ring(0), ring(1)
                self.assertEqual(outer_upper, {shaded})
                self.assertEqual(outer_lower, {lit})
                self.assertEqual(len(inner_upper), 1)
                self.assertEqual(len(inner_lower), 1)
                dark, light = next(iter(inner_upper)), next(iter(inner_lower))
                self.assertLess(sum(dark), sum(shaded), "the dark shadow inside the shadow")
                self.assertGreater(sum(light), sum(dark))
                # Square corners: the outer corners are the edge's own colours, not rounded off
                # into the window or the box.
                self.assertEqual(screen.pixel(x0, y0), shaded)
                self.assertEqual({screen.pixel(x1, y1), screen.pixel(x1, y0),
                                  screen.pixel(x0, y1)}, {lit})

    def test_alt_alone_shows_the_menu_bars_focus_on_its_item_and_gives_it_back(self):
        app = self.start()
        app.click("Label2")
        app.wait_codes("64", "0x40", "0b01000000")
        app.click("Edit3")
        x, y, _, _ = self.desktop.geometry(app.window)
        item = (x, y, 40 * SCALE, app.menu_height())

        def item_pixels():
            screen = self.desktop.screenshot(app.window)
            return [screen.pixel(x + dx, y + dy) for dx in range(item[2]) for dy in range(item[3])]

        resting = item_pixels()
        for leave_by in ("alt", "Escape"):
            with self.subTest(leave_by=leave_by):
                self.desktop.key("alt")
                wait_for("the item highlighted", lambda: sum(
                    a != b for a, b in zip(item_pixels(), resting)) * 3 > len(resting))
                self.desktop.key(leave_by)
                wait_for("the item as it was", lambda: item_pixels() == resting)
                # The focus is back in the box it came from.
                self.assertEqual(app.copy_focused(select_all=False), "0b01000000")

    def test_the_window_and_the_greeting_are_mapped_where_they_stay(self):
        """Their frames appear where they end up: the program asks the window manager for the
        frame's size before mapping, and places each window centred by it at once."""
        if "_NET_REQUEST_FRAME_EXTENTS" not in self.desktop.run(["xprop", "-root",
                                                                 "_NET_SUPPORTED"]):
            # kwin 5.27: the window is moved once it is framed.
            self.skipTest("the window manager does not tell a frame's size beforehand")
        if SCALE != 1:
            # openbox's and xfwm4's borders are an odd number of device pixels: at twice the
            # density the program, placing in its own pixels, cannot place by them.
            self.skipTest("frames of odd device pixels at this scale")
        watch = FrameWatch(self.desktop.display)
        self.addCleanup(watch.close)
        app = self.start()
        main_frame = self.desktop.frame_of(app.window)
        box = self.open_greeting_by_keyboard(app)
        wait_for("the greeting to be framed", lambda: self.desktop.frame_extents(box))
        box_frame = self.desktop.frame_of(box)
        wait_for("the greeting centred", lambda: self.greeting_centred(box))
        for name, frame in (("main window", main_frame), ("greeting", box_frame)):
            with self.subTest(window=name):
                # Where it was mapped is where it ends up. (mutter now and then places a modal
                # box over its parent after mapping it; the box goes back.)
                places = watch.places_after_map(frame)
                self.assertEqual(places[0], places[-1], f"the frame went {places}")

    def greeting_centred(self, box):
        x, y, width, height = self.desktop.geometry(box)
        left, right, top, bottom = self.desktop.frame_extents(box)
        return (abs(x - left - (self.desktop.width - width - left - right) // 2) <= 1 and
                abs(y - top - (self.desktop.height - height - top - bottom) // 2) <= 1)

    def test_on_a_screen_smaller_than_the_window_it_is_placed_at_0_0(self):
        self.desktop.close()
        self.desktop = Desktop(320, 200)
        if TRAITS.maximises_what_the_screen_cannot_hold:
            app = self.start(normal=False)
            self.wait_for_state(app, "the window manager to maximise it",
                                "_NET_WM_STATE_MAXIMIZED_HORZ")
            self.assertRegex(self.desktop.prop(app.window, "WM_NORMAL_HINTS"),
                             r"(user|program) specified location: 0, 0")
            return
        app = self.start()
        x, y, _, _ = self.desktop.geometry(app.window)
        left, _, top, _ = self.desktop.frame_extents(app.window)
        self.assertEqual((x - left, y - top), (0, 0))
        self.assert_place_stated(app)

    def test_the_chosen_place_is_stated_to_the_window_manager(self):
        app = self.start()
        self.assert_place_stated(app)

    def assert_place_stated(self, app):
        """The place is stated in the window's size hints, not left to the window manager's own
        choosing: the frame's corner (north-west gravity) or the window's own (static)."""
        hints = self.desktop.prop(app.window, "WM_NORMAL_HINTS")
        match = re.search(r"(?:user|program) specified location: (-?\d+), (-?\d+)", hints)
        self.assertIsNotNone(match, hints)
        x, y, _, _ = self.desktop.geometry(app.window)
        left, _, top, _ = self.desktop.frame_extents(app.window)
        stated = tuple(map(int, match.groups()))
        self.assertIn(stated, ((x, y), (x - left, y - top)), hints)

    def test_dragging_an_edge_does_not_resize_but_maximise_works(self):
        app = self.start()
        x, y, width, height = self.desktop.geometry(app.window)
        _, right, _, bottom = self.desktop.frame_extents(app.window)
        corner = (x + width + right - 1, y + height + bottom - 1)
        self.desktop.drag(corner, (corner[0] + 80, corner[1] + 60), steps=8)
        edge = (x + width + right - 1, y + height // 2)
        self.desktop.drag(edge, (edge[0] - 60, edge[1]), steps=8)
        # Whatever the window manager let the drag do, the window comes back to its size.
        wait_for("the normal size after the drags",
                 lambda: self.desktop.geometry(app.window)[2:] == (width, height))
        self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                          "add,maximized_vert,maximized_horz"])
        wait_for("the window to fill the screen",
                 lambda: self.desktop.geometry(app.window)[2] == 1024)
        self.assertIn("_NET_WM_STATE_MAXIMIZED_HORZ", self.desktop.prop(app.window, "_NET_WM_STATE"))
        app.click("Panel3")  # controls keep their places at the top left
        app.wait_codes("32", "0x20", "0b00100000")
        self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                          "remove,maximized_vert,maximized_horz"])
        wait_for("the normal size again",
                 lambda: self.desktop.geometry(app.window)[2:] == (width, height))

    def test_a_corner_drag_does_not_make_the_size_jitter(self):
        """The size is sampled from another connection at every step of one steady drag: it may
        follow the drag where the window manager lets it, but never goes back and forth (the
        size is undone once the drag ends), and it stays where the window manager can refuse
        the resize and keep maximising (xfwm4)."""
        app = self.start()
        x, y, width, height = self.desktop.geometry(app.window)
        _, right, _, bottom = self.desktop.frame_extents(app.window)
        # A frame without a border there (kwin's) is resized from just outside it.
        corner = (x + width + right - 1 + (3 if right == 0 else 0),
                  y + height + bottom - 1 + (3 if bottom == 0 else 0))
        self.desktop.xdotool("mousemove", *corner)
        self.desktop.xdotool("mousedown", 1)
        sizes = []
        for step in range(1, 41):
            self.desktop.xdotool("mousemove", corner[0] + 3 * step, corner[1] + 2 * step)
            sizes += [tuple(self.desktop.geometry(app.window)[2:]) for _ in range(2)]
        self.desktop.xdotool("mouseup", 1)
        self.desktop.wait_buttons_up()
        for axis in (0, 1):
            steps = [b[axis] - a[axis] for a, b in zip(sizes, sizes[1:]) if b[axis] != a[axis]]
            self.assertTrue(all(step > 0 for step in steps), f"the size went back and forth: {sizes}")
        if TRAITS.fixed_frame_drag == "refused":
            self.assertEqual(set(sizes), {(width, height)})
        elif TRAITS.fixed_frame_drag == "followed":
            # The drag resized while the button was held: the case was exercised.
            self.assertGreater(len(set(sizes)), 1, "the drag resized nothing")
        wait_for("the normal size after the drag",
                 lambda: self.desktop.geometry(app.window)[2:] == (width, height))

    def test_minimise_and_restore_repaints(self):
        app = self.start()
        app.click("Panel4")
        app.wait_codes("16", "0x10", "0b00010000")
        self.minimise(app)
        self.restore(app)
        wait_for("segment D lit after restore", lambda: app.lit_segments() == "00010000")
        app.wait_codes("16", "0x10", "0b00010000")

    def test_started_maximised(self):
        app = self.start_maximised()
        # Read by keyboard alone: the focus starts in the decimal box; Tab selects the next ones.
        self.assertEqual(app.copy_focused(), "0")
        self.desktop.key("Tab", "Tab")
        self.assertEqual(app.copy_focused(select_all=False), "0x00")
        # Restored, it stands where a normal start centres it, frame counted.
        self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                          "remove,maximized_vert,maximized_horz"])
        self.wait_for_state(app, "the window to be restored", "_NET_WM_STATE_MAXIMIZED_VERT",
                            present=False)
        wait_for("the centre", app.centred)
        self.assert_centred(app)

    def test_started_minimised_without_activation_then_restored(self):
        app = self.start(extra_env={"LUMORKA_SHOW": "minimized"}, normal=False)
        self.wait_for_state(app, "the window to be minimised", "_NET_WM_STATE_HIDDEN")
        # The window manager writes the two states one after the other (mutter, under load).
        wait_for("WM_STATE iconic", lambda: "Iconic" in self.desktop.prop(app.window, "WM_STATE"))
        self.assertNotEqual(self.desktop.active_window(), app.window)
        self.restore(app)
        app.wait_codes("0", "0x00", "0b00000000")
        self.assert_centred(app)

    def test_no_image_plugin_is_opened_at_start_up(self):
        """The pictures drawn at start-up are decoded without probing Qt's image plugins."""
        trace = os.path.join(self.desktop.home, "openat.trace")
        # LeakSanitizer stops the world through ptrace at the end, which it cannot under a tracer:
        # it gives up with status 1, or on a loaded machine takes minutes. This one copy is
        # checked without it; every other copy the sanitized run starts is checked for leaks.
        env = dict(self.desktop.env)
        if SANITIZED:
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        tracer = self.desktop.spawn(["strace", "-f", "-qq", "-e", "trace=openat", "-o", trace,
                                     BINARY], env=env)
        window = wait_for("the window", lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Lumorka$"], check=False).split(),
            15 * SLOW)
        with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as children:
            app = int(children.read().split()[0])
        wait_for("the window to be active", lambda: self.desktop.active_window() == int(window[0]))
        os.kill(app, signal.SIGTERM)
        wait_for("the program to end", lambda: tracer.poll() is not None, 10 * SLOW)
        self.assertEqual(tracer.returncode, 0, tracer.stderr.read().decode(errors="replace"))
        with open(trace, encoding="utf-8", errors="replace") as lines:
            opened = [line for line in lines if "openat(" in line]
        self.assertTrue(any("libQt6Widgets" in line for line in opened), "nothing traced")
        self.assertEqual([line for line in opened if "/imageformats/" in line], [])

    def test_no_resize_handle_asked_for_but_maximise_allowed(self):
        app = self.start()
        # Motif hints: flags, functions, decorations. Resizing stays among the functions, since
        # window managers allow maximising only what they may resize; the handle is not asked for.
        hints = self.desktop.prop(app.window, "_MOTIF_WM_HINTS")
        flags, functions, decorations = (int(v, 16) for v in hints.split("=")[1].split(",")[:3])
        self.assertEqual(flags & 3, 3)
        self.assertEqual(decorations & 0x04, 0, "a resize handle is asked for")
        self.assertEqual(functions & (0x10 | 0x08 | 0x20), 0x10 | 0x08 | 0x20)
        actions = self.desktop.prop(app.window, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "MINIMIZE", "CLOSE"):
            self.assertIn(f"_NET_WM_ACTION_{action}", actions)


class CellsAndSegments(DesktopCase):
    def test_every_cell_and_every_segment_toggles_its_own_bit(self):
        app = self.start()
        for index, (cell, segment) in enumerate(zip(CELLS, SEGMENTS)):
            expected = "".join("1" if i == index else "0" for i in range(8))
            value = 1 << (7 - index)
            for control in (cell, segment):
                app.click(control)
                app.wait_codes(str(value), f"0x{value:02X}", "0b" + expected)
                wait_for(f"{control} to light segment {index + 1}",
                         lambda: app.lit_segments() == expected)
                app.click(control)
                app.wait_codes("0", "0x00", "0b00000000")

    def test_digit_eight_with_point(self):
        app = self.start()
        for segment in SEGMENTS:
            app.click(segment)
        app.wait_codes("255", "0xFF", "0b11111111")
        self.assertEqual(app.lit_segments(), "11111111")

    def test_double_click_toggles_once_and_triple_click_twice(self):
        app = self.start()
        app.click("Label2", repeat=2)
        app.click("Panel6", repeat=2)
        app.wait_codes("68", "0x44", "0b01000100")
        app.click("Label3", repeat=3)
        app.click("Panel7", repeat=3)
        app.wait_codes("68", "0x44", "0b01000100")

    def test_quick_clicks_on_two_segments_that_meet_toggle_both(self):
        # A and F share a corner pixel: a click just inside A's corner and one just inside F's
        # come within the double-click distance, but on two controls they are two clicks.
        app = self.start()
        clicks = []
        for name, dx, dy in (("Panel1", 1, 7), ("Panel6", 7, 1)):
            clicks += [("move", *app.at(name, dx, dy)), ("press", 1), ("release", 1)]
        self.desktop.send_pointer(clicks)
        app.wait_codes("132", "0x84", "0b10000100")

    def test_press_and_release_elsewhere_right_and_middle_clicks_change_nothing(self):
        app = self.start()
        self.desktop.drag(app.at("Label2"), app.at("Label3"))
        self.desktop.drag(app.at("Panel2"), app.at("Panel3"))
        self.desktop.drag(app.at("Label5"), app.at("Label20"))
        app.click("Label1", button=3)
        app.click("Panel1", button=3)
        app.click("Label4", button=2)
        for caption in ("Label9", "Label10", "Label11", "Label20"):
            app.click(caption)
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(app.lit_segments(), "00000000")

    def test_pointer_is_a_hand_over_cells_only(self):
        app = self.start()
        ox, oy = app.client_origin()
        self.desktop.xdotool("mousemove", ox + 5, oy + 5)  # the window's background
        arrow = wait_for("the arrow", self.desktop.cursor_image)
        shapes = {}
        for name in ("Label1", "Panel1", "Label8", "Panel8", "Label9", "Label20", "Label5"):
            self.desktop.xdotool("mousemove", *app.at(name))
            if name.startswith("Label") and int(name[5:]) <= 8:
                shapes[name] = wait_for(f"the pointer to change over {name}",
                                        lambda: (lambda c: c if c != arrow else None)(
                                            self.desktop.cursor_image()))
            else:
                # An arrow is expected. Come from a cell, whose hand the pointer must leave: the
                # change shows the program has handled the motion (on a loaded machine the
                # pointer read at once may still be the shape from before).
                self.desktop.xdotool("mousemove", *app.at("Label1"))
                hand = wait_for("the hand over a cell",
                                lambda: (lambda c: c if c != arrow else None)(
                                    self.desktop.cursor_image()))
                self.desktop.xdotool("mousemove", *app.at(name))
                shapes[name] = wait_for(f"the pointer to change over {name}",
                                        lambda: (lambda c: c if c != hand else None)(
                                            self.desktop.cursor_image()))
        for cell in ("Label1", "Label8", "Label5"):
            self.assertEqual(shapes[cell], shapes["Label1"])
        for other in ("Panel1", "Panel8", "Label9", "Label20"):
            self.assertEqual(shapes[other], arrow, other)


    def test_pointer_leaves_its_hand_on_the_cell_when_moved_straight_onto_a_control(self):
        app = self.start()
        ox, oy = app.client_origin()
        self.desktop.xdotool("mousemove", ox + 5, oy + 5)  # the window's background
        arrow = wait_for("the arrow", self.desktop.cursor_image)
        for target in ("Panel2", "Panel7", "Panel8", "Button1", "Edit1"):
            with self.subTest(target=target):
                self.desktop.xdotool("mousemove", *app.at("Label4"))
                wait_for("the hand over a cell",
                         lambda: (lambda c: c if c != arrow else None)(self.desktop.cursor_image()))
                # One motion from the cell onto the control, then along inside it.
                self.desktop.xdotool("mousemove", *app.at(target))
                wait_for(f"the arrow over {target}", lambda: self.desktop.cursor_image() == arrow, 3)
                x, y = app.at(target)
                self.desktop.xdotool("mousemove", x + 1, y + 1)
                self.assertEqual(self.desktop.cursor_image(), arrow, target)


class ResetButton(DesktopCase):
    def set_some(self, app):
        for name in ("Label1", "Panel3", "Label8"):
            app.click(name)
        app.wait_codes("161", "0xA1", "0b10100001")

    def test_clear_by_click(self):
        app = self.start()
        self.set_some(app)
        app.click("Button1")
        app.wait_codes("0", "0x00", "0b00000000")
        self.assertEqual(app.lit_segments(), "00000000")

    def test_clear_by_space_and_enter_on_the_focused_button_but_not_escape(self):
        app = self.start()
        for key in ("space", "Return"):
            self.set_some(app)
            app.click("Edit1")
            self.desktop.key("Tab")  # to the button
            self.desktop.key("Escape")
            app.wait_codes("161", "0xA1", "0b10100001")
            app.click("Edit1")
            self.desktop.key("Tab", key)
            app.wait_codes("0", "0x00", "0b00000000")

    def test_enter_and_escape_in_a_box_and_typing_change_nothing(self):
        app = self.start()
        self.set_some(app)
        self.desktop.set_clipboard("99")
        app.click("Edit1")
        self.desktop.key("Return", "Escape", "1", "BackSpace", "Delete", "ctrl+v", "space")
        app.wait_codes("161", "0xA1", "0b10100001")


class Painting(DesktopCase):
    """Every paint of the main window runs the refresh: its first showing, being uncovered and
    being restored, counted from outside with a build whose refresh writes a line each time."""

    def start_counting(self, **kwargs):
        return self.start(binary=self.counting_binary(), **kwargs)

    @staticmethod
    def refreshes(app):
        return app.stderr().count("refresh\n")

    def wait_for_a_refresh_after(self, app, count, what):
        wait_for(f"a refresh after {what}", lambda: self.refreshes(app) > count)

    def test_restoring_uncovering_and_a_closing_greeting_each_paint_and_refresh(self):
        app = self.start_counting()
        app.click("Label4")
        app.wait_codes("16", "0x10", "0b00010000")
        ways = ["restored after minimising", "uncovered by another window", "the greeting closed"]
        # A compositing manager (mutter) puts back the picture it kept: nothing is exposed, so
        # nothing is painted, and what shows must still be right.
        composited = self.desktop.compositing()
        for way in ways:
            with self.subTest(way=way):
                before = self.refreshes(app)
                if way == ways[0]:
                    self.minimise(app)
                    # Nothing paints while it is minimised.
                    self.assertEqual(self.refreshes(app), before)
                    self.restore(app)
                elif way == ways[1]:
                    self.cover_and_uncover(app)
                else:
                    self.open_greeting_by_keyboard(app)
                    self.desktop.key("Escape")
                    wait_for("the box to go", lambda: self.message_box(app) is None)
                if not composited:
                    self.wait_for_a_refresh_after(app, before, way)
                wait_for("segment D lit", lambda: app.lit_segments() == "00010000")
                app.wait_codes("16", "0x10", "0b00010000")

    def test_the_window_managers_keyboard_resize_is_not_answered_step_by_step(self):
        """While the window manager resizes the window from the keyboard it gives it each new
        size again if the program undoes it: the two would resize against each other for as
        long as the resize lasts. The size is put back once the resize has ended."""
        app = self.start_counting()
        app.wait_codes("0", "0x00", "0b00000000")
        if "_NET_WM_ACTION_RESIZE" not in self.desktop.prop(app.window, "_NET_WM_ALLOWED_ACTIONS"):
            self.skipTest("the window manager offers no resize of the window")
        normal = self.desktop.geometry(app.window)[2:]
        self.desktop.start_keyboard_resize(app.window)
        # The window manager takes the keyboard for the resize; steps until it has.
        wait_for("the window manager's resize to grow the window", lambda: (
            self.desktop.key("Right"), self.desktop.geometry(app.window)[2] > normal[0])[1])
        grown = self.desktop.geometry(app.window)[2]
        self.desktop.key("Right")
        wait_for("the second step", lambda: self.desktop.geometry(app.window)[2] > grown)
        # The user rests in the middle of the resize: the program does nothing.
        refreshes, ticks = self.refreshes(app), _cpu_ticks(app.pid)
        resting = self.desktop.geometry(app.window)
        time.sleep(1)
        self.assertEqual(self.refreshes(app) - refreshes, 0, "refreshes while the user rests")
        self.assertLess(_cpu_ticks(app.pid) - ticks, 10, "CPU ticks while the user rests")
        self.assertEqual(self.desktop.geometry(app.window), resting)
        self.desktop.key("Return")
        wait_for("the window back at its size", lambda: self.desktop.geometry(app.window)[2:] == normal)
        app.wait_codes("0", "0x00", "0b00000000")

    def test_a_showing_a_restore_a_maximise_and_an_unmaximise_are_one_paint_each(self):
        app = self.start_counting()
        # Read through the boxes, the codes show that the program has handled all that came
        # before; clicks in the boxes paint nothing of the window.
        app.wait_codes("0", "0x00", "0b00000000")
        # kwin frames a new window at 1 x 1 first: a corner of it shows, and the rest some time
        # after, two exposures apart.
        self.assertIn(self.refreshes(app), TRAITS.first_showing_paints, "the first showing")
        # A compositing manager (mutter) shows the picture it kept of a restored window. openbox
        # maximises in two resizes (2 by 6 pixels larger first), the second now and then after
        # the program has handled the first: two changes, two paints.
        steps = {"restored after minimising": {0} if self.desktop.compositing() else {1},
                 "maximised": TRAITS.maximising_paints,
                 "unmaximised": {1}}
        for step, paints in steps.items():
            with self.subTest(step=step):
                before = self.refreshes(app)
                if step == "restored after minimising":
                    self.minimise(app)
                    self.restore(app)
                else:
                    change = "add" if step == "maximised" else "remove"
                    self.desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b",
                                      f"{change},maximized_vert,maximized_horz"])
                    self.wait_for_state(app, f"the window {step}", "_NET_WM_STATE_MAXIMIZED_VERT",
                                        present=step == "maximised")
                    # Back in its place before the boxes are clicked again.
                    wait_for(f"the window's {step} place",
                             (lambda: self.desktop.geometry(app.window)[2] == 1024)
                             if step == "maximised" else app.centred)
                app.wait_codes("0", "0x00", "0b00000000")
                self.assertIn(self.refreshes(app) - before, paints)

    def test_a_maximised_start_and_a_start_without_window_manager_are_one_paint(self):
        app = self.start_maximised(binary=self.counting_binary())
        # Copied by keyboard, the decimal box's text shows that all before has been handled.
        self.assertEqual(app.copy_focused(), "0")
        # kwin shows the window at its normal size first and maximises it after: two showings
        # (three when its corner shows first, as above).
        self.assertIn(self.refreshes(app), TRAITS.maximised_start_paints)
        if not TRAITS.the_suites_own:
            return  # once is enough for the bare server
        self.assertEqual(app.end_by_alt_f4(), 0)  # ended before its X server goes
        self.desktop.close()
        self.desktop = Desktop(*self.screen, window_manager=False)
        app = self.start_counting()
        self.assertEqual(app.copy_focused(), "0")
        self.assertEqual(self.refreshes(app), 1)

    def cover_and_uncover(self, app):
        x, y, width, height = self.desktop.geometry(app.window)
        cover = self.desktop.spawn(["xmessage", "-name", "lumorka-cover", "-geometry",
                                    f"{width}x{height}+{x}+{y}", "cover"])
        wait_for("the cover", lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--classname", "lumorka-cover"], check=False))
        cover.kill()
        cover.wait()

    def test_a_minimised_start_paints_first_when_restored(self):
        app = self.start_counting(extra_env={"LUMORKA_SHOW": "minimized"}, normal=False)
        self.wait_for_state(app, "the window to be minimised", "_NET_WM_STATE_HIDDEN")
        if "IsViewable" in self.desktop.run(["xwininfo", "-id", str(app.window)]):
            # Kept mapped while minimised, for the compositor's picture of it (mutter): exposed,
            # so painted.
            self.wait_for_a_refresh_after(app, 0, "the minimised window's exposure")
        elif TRAITS.maps_before_minimising:
            # The map paints it once.
            self.assertLessEqual(self.refreshes(app), 1)
        else:
            self.assertEqual(self.refreshes(app), 0)
        before = self.refreshes(app)
        self.restore(app)
        if not self.desktop.compositing():
            self.wait_for_a_refresh_after(app, before, "the first restore")
        app.wait_codes("0", "0x00", "0b00000000")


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


def _cpu_ticks(pid):
    """The processor time a process has taken, user and system, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


class Greeting(DesktopCase):
    def open_greeting(self, app, by):
        if by == "mouse":
            x, y, _, _ = self.desktop.geometry(app.window)
            self.desktop.click(x + 20, y + app.menu_height() // 2)
            popup = wait_for("the drop-down", lambda: self.drop_down(app))
            px, py, pw, ph = self.desktop.geometry(popup)
            self.desktop.click(px + pw // 2, py + ph // 4)
        elif by == "alt":
            self.desktop.key("alt")
            self.desktop.key("Down")
            self.desktop.key("Return")
        else:
            self.desktop.key("F10")
            self.desktop.key("Return")
        return wait_for("the greeting box", lambda: self.message_box(app))


    def test_greeting_title_text_and_every_way_to_dismiss_it(self):
        app = self.start()
        app.click("Panel1")
        app.wait_codes("128", "0x80", "0b10000000")
        ways = [("mouse", "click"), ("alt", "space"), ("f10", "Return"), ("mouse", "Escape"),
                ("alt", "closebox")]
        for opened_by, dismissed_by in ways:
            with self.subTest(opened_by=opened_by, dismissed_by=dismissed_by):
                box = self.open_greeting(app, opened_by)
                self.assertEqual(self.desktop.window_name(box), "lumorka")
                wait_for("the box to have the focus", lambda: self.desktop.active_window() == box)
                # Centred on the screen, its frame counted.
                self.wait_frame_centred(box)
                bx, by_, bw, bh = self.desktop.geometry(box)
                self.desktop.set_clipboard("--nothing copied--")
                self.desktop.key("ctrl+c")
                copied = wait_for("the box's text", lambda: (lambda t: t if t != "--nothing copied--" else None)(self.desktop.clipboard()))
                self.assertIn(GREETING, copied.replace("\r\n", "\n"))
                # The main window takes no input meanwhile.
                self.desktop.click(*app.at("Panel2"))
                if dismissed_by == "click":
                    self.desktop.click(bx + bw // 2, by_ + bh - 20 * SCALE)
                elif dismissed_by == "closebox":
                    self.desktop.run(["wmctrl", "-i", "-c", str(box)])
                else:
                    self.desktop.key(dismissed_by)
                wait_for("the box to go", lambda: self.message_box(app) is None)
                app.wait_codes("128", "0x80", "0b10000000")


    def open_and_measure(self, app):
        """The greeting's size and how many lines of text it shows, once it stands centred;
        then dismissed."""
        box = self.open_greeting_by_keyboard(app)
        self.wait_frame_centred(box)
        size = tuple(self.desktop.geometry(box)[2:])
        lines = text_lines(self.desktop.screenshot(box), self.desktop.geometry(box))
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)
        return size, lines

    def test_lines_break_at_word_boundaries_beyond_half_the_screens_width(self):
        app = self.start()
        size, lines = self.open_and_measure(app)
        self.assertEqual(lines, 3)
        self.assertLess(size[0], self.desktop.width)
        # On a screen 160 pixels wide, "Приятной работы" (about 88) is wider than half of it.
        small = Desktop(160, 400)
        self.addCleanup(small.close)
        narrow_app = Lumorka(small, BINARY)
        self.addCleanup(narrow_app.finish)
        self.desktop, wide = small, self.desktop
        try:
            narrow, narrow_lines = self.open_and_measure(narrow_app)
        finally:
            self.desktop = wide
        self.assertGreater(narrow_lines, 3)
        self.assertLessEqual(narrow[0], 160)

    def test_a_work_area_another_client_states_leaves_the_box_whole(self):
        """_NET_WORKAREA is anybody's to write; one of nothing hid the box, one of a pixel made
        it a pixel wide."""
        app = self.start()
        size, _ = self.open_and_measure(app)
        for area in ("0, 0, 0, 0", "0, 0, 1, 1"):
            with self.subTest(work_area=area):
                self.desktop.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set",
                                  "_NET_WORKAREA", area])
                self.assertEqual(self.open_and_measure(app)[0], size)

    def test_the_box_goes_back_to_its_size_when_another_client_resizes_it(self):
        app = self.start()
        box = self.open_greeting_by_keyboard(app)
        self.wait_frame_centred(box)
        size = tuple(self.desktop.geometry(box)[2:])
        self.desktop.xdotool("windowsize", box, 700, 400)
        # Whatever the window manager let the other client do, the box comes back.
        wait_for("the box's own size", lambda: tuple(self.desktop.geometry(box)[2:]) == size)
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)

    def test_a_box_minimised_where_the_window_manager_allows_it_comes_back_with_the_window(self):
        app = self.start()
        box = self.open_greeting_by_keyboard(app)
        wait_for("the box to have the focus", lambda: self.desktop.active_window() == box)
        if "_NET_WM_ACTION_MINIMIZE" not in self.desktop.prop(box, "_NET_WM_ALLOWED_ACTIONS"):
            self.skipTest("this window manager offers no minimising of the box")
        self.desktop.xdotool("windowminimize", box)
        wait_for("the box minimised",
                 lambda: "_NET_WM_STATE_HIDDEN" in self.desktop.prop(box, "_NET_WM_STATE"))
        # The main window brought back as a taskbar does: the box comes with it, modal.
        self.desktop.run(["wmctrl", "-i", "-a", str(app.window)])
        wait_for("the box back with the focus", lambda: self.desktop.active_window() == box and
                 "_NET_WM_STATE_HIDDEN" not in self.desktop.prop(box, "_NET_WM_STATE"))
        self.assertIn(box, self.desktop.visible_windows(app.pid))
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)
        app.click("Label1")
        app.wait_codes("128", "0x80", "0b10000000")

    def test_the_box_stays_where_the_user_drags_it(self):
        app = self.start()
        box = self.open_greeting_by_keyboard(app)
        self.wait_frame_centred(box)
        x, y, width, _ = self.desktop.geometry(box)
        _, _, top, _ = self.desktop.frame_extents(box)
        title = (x + width // 2, y - top // 2)
        self.desktop.drag(title, (title[0] - 100 * SCALE, title[1] - 80 * SCALE), steps=8)
        moved = (x - 100 * SCALE, y - 80 * SCALE, *self.desktop.geometry(box)[2:])
        wait_for("the box where the drag ended", lambda: self.desktop.geometry(box) == moved)
        # Once the box has copied its text it has handled everything the drag brought; it used
        # to go back to the centre then.
        self.desktop.set_clipboard("--nothing copied--")
        self.desktop.key("ctrl+c")
        wait_for("the greeting copied",
                 lambda: GREETING in self.desktop.clipboard().replace("\r\n", "\n"))
        self.assertEqual(self.desktop.geometry(box), moved)
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)

    def wait_frame_centred(self, window):
        def centred():
            return self.frame_corner(window) == self.centred_corner(window)

        try:
            wait_for("the box's frame centred", centred)
        except AssertionError as error:
            raise AssertionError(f"{error}: the box is at {self.desktop.geometry(window)}, its "
                                 f"frame {self.desktop.frame_extents(window)}") from None

    def frame_corner(self, window):
        x, y, _, _ = self.desktop.geometry(window)
        left, _, top, _ = self.desktop.frame_extents(window) or (0, 0, 0, 0)
        return x - left, y - top

    def centred_corner(self, window):
        """Where the frame's corner stands centred: X = (DW - W) / 2, in the screen's pixels."""
        _, _, width, height = self.desktop.geometry(window)
        left, right, top, bottom = self.desktop.frame_extents(window) or (0, 0, 0, 0)
        return (max(0, (self.desktop.width - width - left - right) // 2),
                max(0, (self.desktop.height - height - top - bottom) // 2))

    def test_the_box_is_a_fixed_dialog_wide_enough_for_its_title(self):
        # A copy titled "Lumorka", as the main window's caption: the box's title bar must show
        # the same text as wide as the main window's does, not cut short. kwin numbers a title
        # that repeats another window's ("Lumorka <2>"): there the copy is titled "Lumorkas".
        title = "Lumorkas" if TRAITS.numbers_repeated_titles else "Lumorka"
        app = self.start_copy(title.upper())
        box = self.open_greeting_by_keyboard(app)
        wait_for("the box to have the focus", lambda: self.desktop.active_window() == box)
        self.assertEqual(self.desktop.window_name(box), title)
        self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG", self.desktop.prop(box, "_NET_WM_WINDOW_TYPE"))
        # Neither resized nor maximised; minimising is not asked for (openbox offers it anyway).
        hints = self.desktop.prop(box, "_MOTIF_WM_HINTS")
        functions = int(hints.split("=")[1].split(",")[1], 16)
        self.assertEqual(functions & (0x02 | 0x08 | 0x10), 0)
        actions = self.desktop.prop(box, "_NET_WM_ALLOWED_ACTIONS")
        self.assertNotIn("MAXIMIZE", actions)
        self.assertNotIn("_NET_WM_ACTION_RESIZE", actions)
        screen = self.desktop.screenshot()
        self.assertGreater(self._title_width(screen, app.window), 20)
        if TRAITS.dialog_title_in_the_normal_face:
            self.assertAlmostEqual(self._title_width(screen, box),
                                   self._title_width(screen, app.window), delta=2)
        else:
            # Other window managers draw a dialog's title in a face of their own, a little
            # narrower or wider: a title cut short would lose a letter or two and gain an ellipsis.
            self.assertGreater(self._title_width(screen, box),
                               0.85 * self._title_width(screen, app.window))
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)

    def _title_width(self, screen, window):
        """How wide the text in a window's title bar is drawn: the widest run of columns with
        pixels that stand out from their row's background, letters no more than a few pixels
        apart (the icon and the buttons are narrower runs of their own)."""
        x, y, width, _ = self.desktop.geometry(window)
        left, right, top, _ = self.desktop.frame_extents(window)
        columns = set()
        for row in range(y - top + 3, y - 3):
            pixels = [screen.pixel(column, row) for column in range(x - left, x + width + right)]
            background = max(set(pixels), key=pixels.count)
            columns.update(index for index, pixel in enumerate(pixels)
                           if sum(abs(a - b) for a, b in zip(pixel, background)) > 120)
        widest, first, last = 0, None, None
        for column in sorted(columns):
            if last is None or column - last > 6:
                first = column
            last = column
            widest = max(widest, last - first + 1)
        return widest


class Closing(DesktopCase):
    def test_close_by_menu_mouse_exits_0(self):
        app = self.start()
        x, y, _, _ = self.desktop.geometry(app.window)
        self.desktop.click(x + 20, y + app.menu_height() // 2)
        popup = wait_for("the drop-down", lambda: self.drop_down(app))
        px, py, pw, ph = self.desktop.geometry(popup)
        self.desktop.click(px + pw // 2, py + ph * 3 // 4)
        self.assertEqual(app.wait_exit(), 0)

    def test_close_by_menu_keyboard_exits_0(self):
        app = self.start()
        self.desktop.key("alt", "Down", "Down", "Return")
        self.assertEqual(app.wait_exit(), 0)

    def test_close_box_exits_0(self):
        app = self.start()
        self.desktop.run(["wmctrl", "-i", "-c", str(app.window)])
        self.assertEqual(app.wait_exit(), 0)

    def test_alt_f4_exits_0(self):
        app = self.start()
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_two_copies_run_and_end_independently(self):
        first = self.start()
        second = self.start()
        self.assertNotEqual(first.window, second.window)
        self.desktop.xdotool("windowmove", second.window, 0, 0)
        wait_for("the second window moved", lambda: self.desktop.geometry(second.window)[0] < 50)
        second.click("Panel2")
        second.wait_codes("64", "0x40", "0b01000000")
        self.desktop.xdotool("windowactivate", first.window)
        first.wait_codes("0", "0x00", "0b00000000")
        self.desktop.run(["wmctrl", "-i", "-c", str(first.window)])
        self.assertEqual(first.wait_exit(), 0)
        self.assertIsNone(second.process.poll())
        self.desktop.xdotool("windowactivate", second.window)
        second.wait_codes("64", "0x40", "0b01000000")
        self.desktop.run(["wmctrl", "-i", "-c", str(second.window)])
        self.assertEqual(second.wait_exit(), 0)


class Robustness(DesktopCase):
    """How the program ends, or goes on, when the desktop around it does something unusual."""

    def test_the_sessions_signals_end_it_as_a_log_off_with_status_0(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                app = self.start()
                app.click("Label3")
                app.wait_codes("32", "0x20", "0b00100000")
                app.process.send_signal(number)
                self.assertEqual(app.wait_exit(), 0)

    def test_a_signal_closes_an_open_greeting_and_ends_the_program(self):
        app = self.start()
        box = self.open_greeting_by_keyboard(app)
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        self.assertNotIn(box, self.desktop.visible_windows(app.pid))

    def test_its_window_destroyed_by_another_program_ends_it_with_status_0(self):
        app = self.start()
        self.desktop.xdotool("windowclose", app.window)
        self.assertEqual(app.wait_exit(), 0)

    def test_a_box_or_drop_down_destroyed_by_another_client_is_closed_and_it_goes_on(self):
        for destroyed in ("greeting", "drop-down"):
            with self.subTest(destroyed=destroyed):
                app = self.start()
                if destroyed == "greeting":
                    window = self.open_greeting_by_keyboard(app)
                    gone = lambda: self.message_box(app) is None
                else:
                    self.open_drop_down(app)
                    window = wait_for("the drop-down", lambda: self.drop_down(app))
                    gone = lambda: self.drop_down(app) is None
                self.desktop.xdotool("windowclose", window)
                wait_for(f"the {destroyed} to go", gone)
                # The next click reaches its cell, the menu opens again, and the window closes.
                app.click("Label1")
                app.wait_codes("128", "0x80", "0b10000000")
                self.open_drop_down(app)
                wait_for("the drop-down again", lambda: self.drop_down(app))
                self.desktop.key("Escape")
                wait_for("the drop-down to close", lambda: self.drop_down(app) is None)
                self.assertEqual(app.end_by_alt_f4(), 0)

    def open_drop_down(self, app):
        x, y, _, _ = self.desktop.geometry(app.window)
        self.desktop.click(x + 20 * SCALE, y + app.menu_height() // 2)

    def test_a_hang_up_it_was_started_to_ignore_stays_ignored(self):
        """Started under nohup, a terminal's hang-up does not end it; SIGTERM still does."""
        app = self.start(prefix=("nohup",))
        app.process.send_signal(signal.SIGHUP)
        # A click served after the signal: by then the signal has been taken and ignored.
        app.click("Label2")
        app.wait_codes("64", "0x40", "0b01000000")
        self.assertIsNone(app.process.poll())
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)

    def test_the_sessions_end_before_the_loop_runs_ends_it_with_status_0(self):
        """A start held before its event loop (here the toolkit cannot make its threads under a
        low address-space limit, and waits for ever) still ends at once on SIGTERM."""
        if SANITIZED:
            self.skipTest("the sanitizers' shadow memory does not fit a low address-space limit")
        process = self.desktop.spawn(["sh", "-c", 'ulimit -v 100000 && exec "$0"', BINARY])
        # Held: still running, with no window, a good while after a start takes.
        held = wait_for("a held start", lambda: process.poll() is None and not any(
            self.desktop.window_name(w) == "Lumorka"
            for w in self.desktop.visible_windows(process.pid)) and self._ran_for(process, 2.0),
            10)
        self.assertTrue(held)
        process.send_signal(signal.SIGTERM)
        wait_for("the program to end", lambda: process.poll() is not None, 10)
        self.assertEqual(process.returncode, 0)

    def ended_in_one_line(self, process):
        """The status of a program that must end by itself, having said one line of its own."""
        try:
            _, said = process.communicate(timeout=20 * SLOW)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            self.fail("the program did not end")
        lines = said.decode(errors="replace").splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith("lumorka: "), lines)
        return process.returncode, lines[0]

    def test_too_few_file_descriptors_are_said_in_one_line_with_status_1(self):
        """A hard limit on open files below what the toolkit needs (with a session bus, as on
        every desktop) is refused at once; a soft one is raised and the program runs."""
        self.desktop.start_session_bus(accessibility=False)
        for limit in (9, 10, 11, 16):
            with self.subTest(limit=limit):
                process = subprocess.Popen(["sh", "-c", f'ulimit -n {limit} && exec "$0"', BINARY],
                                           env=self.desktop.env, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                status, line = self.ended_in_one_line(process)
                self.assertEqual(status, 1)
                self.assertIn("cannot start", line)
        app = self.start(prefix=("sh", "-c", 'ulimit -S -n 9 && exec "$0"'))
        app.click("Label2")
        app.wait_codes("64", "0x40", "0b01000000")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_connection_cut_while_it_starts_is_said_in_one_line_with_status_1(self):
        """Cut before, during and after the toolkit's own set-up of the connection (in it, the
        toolkit faults, seen 10 to 13 KB in): always one line and status 1."""
        if SANITIZED:
            self.skipTest("the sanitizers report a fault in the toolkit themselves")
        for after in (2_000, 10_000, 11_500, 13_000, 20_000):
            with self.subTest(after=after), CuttingDisplay(self.desktop, after) as display:
                process = subprocess.Popen([BINARY], env=dict(self.desktop.env, DISPLAY=display.name),
                                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE)
                status, _ = self.ended_in_one_line(process)
                self.assertEqual(status, 1)

    def test_what_other_clients_state_of_its_place_and_frame_leaves_it_on_the_screen(self):
        """A ConfigureNotify that any client may send the window, with a false place and size,
        and a frame of 5000 pixels a side told for the window and for the greeting."""
        app = self.start()
        place = self.desktop.geometry(app.window)
        for x, y, width, height in ((3000, 3000, 100, 100), (-5000, -5000, 65535, 65535)):
            with self.subTest(stated=(x, y, width, height)):
                self.desktop.send_configure_notify(app.window, x, y, width, height)
                app.click("Label1")
                app.wait_codes("128", "0x80", "0b10000000")
                app.click("Label1")
                app.wait_codes("0", "0x00", "0b00000000")
                self.assertEqual(self.desktop.geometry(app.window), place)
        bare = Desktop(*self.screen, window_manager=False)
        self.addCleanup(bare.close)
        with LyingFrameTeller(bare, 5000) as teller:
            lied_to = Lumorka(bare, BINARY, judge_place=False)
            self.addCleanup(lied_to.finish)
            lied_to.click("Label8")
            lied_to.wait_codes("1", "0x01", "0b00000001")
            x, y, width, height = bare.geometry(lied_to.window)
            self.assertEqual((x, y), ((bare.width - width) // 2, (bare.height - height) // 2))
            bare.key("alt", "Down", "Return")
            box = wait_for("the greeting", lambda: next(
                (w for w in bare.visible_windows(lied_to.pid) if w != lied_to.window), None))
            wait_for("the greeting to be told its frame", lambda: teller.answered >= 2)
            bx, by, bwidth, bheight = bare.geometry(box)
            self.assertTrue(0 <= bx and bx + bwidth <= bare.width and 0 <= by and
                            by + bheight <= bare.height, (bx, by, bwidth, bheight))

    def test_a_window_manager_that_takes_over_is_told_what_the_window_allows(self):
        """Started under xfwm4, which takes "no resize" without taking maximising away; then
        openbox takes over, which would."""
        desktop = Desktop(*self.screen, window_manager="xfwm4")
        self.addCleanup(desktop.close)
        app = Lumorka(desktop, BINARY)
        self.addCleanup(app.finish)
        desktop.replace_window_manager("openbox")
        # xfwm4 offered maximising but no resize; openbox offers both, or neither.
        wait_for("openbox to offer maximising", lambda: all(
            f"_NET_WM_ACTION_{action}" in desktop.prop(app.window, "_NET_WM_ALLOWED_ACTIONS")
            for action in ("RESIZE", "MAXIMIZE_VERT")))
        desktop.run(["wmctrl", "-i", "-r", str(app.window), "-b", "add,maximized_vert,maximized_horz"])
        wait_for("the window to be maximised", lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in
                 desktop.prop(app.window, "_NET_WM_STATE"))

    @staticmethod
    def _ran_for(process, seconds):
        with open(f"/proc/{process.pid}/stat") as stat:
            started = int(stat.read().rsplit(")", 1)[1].split()[19])
        with open("/proc/uptime") as uptime:
            now = float(uptime.read().split()[0])
        return now - started / os.sysconf("SC_CLK_TCK") >= seconds

    def test_a_paint_handler_that_fails_is_reported_once_and_the_program_goes_on(self):
        program = os.environ.get("LUMORKA_FAILING_PAINT")
        if not program:
            self.skipTest("the failing-paint build is not given (LUMORKA_FAILING_PAINT)")
        title = os.path.basename(program)
        app = self.start(binary=program, normal=False)
        box = wait_for("the failure report", lambda: self._report(app, title))
        self.desktop.xdotool("windowactivate", box)
        self.desktop.set_clipboard(SENTINEL_TEXT)
        self.desktop.key("ctrl+c")
        copied = wait_for("the report's text", lambda: (lambda t: t if t != SENTINEL_TEXT else None)(
            self.desktop.clipboard()))
        self.assertIn("the refresh failed", copied)
        self.desktop.key("Return")
        wait_for("the report to go", lambda: self._report(app, title) is None)
        # What the refresh did before it failed stays; every later paint fails the same way and
        # is not reported again, so the window can still be used and closed.
        app.click("Panel1")
        app.wait_codes("128", "0x80", "0b10000000")
        self.assertIsNone(self._report(app, title))
        self.desktop.run(["wmctrl", "-i", "-c", str(app.window)])
        self.assertEqual(app.wait_exit(), 0)

    def _report(self, app, title):
        for window in self.desktop.visible_windows(app.pid):
            if window != app.window and self.desktop.window_name(window) == title:
                return window
        return None

    def run_unstartable(self, env, desktop=None):
        """Starts the program where it cannot make a usable window; returns its status and what
        it said, and whether it ever showed a window."""
        desktop = desktop or self.desktop
        process = desktop.spawn([BINARY], env=dict(desktop.env, **env))
        wait_for("the program to give up", lambda: process.poll() is not None, 20 * SLOW)
        said = process.stderr.read().decode(errors="replace")
        return process.returncode, said, desktop.visible_windows(process.pid, only_visible=False)

    def test_a_nonsense_scale_factor_ends_it_with_one_line_and_status_1(self):
        cases = [("QT_SCALE_FACTOR", factor) for factor in ("0", "1000", "-2", "nan", "0.0001",
                                                             "0.4")]
        cases.append(("QT_SCREEN_SCALE_FACTORS", "0.0001"))
        for variable, factor in cases:
            with self.subTest(**{variable: factor}):
                status, said, windows = self.run_unstartable({variable: factor})
                self.assertEqual(status, 1, said)
                lines = [line for line in said.splitlines() if line.startswith("lumorka:")]
                self.assertEqual(len(lines), 1, said)
                self.assertIn("cannot start", lines[0])
                self.assertIn("scale factor", lines[0])
                self.assertEqual(windows, [])

    def test_an_8_bit_screen_is_refused_with_one_line_and_status_1(self):
        for visual_class, name in ((None, "PseudoColor"), (4, "TrueColor")):
            with self.subTest(visual=name):
                screen = Desktop(640, 480, depth=8, visual_class=visual_class,
                                 window_manager=False)
                try:
                    status, said, windows = self.run_unstartable({}, screen)
                finally:
                    screen.close()
                self.assertEqual(status, 1, said)
                self.assertIn("lumorka: cannot start: the screen has 8 bits per pixel; at least 16 "
                              "are needed", said)
                self.assertEqual(len(said.strip().splitlines()), 1, said)
                self.assertEqual(windows, [])


class Environments(DesktopCase):
    """The program as users start it in environments other than the suite's usual one: other
    locales, input methods, closed or broken standard streams, input sent in batches, a forced
    disconnect. Each case states the environment and checks what matters in it."""

    def settled_picture(self, window):
        """The window's own picture once two looks in a row agree."""
        last = [None]

        def same_twice():
            picture = self.desktop.picture(window)
            agreed, last[0] = picture == last[0], picture
            return agreed
        wait_for("the picture to settle", same_twice)
        return last[0]

    def pictures_in(self, language):
        """The main window and the greeting as drawn under `language`, the pointer out of the way
        and the focus where the start puts it."""
        app = self.start(binary=self.counting_binary(), extra_env={
            "LANG": language, "LC_ALL": language, "LANGUAGE": ""})
        self.desktop.xdotool("mousemove", 0, 0)
        wait_for("the first refresh", lambda: "refresh" in app.stderr())
        window = self.settled_picture(app.window)
        box = self.open_greeting_by_keyboard(app)
        greeting = self.settled_picture(box)
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)
        self.assertEqual(app.end_by_alt_f4(), 0)
        return window, greeting

    def test_right_to_left_locales_draw_the_window_and_greeting_as_any_other(self):
        expected = self.pictures_in("C.UTF-8")
        for language in ("he_IL.UTF-8", "ar_EG.UTF-8"):
            with self.subTest(language=language):
                window, greeting = self.pictures_in(language)
                self.assertTrue(window == expected[0], "the main window is drawn otherwise")
                self.assertTrue(greeting == expected[1], "the greeting is drawn otherwise")

    def test_compose_and_dead_keys_leave_the_read_only_boxes_as_they_are(self):
        app = self.start(extra_env={"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"})
        # Each way with a layout that has its keys, as its users have: xdotool would otherwise
        # map a missing key for a moment, racing the program's reading of the keyboard map.
        typed = {("-option", "compose:rwin"): [("Multi_key", "apostrophe", "e"),
                                               ("Multi_key", "quotedbl", "a"),
                                               ("Multi_key", "o", "c")],
                 ("-variant", "intl"): [("dead_acute", "e"), ("dead_diaeresis", "a")]}
        for layout, sequences in typed.items():
            way = "compose" if "compose:rwin" in layout else "dead keys"
            self.desktop.run(["setxkbmap", "-display", self.desktop.display, "us", *layout])
            wait_for("the layout", lambda: sequences[0][0] in self.desktop.run(
                ["xmodmap", "-display", self.desktop.display, "-pke"]))
            for box, text in (("Edit1", "0"), ("Edit2", "0x00"), ("Edit3", "0b00000000")):
                with self.subTest(way=way, box=box):
                    app.click(box)
                    for keys in sequences:
                        self.desktop.xdotool("key", *keys)
                    # Selecting and copying still work, and give the text unchanged.
                    self.assertEqual(app.copy_focused(), text)

    def test_an_input_method_leaves_the_read_only_boxes_as_they_are(self):
        # ibus on the session bus with its engine for the US international layout, whose dead
        # keys it composes itself: a dead acute and a letter make the letter with the accent.
        self.desktop.run(["setxkbmap", "-display", self.desktop.display, "us", "-variant", "intl"])
        self.desktop.start_session_bus(accessibility=False)
        self.desktop.spawn(["ibus-daemon", "--panel=disable", "--config=disable", "--cache=none"])
        engine = "xkb:us:intl:eng"
        wait_for("ibus to take its engine", lambda: self.desktop.run(
            ["ibus", "engine", engine], check=False) == "" and engine in self.desktop.run(
            ["ibus", "engine"], check=False), 20)
        app = self.start(extra_env={"QT_IM_MODULE": "ibus", "LANG": "en_US.UTF-8"})
        for box, text in (("Edit1", "0"), ("Edit2", "0x00"), ("Edit3", "0b00000000")):
            with self.subTest(box=box):
                app.click(box)
                self.desktop.xdotool("key", "dead_acute", "e", "dead_acute", "a")
                self.assertEqual(app.copy_focused(), text)

    def test_closed_standard_streams_or_a_closed_pipe_and_no_runtime_folder(self):
        closed = ("sh", "-c", 'exec "$0" <&- >&- 2>&-')
        into_closed_pipe = (sys.executable, "-c",
                            "import os, sys; r, w = os.pipe(); os.close(r); os.dup2(w, 1); "
                            "os.dup2(w, 2); os.execv(sys.argv[1], sys.argv[1:])")
        for name, wrapper in (("all three closed", closed), ("into a closed pipe", into_closed_pipe)):
            with self.subTest(streams=name):
                app = self.start(prefix=("env", "-u", "XDG_RUNTIME_DIR", *wrapper))
                app.click("Label8")
                app.wait_codes("1", "0x01", "0b00000001")
                self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_batch_of_clicks_counts_every_click_and_is_served_by_one_paint(self):
        app = self.start(binary=self.counting_binary())
        wait_for("the first refresh", lambda: "refresh" in app.stderr())
        before = app.stderr().count("refresh\n")
        # Held while the clicks are sent, the program finds them all waiting at once, as over a
        # slow remote link: its toolkit folds the motions, and the presses follow closely.
        batch = []
        for cell in ("Label3", "Label5", "Label7"):
            batch += [("move", *app.at(cell)), ("press", 1), ("release", 1)]
        os.kill(app.pid, signal.SIGSTOP)
        try:
            self.desktop.send_pointer(batch)
        finally:
            os.kill(app.pid, signal.SIGCONT)
        wait_for("segments C, E and G lit", lambda: app.lit_segments() == "00101010")
        self.assertEqual(app.stderr().count("refresh\n") - before, 1)
        app.wait_codes("42", "0x2A", "0b00101010")

    def test_a_clipboard_manager_running_or_stopped_keeps_no_ended_copy_alive(self):
        """At its end the program hands what it copied to the clipboard manager (xfce4-clipman
        here, which keeps copies of its own and never answers); the toolkit alone waited five
        seconds for the answer, the window gone, running manager or stopped."""
        if not shutil.which("xfce4-clipman"):
            self.skipTest("xfce4-clipman is not installed")
        self.desktop.start_session_bus(accessibility=False)
        manager = self.desktop.spawn(["xfce4-clipman"], stderr=subprocess.DEVNULL)
        wait_for("the clipboard manager", lambda: selection_owned(self.desktop.display,
                                                                 b"CLIPBOARD_MANAGER"), 30)
        for state in ("running", "stopped"):
            with self.subTest(manager=state):
                app = self.start()
                app.click("Label1")
                self.assertEqual(app.read_box("Edit2"), "0x80")  # copied: the program holds it
                if state == "stopped":
                    os.killpg(manager.pid, signal.SIGSTOP)
                    self.addCleanup(os.killpg, manager.pid, signal.SIGCONT)
                wait_for("the input focus in the main window", app.has_input_focus)
                self.desktop.key("alt+F4")
                wait_for("the window to go", lambda: app.window not in
                         self.desktop.visible_windows(app.pid, only_visible=False), 10)
                self.assertEqual(app.wait_exit(timeout=2), 0)
                if state == "running":
                    self.assertEqual(self.desktop.clipboard(), "0x80")

    def test_a_forced_disconnect_is_said_in_one_line_with_status_1(self):
        app = self.start()
        self.desktop.run(["xkill", "-id", str(app.window)])
        self.assertEqual(app.wait_exit(), 1)
        self.assertEqual(app.stderr(),
                         f'lumorka: lost the connection to the X display "{self.desktop.display}"\n')

    def test_the_size_hints_never_carry_a_resize_step(self):
        """Every write of WM_NORMAL_HINTS as it crossed the wire, at twice the density, where the
        toolkit would put in a step of its scaled pixel: even a moment's is seen by the window
        manager."""
        trace = os.path.join(self.desktop.home, "trace")
        number = int(self.desktop.display[1:])
        fake = f":{number + 500}"
        self.desktop.spawn(["xtrace", "-n", "-D", fake, "-d", self.desktop.display, "-o", trace,
                            "--", BINARY], env=dict(self.desktop.env, QT_SCALE_FACTOR="2"))
        window = wait_for("the main window", lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Lumorka$"], check=False).split())[0]
        wait_for("the window to be framed", lambda: self.desktop.frame_extents(window))
        with open(trace, encoding="utf-8", errors="replace") as lines:
            written = re.findall(r'property=0x28\("WM_NORMAL_HINTS"\).*? data=(0x[0-9a-f]+)',
                                 lines.read())
        self.assertTrue(written, "no size hints were written")
        resize_step, base_size = 1 << 6, 1 << 8
        for flags in written:
            self.assertEqual(int(flags, 16) & (resize_step | base_size), 0, written)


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


class ScreenReader(AccessibleDesktopCase):
    """What a screen reader finds, with the screen-reader flag set as a screen reader sets it."""

    def test_the_window_cells_segments_boxes_and_captions(self):
        app = self.start_with_screen_reader()
        named, nodes = self.tree(app)
        self.assertEqual(nodes[1]["role"], "frame")
        self.assertEqual(nodes[1]["name"], "Lumorka")
        for cell in range(1, 9):
            bit, letter = 8 - cell, SEGMENT_NAMES[cell - 1]
            with self.subTest(cell=cell):
                node = named[f"бит {bit}, сегмент {letter}"]
                self.assertEqual(node["role"], "check box")
                self.assertNotIn("checked", node["states"])
                self.assertIn("Toggle", node["actions"])
                segment = named[f"сегмент {letter}, бит {bit}"]
                self.assertEqual(segment["role"], "check box")
                self.assertNotIn("checked", segment["states"])
        for box, text, caption in (("десятичный код", "0", "DEC"),
                                   ("шестнадцатеричный код", "0x00", "HEX"),
                                   ("двоичный код", "0b00000000", "BIN:")):
            with self.subTest(box=box):
                node = named[box]
                self.assertEqual(node["role"], "text")
                self.assertEqual(node["text"], text)
                # One run over the whole text: a reader that splits the line into runs reads
                # it whole.
                self.assertEqual(node["runs"], [[0, len(text)]])
                self.assertIn("read-only", node["states"])
                self.assertNotIn("editable", node["states"])
                self.assertNotIn("org.a11y.atspi.EditableText", node["interfaces"])
                self.assertIn({"type": "labelled-by", "targets": [caption]}, node["relations"])
                self.assertEqual(named[caption]["role"], "label")
                self.assertIn({"type": "label-for", "targets": [box]}, named[caption]["relations"])
        self.assertEqual(named["Сброс"]["role"], "push button")
        for item in ("Файл", "Помощ", "Закрыть"):
            self.assertEqual(named[item]["role"], "menu item")

    def test_cells_segments_and_the_button_work_through_their_actions(self):
        app = self.start_with_screen_reader()
        self.act(app, "бит 7, сегмент A")
        named = self.wait_tree(app, "cell 1 and segment A on", lambda t: (
            "checked" in t["бит 7, сегмент A"]["states"]
            and "checked" in t["сегмент A, бит 7"]["states"]))
        self.assertEqual(named["десятичный код"]["text"], "128")
        self.act(app, "сегмент C, бит 5", "Toggle")
        named = self.wait_tree(app, "the decimal code 160",
                               lambda t: t["десятичный код"]["text"] == "160")
        self.assertIn("checked", named["бит 5, сегмент C"]["states"])
        app.wait_codes("160", "0xA0", "0b10100000")  # and on the screen
        self.act(app, "Сброс")
        named = self.wait_tree(app, "everything clear",
                               lambda t: t["десятичный код"]["text"] == "0")
        for letter in SEGMENT_NAMES:
            self.assertNotIn("checked", [s for n, node in named.items() if f"сегмент {letter}" in n
                                         for s in node["states"]])

    def test_a_listener_hears_the_changes(self):
        app = self.start_with_screen_reader()
        result = self.desktop.atspi(app.pid, [
            {"op": "listen"}, {"op": "wait", "seconds": 0.5},
            {"op": "action", "name": "бит 0, сегмент H (точка)", "action": "Press"},
            {"op": "wait", "seconds": 2}])
        events = result["events"]
        kinds = {(e["type"], e["name"]) for e in events}
        self.assertIn(("object:state-changed:checked", "бит 0, сегмент H (точка)"), kinds, events)
        self.assertIn(("object:state-changed:checked", "сегмент H (точка), бит 0"), kinds, events)
        # The state carries the bit; the names stay as a reader first read them.
        self.assertFalse(any(t == "object:property-change:accessible-name" for t, _ in kinds),
                         events)
        self.assertTrue(any(t.startswith("object:text-changed") and n == "десятичный код"
                            for t, n in kinds), events)

    def test_nothing_writes_a_code_box(self):
        app = self.start_with_screen_reader()
        for box in ("десятичный код", "шестнадцатеричный код", "двоичный код"):
            with self.subTest(box=box):
                result = self.desktop.atspi(app.pid, [
                    {"op": "set_text", "name": box, "text": "9zzz"}])["results"][0]
                self.assertFalse(result["editable_text"])
                self.assertFalse(result["written"])
        app.wait_codes("0", "0x00", "0b00000000")

    def test_the_menu_commands_through_their_actions(self):
        app = self.start_with_screen_reader()
        self.act(app, "Помощ")
        named = self.wait_tree(app, "the greeting", lambda t: "OK" in t)
        alert = [node for node in self.tree(app)[1] if node["role"] == "alert"]
        self.assertEqual(len(alert), 1, [n["role"] for n in self.tree(app)[1]])
        self.assertTrue(any(GREETING.split("\n")[0] in (n.get("text") or n["name"])
                            for n in self.tree(app)[1]))
        self.act(app, "OK")
        self.wait_tree(app, "the greeting to go", lambda t: "OK" not in t)
        self.act(app, "Закрыть")
        self.assertEqual(app.wait_exit(), 0)

    def test_a_screen_reader_started_after_the_program_finds_it(self):
        app = self.start()
        wait_for("the window to be up", lambda: app.codes() == ("0", "0x00", "0b00000000"))
        self.desktop.set_screen_reader(True)
        found = self.desktop.atspi(app.pid, [{"op": "find", "seconds": 10}])
        self.assertTrue(found["results"][0]["found"])
        named, _ = self.tree(app)
        self.assertIn("десятичный код", named)


class Orca(AccessibleDesktopCase):
    """What the Orca screen reader says of the program, heard in what it gives
    speech-dispatcher to speak: the client blind users run, used with the keyboard alone."""

    def sentence(self, text):
        return rf"^{re.escape(text)}\.$"

    def tab(self, key, *said):
        self.speech.mark()
        self.desktop.key(key)
        self.speech.wait(f"{key} to {said[0]}", *map(self.sentence, said))

    def start_with_orca(self):
        self.speech = self.desktop.start_orca()
        app = self.start()
        self.speech.wait("the start", *map(self.sentence, ("Lumorka frame", "DEC read only text")))
        return app

    def test_the_start_and_each_tab_are_read_with_whole_values(self):
        app = self.start_with_orca()
        # The focused decimal box, with its value.
        self.speech.wait("the decimal value", *map(self.sentence, ("DEC read only text", "0")))
        self.tab("Tab", "Сброс push button")
        self.tab("Tab", "HEX read only text", "0x00 selected")
        self.tab("Tab", "BIN: read only text", "0b00000000 selected")
        self.tab("Tab", "DEC read only text", "0 selected")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_toggled_cell_is_heard_in_the_boxes_and_by_its_state(self):
        app = self.start_with_orca()
        app.click("Label1")
        # Flat review reads the cells line by line from the focused one: by their names, which
        # stay as they were, and their state, which tells the bits.
        key, line = "KP_8", ""
        for _ in range(8):
            self.speech.mark()
            self.desktop.key(key)
            # The line read, after the echo of the key ("8", "num lock on").
            line = self.speech.wait(f"a line of flat review after {key}",
                                    r"^(?!num lock on$).{4,}")[0]
            if "бит 7, сегмент A" in line:
                break
            key = "KP_9"
        self.assertIn("7 сегментник checked бит 7, сегмент A not checked бит 6, сегмент B", line)
        # The new value in the boxes.
        self.tab("shift+Tab", "BIN: read only text", "0b10000000 selected")
        self.tab("Tab", "DEC read only text", "128 selected")

    def test_the_greeting_is_read_and_dismissed(self):
        app = self.start_with_orca()
        title = os.path.basename(BINARY).split(".")[0]
        # F10 opens the menu on its first command; Return once Orca has read it.
        self.speech.mark()
        self.desktop.key("F10")
        self.speech.wait("the drop-down", r"Помощ")
        self.speech.mark()
        self.desktop.key("Return")
        self.speech.wait("the greeting", rf"^alert {re.escape(title[:1] + title[1:].lower())}\.$",
                         self.sentence(" ".join(GREETING.split("\n"))),
                         self.sentence("OK push button"))
        self.speech.mark()
        self.desktop.key("Escape")
        # Back in the window, in the box that had the focus (whose text may stay selected).
        self.speech.wait("the window again", self.sentence("Lumorka frame"),
                         self.sentence("DEC read only text"), r"^0( selected)?\.$")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_orca_started_after_the_program_reads_it(self):
        self.start()
        self.speech = self.desktop.start_orca()
        self.tab("Tab", "Сброс push button")
        self.tab("shift+Tab", "DEC read only text", "0 selected")


class Language(AccessibleDesktopCase):
    """Qt's own texts (a text box's context menu) in the user's language; the program's own fixed
    texts stay as they are. The menu's items are read over AT-SPI."""

    def context_menu_items(self, language):
        """The items of a code box's context menu, read from the event that shows it (a pop-up
        menu is no child of the application on the AT-SPI desktop)."""
        app = self.start_with_screen_reader(extra_env={"LANG": language, "LC_ALL": language,
                                                       "LANGUAGE": ""})
        result = self.desktop.atspi(app.pid, [{"op": "listen"}, {"op": "wait", "seconds": 3}],
                                    while_listening=lambda: app.click("Edit1", button=3))
        self.desktop.key("Escape")
        shown = [e for e in result["events"] if e["role"] == "popup menu" and e.get("items")]
        self.assertTrue(shown, result["events"])
        # The program's own texts stay as they are.
        self.assertEqual(self.tree(app)[0]["Сброс"]["role"], "push button")
        return shown[0]["items"]

    def test_the_context_menu_of_a_box_follows_the_users_language(self):
        russian = self.context_menu_items("ru_RU.UTF-8")
        self.assertTrue(any("Копировать" in item for item in russian), russian)
        self.assertTrue(any("Выделить всё" in item for item in russian), russian)
        self.desktop.close()
        self.desktop = Desktop(*self.screen)
        self.desktop.start_session_bus(accessibility=True)
        english = self.context_menu_items("C.UTF-8")
        self.assertTrue(any("Copy" in item for item in english), english)

    def test_texts_in_chinese_japanese_and_korean_are_drawn_with_a_face_that_has_them(self):
        """The faces the window draws have no Chinese, Japanese or Korean letters: the context
        menu's texts in those languages are drawn with a face that has them (the suite installs
        WenQuanYi Micro Hei), not as empty boxes, and the window is drawn as in any locale."""
        cjk_face = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
        if not os.path.exists(cjk_face):
            self.skipTest("no Chinese, Japanese and Korean face is installed")
        reference = self.start(extra_env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        reference.wait_codes("0", "0x00", "0b00000000")
        window = self.desktop.picture(reference.window)
        self.assertEqual(reference.end_by_alt_f4(), 0)
        for language in ("zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8"):
            with self.subTest(language=language):
                app = self.start(extra_env={"LANG": language, "LC_ALL": language, "LANGUAGE": ""})
                app.wait_codes("0", "0x00", "0b00000000")
                self.assertEqual(self.desktop.picture(app.window), window)
                app.click("Edit1", button=3)
                wait_for("the context menu", lambda: self.drop_down(app))
                # Drawn, the menu's letters come from the face that has them.
                wait_for("the face with the letters in use", lambda: cjk_face in open(
                    f"/proc/{app.pid}/maps").read())
                self.desktop.key("Escape")
                wait_for("the menu to close", lambda: self.drop_down(app) is None)
                self.assertEqual(app.end_by_alt_f4(), 0)


class SessionManager(DesktopCase):
    """Inside an XFCE session: the session manager's checkpoints, its log-outs, and a log-out
    that another client cancels."""

    def setUp(self):
        self.desktop = Desktop(*self.screen, window_manager=False)
        self.addCleanup(self._close_desktop)
        self.sessions = self.desktop.start_session_manager()

    def saved_sessions(self):
        """The text of every session the manager has saved, or None while it has saved none."""
        if not os.path.isdir(self.sessions):
            return None
        texts = []
        for name in os.listdir(self.sessions):
            if name.startswith("xfce4-session-"):
                with open(os.path.join(self.sessions, name), errors="replace") as saved:
                    texts.append(saved.read())
        return "\n".join(texts) if any("xfwm4" in text for text in texts) else None

    def assert_not_saved(self, saved):
        programs = re.findall(r"^Client\d+_Program=(.*)$", saved, re.MULTILINE)
        self.assertIn("xfwm4", programs)
        self.assertNotIn(os.path.basename(BINARY), [os.path.basename(p) for p in programs])

    def log_out(self):
        shutil.rmtree(self.sessions, ignore_errors=True)
        self.desktop.run(["xfce4-session-logout", "--logout"])

    def test_a_checkpoint_leaves_it_running_and_a_log_out_ends_it_leaving_no_restart_entry(self):
        app = self.start()
        app.click("Label3")
        app.wait_codes("32", "0x20", "0b00100000")
        self.desktop.run(["dbus-send", "--session", "--print-reply",
                          "--dest=org.xfce.SessionManager", "/org/xfce/SessionManager",
                          "org.xfce.Session.Manager.Checkpoint", "string:"])
        saved = wait_for("the checkpoint's saved session", self.saved_sessions)
        app.click("Label1")
        app.wait_codes("160", "0xA0", "0b10100000")
        self.assertIsNone(app.process.poll())
        self.assert_not_saved(saved)
        self.log_out()
        self.assertEqual(app.wait_exit(), 0)
        self.assert_not_saved(wait_for("the log-out's saved session", self.saved_sessions))

    def test_a_log_out_that_another_client_cancels_leaves_it_running(self):
        client = os.environ.get("LUMORKA_CANCELLING_SESSION_CLIENT")
        if not client:
            self.skipTest("the cancelling session client is not given")
        said = tempfile.TemporaryFile(dir=self.desktop.home)
        self.addCleanup(said.close)
        canceller = subprocess.Popen([client], env=self.desktop.env, stdout=said,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        self.desktop.processes.append(canceller)

        def lines():
            said.seek(0)
            return said.read().decode().split()

        wait_for("the other client to join the session", lambda: "registered" in lines())
        app = self.start()
        self.desktop.run(["xfce4-session-logout", "--logout"])
        wait_for("the other client to cancel the log-out", lambda: "cancelled" in lines(), 30)
        # Still running, and taking input again once the session goes on.
        app.click("Label8")
        app.wait_codes("1", "0x01", "0b00000001")
        self.assertIsNone(app.process.poll())
        self.assertTrue(self.desktop.session_manager_running())
        self.assertEqual(app.end_by_alt_f4(), 0)


class ApplicationTitle(DesktopCase):
    def test_renamed_copies_take_their_titles_from_the_file_name(self):
        for name, title in (("ABC.EXE", "Abc"), ("ab.cd.exe", "ab"), ("MYTOOL", "Mytool"),
                            ("9Lives", "9lives")):
            with self.subTest(name=name):
                app = self.start_copy(name)
                wm_class = self.desktop.prop(app.window, "WM_CLASS")
                self.assertTrue(wm_class.rstrip().endswith(f'"{title}"'), wm_class)
                self.assertEqual(self.desktop.window_name(app.window), "Lumorka")
                # The name window lists and a minimised window show is the title, the caption
                # stays "Lumorka"; openbox takes it for its own lists as the visible icon name.
                for prop in ("WM_ICON_NAME", "_NET_WM_ICON_NAME") + (
                        ("_NET_WM_VISIBLE_ICON_NAME",) if TRAITS.states_the_visible_icon_name else ()):
                    self.assertIn(f'= "{title}"', self.desktop.prop(app.window, prop), prop)
                self.assertIn('= "Lumorka"', self.desktop.prop(app.window, "_NET_WM_NAME"))
                box = self.open_greeting_by_keyboard(app)
                self.assertEqual(self.desktop.window_name(box), title)
                self.desktop.key("Escape")
                self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_cyrillic_title_is_the_icon_name_in_both_properties(self):
        app = self.start_copy("ПРОГРАММА")
        utf8 = dict(self.desktop.env, LC_ALL="C.UTF-8")
        said = subprocess.run(["xprop", "-id", str(app.window), "WM_ICON_NAME", "_NET_WM_ICON_NAME"],
                              env=utf8, capture_output=True, timeout=20, check=True).stdout.decode()
        self.assertIn('WM_ICON_NAME(COMPOUND_TEXT) = "Программа"', said)
        self.assertIn('_NET_WM_ICON_NAME(UTF8_STRING) = "Программа"', said)
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_started_without_a_name_its_window_class_is_the_executables(self):
        helper = os.environ.get("LUMORKA_EXEC_WITHOUT_NAME")
        if not helper:
            self.skipTest("the exec helper is not given (LUMORKA_EXEC_WITHOUT_NAME)")
        name = os.path.basename(BINARY)
        for mode in ("empty", "none"):
            with self.subTest(argv0=mode):
                app = self.start(prefix=(helper, mode))
                self.assertIn(f'= "{name}", "{name[0] + name[1:].lower()}"',
                              self.desktop.prop(app.window, "WM_CLASS"))
                self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_name_that_begins_with_a_dot_gives_the_empty_title(self):
        app = self.start_copy(".hidden")
        box = self.open_greeting_by_keyboard(app)
        self.assertEqual(self.desktop.window_name(box), "")
        self.assertRegex(self.desktop.prop(box, "_NET_WM_NAME"), r"_NET_WM_NAME\(UTF8_STRING\) = \s*$")
        # The window class, by which a desktop groups and matches windows, stays the file name.
        self.assertTrue(self.desktop.prop(app.window, "WM_CLASS").rstrip().endswith('".hidden"'))
        self.desktop.key("Escape")
        # An Alt+F4 while the window manager still counts the closing box as focused is lost.
        wait_for("the box to go", lambda: self.message_box(app) is None)
        wait_for("the window manager's focus back on the window",
                 lambda: self.desktop.active_window() == app.window)
        self.assertEqual(app.end_by_alt_f4(), 0)


class DesktopEntry(DesktopCase):
    def test_started_from_its_installed_desktop_entry(self):
        prefix = os.path.dirname(os.path.dirname(os.path.abspath(BINARY)))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(prefix, "share", "applications", "org.lumorka.Lumorka.desktop"),
                   encoding="utf-8")
        group = entry["Desktop Entry"]
        # A launcher runs Exec through PATH and matches the window by StartupWMClass.
        command = shlex.split(group["Exec"])
        self.assertEqual(len(command), 1, group["Exec"])
        path = os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", "")
        app = self.start(binary=command[0], extra_env={"PATH": path})
        wm_class = self.desktop.prop(app.window, "WM_CLASS")
        self.assertTrue(wm_class.rstrip().endswith(f'"{group["StartupWMClass"]}"'), wm_class)
        for size in (16, 48, 256):
            with self.subTest(icon_size=size):
                self.assertTrue(os.path.isfile(os.path.join(
                    prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                    group["Icon"] + ".png")))
        self.assertEqual(app.end_by_alt_f4(), 0)


if __name__ == "__main__":
    program = unittest.main(verbosity=2, exit=False)
    print(f"{ACTIONS} input and window actions driven through the X server")
    sys.exit(0 if program.result.wasSuccessful() else 1)
