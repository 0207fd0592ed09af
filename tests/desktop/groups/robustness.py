"""The desktop group Robustness."""

import os
import signal
import subprocess

from cases import BINARY, DesktopCase, SENTINEL_TEXT
from desktop import CuttingDisplay, Desktop, LyingFrameTeller, wait_for
from lumorka import Lumorka, SANITIZED, SCALE, SLOW


class Robustness(DesktopCase):
    """How the program ends, or goes on, when the desktop around it does something unusual."""
    runs = frozenset({"sanitized"})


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

    def test_a_frame_another_client_states_before_the_first_restore_leaves_it_on_the_screen(self):
        """Started minimised, the window is centred when first restored, by the frame the window
        manager states then: a frame of 5000 pixels a side written by another client just before
        put it off the screen."""
        app = self.start(extra_env={"LUMORKA_SHOW": "minimized"}, normal=False, judge_place=False)
        self.wait_for_state(app, "the window to be minimised", "_NET_WM_STATE_HIDDEN")
        self.desktop.run(["xprop", "-id", str(app.window), "-f", "_NET_FRAME_EXTENTS", "32c",
                          "-set", "_NET_FRAME_EXTENTS", "5000, 5000, 5000, 5000"])
        self.desktop.xdotool("windowactivate", app.window)
        self.wait_for_state(app, "the window to be back", "_NET_WM_STATE_HIDDEN", present=False)
        wait_for("the window whole in its frame", app.whole)
        # Once a click has been answered, the program has handled the restore and its checks.
        app.click("Label8")
        app.wait_codes("1", "0x01", "0b00000001")
        x, y, width, height = self.desktop.geometry(app.window)
        self.assertTrue(0 <= x and x + width <= self.desktop.width and 0 <= y and
                        y + height <= self.desktop.height, (x, y, width, height))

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
