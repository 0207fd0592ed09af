"""The desktop group Environments."""

import os
import re
import shutil
import signal
import subprocess
import sys

from cases import BINARY, DesktopCase
from desktop import selection_owned, wait_for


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
        # Every request of the program's passes the tracer: on a busy machine framing takes long.
        wait_for("the window to be framed", lambda: self.desktop.frame_extents(window), 30)
        with open(trace, encoding="utf-8", errors="replace") as lines:
            written = re.findall(r'property=0x28\("WM_NORMAL_HINTS"\).*? data=(0x[0-9a-f]+)',
                                 lines.read())
        self.assertTrue(written, "no size hints were written")
        resize_step, base_size = 1 << 6, 1 << 8
        for flags in written:
            self.assertEqual(int(flags, 16) & (resize_step | base_size), 0, written)
