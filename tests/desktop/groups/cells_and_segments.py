"""The desktop group CellsAndSegments."""

from cases import CELLS, DesktopCase, SEGMENTS
from desktop import wait_for


class CellsAndSegments(DesktopCase):
    runs = frozenset({"scaled", "sanitized"})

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
