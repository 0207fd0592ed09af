"""The desktop group ScreenReader."""

from cases import AccessibleDesktopCase, GREETING, SEGMENT_NAMES
from desktop import wait_for


class ScreenReader(AccessibleDesktopCase):
    """What a screen reader finds, with the screen-reader flag set as a screen reader sets it."""
    runs = frozenset({"sanitized"})


    def test_the_window_cells_segments_boxes_and_captions(self):
        app = self.start_with_screen_reader()
        named, nodes = self.tree(app)
        self.assertEqual(nodes[1]["role"], "frame")
        self.assertEqual(nodes[1]["name"], "Lumorka")
        for cell in range(1, 9):
            bit, letter = 8 - cell, SEGMENT_NAMES[cell - 1]
            with self.subTest(cell=cell):
                node = named[f"бит {bit}, сегмент {letter}"]
                self.assertEqual(node["role"], "check box")
                self.assertNotIn("checked", node["states"])
                self.assertIn("Toggle", node["actions"])
                segment = named[f"сегмент {letter}, бит {bit}"]
                self.assertEqual(segment["role"], "check box")
                self.assertNotIn("checked", segment["states"])
        for box, text, caption in (("десятичный код", "0", "DEC"),
                                   ("шестнадцатеричный код", "0x00", "HEX"),
                                   ("двоичный код", "0b00000000", "BIN:")):
            with self.subTest(box=box):
                node = named[box]
                self.assertEqual(node["role"], "text")
                self.assertEqual(node["text"], text)
                # One run over the whole text: a reader that splits the line into runs reads
                # it whole.
                self.assertEqual(node["runs"], [[0, len(text)]])
                self.assertIn("read-only", node["states"])
                self.assertNotIn("editable", node["states"])
                self.assertNotIn("org.a11y.atspi.EditableText", node["interfaces"])
                self.assertIn({"type": "labelled-by", "targets": [caption]}, node["relations"])
                self.assertEqual(named[caption]["role"], "label")
                self.assertIn({"type": "label-for", "targets": [box]}, named[caption]["relations"])
        self.assertEqual(named["Сброс"]["role"], "push button")
        for item in ("Файл", "Помощ", "Закрыть"):
            self.assertEqual(named[item]["role"], "menu item")

    def test_cells_segments_and_the_button_work_through_their_actions(self):
        app = self.start_with_screen_reader()
        self.act(app, "бит 7, сегмент A")
        named = self.wait_tree(app, "cell 1 and segment A on", lambda t: (
            "checked" in t["бит 7, сегмент A"]["states"]
            and "checked" in t["сегмент A, бит 7"]["states"]))
        self.assertEqual(named["десятичный код"]["text"], "128")
        self.act(app, "сегмент C, бит 5", "Toggle")
        named = self.wait_tree(app, "the decimal code 160",
                               lambda t: t["десятичный код"]["text"] == "160")
        self.assertIn("checked", named["бит 5, сегмент C"]["states"])
        app.wait_codes("160", "0xA0", "0b10100000")  # and on the screen
        self.act(app, "Сброс")
        named = self.wait_tree(app, "everything clear",
                               lambda t: t["десятичный код"]["text"] == "0")
        for letter in SEGMENT_NAMES:
            self.assertNotIn("checked", [s for n, node in named.items() if f"сегмент {letter}" in n
                                         for s in node["states"]])

    def test_a_listener_hears_the_changes(self):
        app = self.start_with_screen_reader()
        result = self.desktop.atspi(app.pid, [
            {"op": "listen"}, {"op": "wait", "seconds": 0.5},
            {"op": "action", "name": "бит 0, сегмент H (точка)", "action": "Press"},
            {"op": "wait", "seconds": 2}])
        events = result["events"]
        kinds = {(e["type"], e["name"]) for e in events}
        self.assertIn(("object:state-changed:checked", "бит 0, сегмент H (точка)"), kinds, events)
        self.assertIn(("object:state-changed:checked", "сегмент H (точка), бит 0"), kinds, events)
        # The state carries the bit; the names stay as a reader first read them.
        self.assertFalse(any(t == "object:property-change:accessible-name" for t, _ in kinds),
                         events)
        self.assertTrue(any(t.startswith("object:text-changed") and n == "десятичный код"
                            for t, n in kinds), events)

    def test_nothing_writes_a_code_box(self):
        app = self.start_with_screen_reader()
        for box in ("десятичный код", "шестнадцатеричный код", "двоичный код"):
            with self.subTest(box=box):
                result = self.desktop.atspi(app.pid, [
                    {"op": "set_text", "name": box, "text": "9zzz"}])["results"][0]
                self.assertFalse(result["editable_text"])
                self.assertFalse(result["written"])
        app.wait_codes("0", "0x00", "0b00000000")

    def test_the_menu_commands_through_their_actions(self):
        app = self.start_with_screen_reader()
        self.act(app, "Помощ")
        named = self.wait_tree(app, "the greeting", lambda t: "OK" in t)
        alert = [node for node in self.tree(app)[1] if node["role"] == "alert"]
        self.assertEqual(len(alert), 1, [n["role"] for n in self.tree(app)[1]])
        self.assertTrue(any(GREETING.split("\n")[0] in (n.get("text") or n["name"])
                            for n in self.tree(app)[1]))
        self.act(app, "OK")
        self.wait_tree(app, "the greeting to go", lambda t: "OK" not in t)
        self.act(app, "Закрыть")
        self.assertEqual(app.wait_exit(), 0)

    def test_a_screen_reader_started_after_the_program_finds_it(self):
        app = self.start()
        wait_for("the window to be up", lambda: app.codes() == ("0", "0x00", "0b00000000"))
        self.desktop.set_screen_reader(True)
        found = self.desktop.atspi(app.pid, [{"op": "find", "seconds": 10}])
        self.assertTrue(found["results"][0]["found"])
        named, _ = self.tree(app)
        self.assertIn("десятичный код", named)
