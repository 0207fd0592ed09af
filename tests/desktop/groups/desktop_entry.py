"""The desktop group DesktopEntry."""

import configparser
import os
import shlex

from cases import BINARY, DesktopCase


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
