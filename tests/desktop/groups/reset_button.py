"""The desktop group ResetButton."""

from cases import DesktopCase


class ResetButton(DesktopCase):
    runs = frozenset({"scaled", "sanitized"})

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
