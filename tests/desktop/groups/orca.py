"""The desktop group Orca."""

import os
import re

from cases import AccessibleDesktopCase, BINARY, GREETING


class Orca(AccessibleDesktopCase):
    """What the Orca screen reader says of the program, heard in what it gives
    speech-dispatcher to speak: the client blind users run, used with the keyboard alone."""

    def sentence(self, text):
        return rf"^{re.escape(text)}\.$"

    def tab(self, key, *said):
        self.speech.mark()
        self.desktop.key(key)
        self.speech.wait(f"{key} to {said[0]}", *map(self.sentence, said))

    def start_with_orca(self):
        self.speech = self.desktop.start_orca()
        app = self.start()
        self.speech.wait("the start", *map(self.sentence, ("Lumorka frame", "DEC read only text")))
        return app

    def test_the_start_and_each_tab_are_read_with_whole_values(self):
        app = self.start_with_orca()
        # The focused decimal box, with its value.
        self.speech.wait("the decimal value", *map(self.sentence, ("DEC read only text", "0")))
        self.tab("Tab", "Сброс push button")
        self.tab("Tab", "HEX read only text", "0x00 selected")
        self.tab("Tab", "BIN: read only text", "0b00000000 selected")
        self.tab("Tab", "DEC read only text", "0 selected")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_a_toggled_cell_is_heard_in_the_boxes_and_by_its_state(self):
        app = self.start_with_orca()
        app.click("Label1")
        # Flat review reads the cells line by line from the focused one: by their names, which
        # stay as they were, and their state, which tells the bits.
        key, line = "KP_8", ""
        for _ in range(8):
            self.speech.mark()
            self.desktop.key(key)
            # The line read, after the echo of the key ("8", "num lock on").
            line = self.speech.wait(f"a line of flat review after {key}",
                                    r"^(?!num lock on$).{4,}")[0]
            if "бит 7, сегмент A" in line:
                break
            key = "KP_9"
        self.assertIn("7 сегментник checked бит 7, сегмент A not checked бит 6, сегмент B", line)
        # The new value in the boxes.
        self.tab("shift+Tab", "BIN: read only text", "0b10000000 selected")
        self.tab("Tab", "DEC read only text", "128 selected")

    def test_the_greeting_is_read_and_dismissed(self):
        app = self.start_with_orca()
        title = os.path.basename(BINARY).split(".")[0]
        # F10 opens the menu on its first command; Return once Orca has read it.
        self.speech.mark()
        self.desktop.key("F10")
        self.speech.wait("the drop-down", r"Помощ")
        self.speech.mark()
        self.desktop.key("Return")
        self.speech.wait("the greeting", rf"^alert {re.escape(title[:1] + title[1:].lower())}\.$",
                         self.sentence(" ".join(GREETING.split("\n"))),
                         self.sentence("OK push button"))
        self.speech.mark()
        self.desktop.key("Escape")
        # Back in the window, in the box that had the focus (whose text may stay selected).
        self.speech.wait("the window again", self.sentence("Lumorka frame"),
                         self.sentence("DEC read only text"), r"^0( selected)?\.$")
        self.assertEqual(app.end_by_alt_f4(), 0)

    def test_orca_started_after_the_program_reads_it(self):
        self.start()
        self.speech = self.desktop.start_orca()
        self.tab("Tab", "Сброс push button")
        self.tab("shift+Tab", "DEC read only text", "0 selected")
