#!/usr/bin/env python3
"""Takes a real screenshot of the program showing the digit "8." lit, for the README.

    python3 tools/screenshot.py [program] [output.png]

Starts its own Xvfb and openbox, clicks the eight segments as a person would, and saves the
window with its frame."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))

from desktop import Desktop, wait_for  # noqa: E402
from lumorka import Lumorka  # noqa: E402


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "app", "lumorka")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "docs", "screenshot.png")
    desktop = Desktop(640, 400)
    try:
        app = Lumorka(desktop, program)
        for index in range(1, 9):
            app.click(f"Panel{index}")
        app.wait_codes("255", "0xFF", "0b11111111")
        app.click("Edit1")  # the focus back in the decimal box, as at start
        wait_for("all segments lit", lambda: app.lit_segments() == "11111111")
        desktop.xdotool("mousemove", 0, 0)
        x, y, width, height = desktop.geometry(app.window)
        left, right, top, bottom = desktop.frame_extents(app.window)
        desktop.save_screenshot(output + ".full.png")
        os.system(f"convert '{output}.full.png' -crop {width + left + right}x{height + top + bottom}"
                  f"+{x - left}+{y - top} +repage '{output}'")
        os.remove(output + ".full.png")
        print(output)
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
