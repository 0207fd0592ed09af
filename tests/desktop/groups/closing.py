"""The desktop group Closing."""

from cases import DesktopCase
from desktop import wait_for


class Closing(DesktopCase):
    runs = frozenset({"window managers", "sanitized"})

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
