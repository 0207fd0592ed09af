"""The desktop group Language."""

import os

from cases import AccessibleDesktopCase
from desktop import Desktop, wait_for


class Language(AccessibleDesktopCase):
    """Qt's own texts (a text box's context menu) in the user's language; the program's own fixed
    texts stay as they are. The menu's items are read over AT-SPI."""

    def context_menu_items(self, language):
        """The items of a code box's context menu, read from the event that shows it (a pop-up
        menu is no child of the application on the AT-SPI desktop)."""
        app = self.start_with_screen_reader(extra_env={"LANG": language, "LC_ALL": language,
                                                       "LANGUAGE": ""})
        result = self.desktop.atspi(app.pid, [{"op": "listen"}, {"op": "wait", "seconds": 3}],
                                    while_listening=lambda: app.click("Edit1", button=3))
        self.desktop.key("Escape")
        shown = [e for e in result["events"] if e["role"] == "popup menu" and e.get("items")]
        self.assertTrue(shown, result["events"])
        # The program's own texts stay as they are.
        self.assertEqual(self.tree(app)[0]["Сброс"]["role"], "push button")
        return shown[0]["items"]

    def test_the_context_menu_of_a_box_follows_the_users_language(self):
        russian = self.context_menu_items("ru_RU.UTF-8")
        self.assertTrue(any("Копировать" in item for item in russian), russian)
        self.assertTrue(any("Выделить всё" in item for item in russian), russian)
        self.desktop.close()
        self.desktop = Desktop(*self.screen)
        self.desktop.start_session_bus(accessibility=True)
        english = self.context_menu_items("C.UTF-8")
        self.assertTrue(any("Copy" in item for item in english), english)

    def test_texts_in_chinese_japanese_and_korean_are_drawn_with_a_face_that_has_them(self):
        """The faces the window draws have no Chinese, Japanese or Korean letters: the context
        menu's texts in those languages are drawn with a face that has them (the suite installs
        WenQuanYi Micro Hei), not as empty boxes, and the window is drawn as in any locale."""
        cjk_face = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
        if not os.path.exists(cjk_face):
            self.skipTest("no Chinese, Japanese and Korean face is installed")
        reference = self.start(extra_env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        reference.wait_codes("0", "0x00", "0b00000000")
        window = self.desktop.picture(reference.window)
        self.assertEqual(reference.end_by_alt_f4(), 0)
        for language in ("zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8"):
            with self.subTest(language=language):
                app = self.start(extra_env={"LANG": language, "LC_ALL": language, "LANGUAGE": ""})
                app.wait_codes("0", "0x00", "0b00000000")
                self.assertEqual(self.desktop.picture(app.window), window)
                app.click("Edit1", button=3)
                wait_for("the context menu", lambda: self.drop_down(app))
                # Drawn, the menu's letters come from the face that has them.
                wait_for("the face with the letters in use", lambda: cjk_face in open(
                    f"/proc/{app.pid}/maps").read())
                self.desktop.key("Escape")
                wait_for("the menu to close", lambda: self.drop_down(app) is None)
                self.assertEqual(app.end_by_alt_f4(), 0)
