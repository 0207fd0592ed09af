"""The desktop group Greeting."""

import time

from cases import BINARY, DesktopCase, GREETING, cpu_ticks, text_lines
from desktop import Desktop, TRAITS, wait_for
from lumorka import Lumorka, SCALE


class Greeting(DesktopCase):
    runs = frozenset({"window managers", "scaled", "sanitized"})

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

    def test_the_open_box_does_nothing_while_the_user_rests(self):
        app = self.start()
        box = self.open_greeting_by_keyboard(app)
        self.wait_frame_centred(box)
        # The user reads the greeting: the program does nothing. (Its label, told its word wrap
        # at each layout, laid itself out and painted again for ever: 84 % of a core.)
        ticks = cpu_ticks(app.pid)
        time.sleep(1)
        self.assertLess(cpu_ticks(app.pid) - ticks, 10, "CPU ticks while the user rests")
        self.desktop.key("Escape")
        wait_for("the box to go", lambda: self.message_box(app) is None)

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
