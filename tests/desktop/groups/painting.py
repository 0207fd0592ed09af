"""The desktop group Painting."""

import time

from cases import DesktopCase, cpu_ticks
from desktop import Desktop, TRAITS, wait_for


class Painting(DesktopCase):
    """Every paint of the main window runs the refresh: its first showing, being uncovered and
    being restored, counted from outside with a build whose refresh writes a line each time."""
    runs = frozenset({"window managers", "sanitized"})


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
        refreshes, ticks = self.refreshes(app), cpu_ticks(app.pid)
        resting = self.desktop.geometry(app.window)
        time.sleep(1)
        self.assertEqual(self.refreshes(app) - refreshes, 0, "refreshes while the user rests")
        self.assertLess(cpu_ticks(app.pid) - ticks, 10, "CPU ticks while the user rests")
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
