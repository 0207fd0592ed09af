"""The desktop group SessionManager."""

import os
import re
import shutil
import subprocess
import tempfile

from cases import BINARY, DesktopCase
from desktop import Desktop, wait_for


class SessionManager(DesktopCase):
    """Inside an XFCE session: the session manager's checkpoints, its log-outs, and a log-out
    that another client cancels."""

    def setUp(self):
        self.desktop = Desktop(*self.screen, window_manager=False)
        self.addCleanup(self._close_desktop)
        self.sessions = self.desktop.start_session_manager()

    def saved_sessions(self):
        """The text of every session the manager has saved, or None while it has saved none."""
        if not os.path.isdir(self.sessions):
            return None
        texts = []
        for name in os.listdir(self.sessions):
            if name.startswith("xfce4-session-"):
                with open(os.path.join(self.sessions, name), errors="replace") as saved:
                    texts.append(saved.read())
        return "\n".join(texts) if any("xfwm4" in text for text in texts) else None

    def assert_not_saved(self, saved):
        programs = re.findall(r"^Client\d+_Program=(.*)$", saved, re.MULTILINE)
        self.assertIn("xfwm4", programs)
        self.assertNotIn(os.path.basename(BINARY), [os.path.basename(p) for p in programs])

    def log_out(self):
        shutil.rmtree(self.sessions, ignore_errors=True)
        self.desktop.run(["xfce4-session-logout", "--logout"])

    def test_a_checkpoint_leaves_it_running_and_a_log_out_ends_it_leaving_no_restart_entry(self):
        app = self.start()
        app.click("Label3")
        app.wait_codes("32", "0x20", "0b00100000")
        self.desktop.run(["dbus-send", "--session", "--print-reply",
                          "--dest=org.xfce.SessionManager", "/org/xfce/SessionManager",
                          "org.xfce.Session.Manager.Checkpoint", "string:"])
        saved = wait_for("the checkpoint's saved session", self.saved_sessions)
        app.click("Label1")
        app.wait_codes("160", "0xA0", "0b10100000")
        self.assertIsNone(app.process.poll())
        self.assert_not_saved(saved)
        self.log_out()
        self.assertEqual(app.wait_exit(), 0)
        self.assert_not_saved(wait_for("the log-out's saved session", self.saved_sessions))

    def test_a_log_out_that_another_client_cancels_leaves_it_running(self):
        client = os.environ.get("LUMORKA_CANCELLING_SESSION_CLIENT")
        if not client:
            self.skipTest("the cancelling session client is not given")
        said = tempfile.TemporaryFile(dir=self.desktop.home)
        self.addCleanup(said.close)
        canceller = subprocess.Popen([client], env=self.desktop.env, stdout=said,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        self.desktop.processes.append(canceller)

        def lines():
            said.seek(0)
            return said.read().decode().split()

        wait_for("the other client to join the session", lambda: "registered" in lines())
        app = self.start()
        self.desktop.run(["xfce4-session-logout", "--logout"])
        wait_for("the other client to cancel the log-out", lambda: "cancelled" in lines(), 30)
        # Still running, and taking input again once the session goes on.
        app.click("Label8")
        app.wait_codes("1", "0x01", "0b00000001")
        self.assertIsNone(app.process.poll())
        self.assertTrue(self.desktop.session_manager_running())
        self.assertEqual(app.end_by_alt_f4(), 0)
