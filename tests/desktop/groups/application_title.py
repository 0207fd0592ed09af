"""The desktop group ApplicationTitle."""

import os
import subprocess

from cases import BINARY, DesktopCase
from desktop import TRAITS, wait_for


class ApplicationTitle(DesktopCase):
    runs = frozenset({"window managers"})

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
