"""The desktop group StartAndWindow."""

import os
import re
import signal

from cases import BINARY, DesktopCase
from desktop import Desktop, FrameWatch, TRAITS, wait_for
from lumorka import CLIENT_HEIGHT, LAYOUT, LIME, SANITIZED, SCALE, SLOW


class StartAndWindow(DesktopCase):
    runs = frozenset({"window managers", "scaled", "sanitized"})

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
