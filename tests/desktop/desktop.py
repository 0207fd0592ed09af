"""A real X server (Xvfb) with a window manager (openbox unless told), and the program driven
through it the way a person would: xdotool for mouse and keys, the clipboard (xclip) to read the
code boxes, screenshots (ImageMagick) for colours, xwininfo/xprop for geometry and window
properties.

Everything is polled with bounded waits; nothing sleeps for a fixed time to let things happen."""

import codecs
import contextlib
import dataclasses
import ctypes
import ctypes.util
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

POLL = 0.01
# Debian's own python3, which has PyGObject and the AT-SPI bindings.
SYSTEM_PYTHON = "/usr/bin/python3"

# The window managers the suite runs under: how each is started on a bare X server. mutter and
# kwin need the session bus; kwin draws no frames while compositing on Xvfb.
@dataclasses.dataclass(frozen=True)
class WindowManager:
    """How the suite starts a window manager, and what it does that the cases allow for: the cases
    read these traits, never the manager's name."""

    command: tuple
    package: str  # the Debian package it comes in (build.sh installs it for the tests)
    env: tuple = ()  # (name, value) pairs it is started with
    needs_session_bus: bool = True
    # How many paints the window's first showing brings, and a maximising.
    first_showing_paints: frozenset = frozenset({1})
    maximising_paints: frozenset = frozenset({1})
    # How many paints a window started maximised shows with (it may be shown at its normal
    # size first).
    maximised_start_paints: frozenset = frozenset({1})
    # A window started minimised is mapped, and painted once, before it is minimised.
    maps_before_minimising: bool = False
    # A window larger than the screen is maximised, whatever place it asks for.
    maximises_what_the_screen_cannot_hold: bool = False
    # A drag on the frame of a window of fixed size: "refused" (never resized), "followed" (resized
    # while the button is held, the window back at its size after), or None (either).
    fixed_frame_drag: str = None
    # A title that repeats another window's is numbered ("Lumorka <2>").
    numbers_repeated_titles: bool = False
    # A dialog's title is drawn in the same face as a normal window's.
    dialog_title_in_the_normal_face: bool = False
    # It names the window in its lists by _NET_WM_VISIBLE_ICON_NAME.
    states_the_visible_icon_name: bool = False
    # On a loaded machine it now and then lets the first Alt+F4 to a window it has just focused
    # go by (mutter: 1 run in 40 beside two busy loops; xfwm4: once, in a run beside another
    # run's busy loops).
    may_let_the_first_alt_f4_go_by: bool = False
    # It maximises a window whose size hints fix its size (minimum = maximum), as Wine's are.
    maximises_a_window_of_hinted_fixed_size: bool = True
    # The suite's own window manager, under which the cases that need none run once.
    the_suites_own: bool = False


WINDOW_MANAGERS = {
    "openbox": WindowManager(("openbox", "--sm-disable"), "openbox", needs_session_bus=False,
                             maximising_paints=frozenset({1, 2}), fixed_frame_drag="followed",
                             dialog_title_in_the_normal_face=True,
                             states_the_visible_icon_name=True,
                             maximises_a_window_of_hinted_fixed_size=False, the_suites_own=True),
    "xfwm4": WindowManager(("xfwm4", "--compositor=off", "--sm-client-disable"), "xfwm4",
                           fixed_frame_drag="refused", may_let_the_first_alt_f4_go_by=True),
    "mutter": WindowManager(("mutter", "--x11", "--replace", "--sm-disable"), "mutter",
                            may_let_the_first_alt_f4_go_by=True),
    "kwin": WindowManager(("kwin_x11", "--replace"), "kwin-x11", env=(("KWIN_COMPOSE", "N"),),
                          first_showing_paints=frozenset({1, 2}),
                          maximised_start_paints=frozenset({1, 2, 3}), maps_before_minimising=True,
                          maximises_what_the_screen_cannot_hold=True, fixed_frame_drag="followed",
                          numbers_repeated_titles=True),
}
# An XFCE session of xfwm4 alone, saved at every log-out without asking.
XFCE_SESSION_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-session" version="1.0">
  <property name="general" type="empty">
    <property name="SaveOnExit" type="bool" value="true"/>
    <property name="PromptOnLogout" type="bool" value="false"/>
  </property>
  <property name="startup" type="empty">
    <property name="ssh-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
    <property name="gpg-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
  </property>
  <property name="sessions" type="empty">
    <property name="Failsafe" type="empty">
      <property name="IsFailsafe" type="bool" value="true"/>
      <property name="Count" type="int" value="1"/>
      <property name="Client0_Command" type="array">
        <value type="string" value="xfwm4"/><value type="string" value="--compositor=off"/>
      </property>
      <property name="Client0_Priority" type="int" value="15"/>
      <property name="Client0_PerScreen" type="bool" value="false"/>
    </property>
  </property>
</channel>
"""
# The one this run uses (LUMORKA_TEST_WM), openbox unless told, and what it does.
WINDOW_MANAGER = os.environ.get("LUMORKA_TEST_WM", "openbox")
TRAITS = WINDOW_MANAGERS.get(WINDOW_MANAGER)


class Timeout(AssertionError):
    pass


def wait_for(what, condition, timeout=10.0):
    """Polls condition() until it returns something truthy; returns that, or fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(POLL)


class Desktop:
    """Xvfb on a free display number, with a window manager (the run's: WINDOW_MANAGER) managing
    its windows, and a session bus where the window manager needs one."""

    # Whether the window manager tells no frame and places windows by its own policy only.
    places_windows_itself = False

    def __init__(self, width=1024, height=768, depth=24, visual_class=None, window_manager=True):
        """visual_class: the X visual class of the screen's default visual (Xvfb -cc), e.g. 4
        for TrueColor on an 8-bit screen, whose default would be PseudoColor."""
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
             *(["-cc", str(visual_class)] if visual_class is not None else []),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "LUMORKA_SHOW", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.home = tempfile.mkdtemp(prefix="lumorka-desktop-")
        self.env["HOME"] = self.home
        self.env["XDG_RUNTIME_DIR"] = self.home
        self.processes = []
        self.files = []  # closed with the desktop
        self.leftovers = []  # paths outside the home that the desktop's programs leave
        self.actions = 0  # input and window actions driven through the X server
        self.bus = None
        self._compositing = None  # learnt once asked: the window manager stays
        self.window_manager = WINDOW_MANAGER if window_manager is True else window_manager
        if self.window_manager:
            try:
                self._start_window_manager(self.window_manager)
            except BaseException:
                # Nobody else ends what was started: left running, it would load every later test.
                self.close()
                raise

    def _wait_until_windows_are_managed(self):
        """The window manager announces itself before it takes over; a window mapped in between
        stays unmanaged for good. So probe windows are mapped until one gets a frame. mutter,
        kwin and xfwm4 beside busy loops now and then take over 10 seconds to announce
        themselves."""
        wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                 self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 30)

        def framed(probe_name):
            found = self.run(["xdotool", "search", "--onlyvisible", "--classname", probe_name],
                             check=False).split()
            return bool(found) and "_NET_FRAME_EXTENTS(CARDINAL)" in self.run(
                ["xprop", "-id", found[0], "_NET_FRAME_EXTENTS"], check=False)

        def probe_once(attempt=[0]):
            attempt[0] += 1
            name = f"lumorka-probe-{attempt[0]}"
            probe = subprocess.Popen(["xmessage", "-name", name, "-geometry", "+0+0", "probe"],
                                     env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            try:
                wait_for("a probe window to be framed", lambda: framed(name), 1.0)
                return True
            except AssertionError:
                return False
            finally:
                probe.kill()
                probe.wait()

        wait_for("the window manager to manage windows", probe_once, 30)

    def replace_window_manager(self, name):
        """Starts another window manager that takes over from the running one, as a user does
        with `openbox --replace`, and waits until it manages windows."""
        self._start_window_manager(name, replacing=True)
        self.window_manager = name

    def _start_window_manager(self, name, replacing=False):
        manager = WINDOW_MANAGERS[name]
        command = list(manager.command)
        if replacing and "--replace" not in command:
            command.append("--replace")
        if manager.needs_session_bus:
            self.start_session_bus(accessibility=False)
        self.spawn(command, env=dict(self.env, **dict(manager.env)), stderr=subprocess.DEVNULL)
        self._wait_until_windows_are_managed()

    @property
    def traits(self):
        """What the running window manager does (a WindowManager), None without one."""
        return WINDOW_MANAGERS.get(self.window_manager)

    def start_session_bus(self, accessibility=True):
        """A session bus as every desktop session has one, and on it, when asked, the
        accessibility bus with its registry, as a session that can run a screen reader has."""
        if self.bus is None:
            # Its socket in the desktop's own folder: a bus ended by SIGKILL leaves nothing in /tmp.
            self.bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--print-address=1", f"--address=unix:dir={self.home}"])
            address = self.bus.stdout.readline().decode().strip()
            if not address:
                raise RuntimeError("the session bus did not start")
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        if accessibility:
            self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            wait_for("the accessibility bus", lambda: self.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], check=False).strip().endswith('"'))
            self.spawn(["/usr/libexec/at-spi2-registryd", "--use-gnome-session"])

    def start_session_manager(self):
        """xfce4-session on this bare X server, as an XFCE desktop runs it, with a session of
        xfwm4 alone and every session saved at log-out; programs started from now on join it.
        Returns the folder its saved sessions go to."""
        config = os.path.join(self.home, ".config")
        channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel)
        with open(os.path.join(channel, "xfce4-session.xml"), "w") as settings:
            settings.write(XFCE_SESSION_SETTINGS)
        self.env.update(XDG_CONFIG_HOME=config, XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.start_session_bus(accessibility=False)
        manager = self.spawn(["xfce4-session"], stderr=subprocess.DEVNULL)
        socket = f"/tmp/.ICE-unix/{manager.pid}"
        self.leftovers.append(socket)  # the manager, ended by SIGKILL, leaves it behind
        wait_for("the session manager to listen", lambda: os.path.exists(socket), 30)
        self.env["SESSION_MANAGER"] = f"unix/{os.uname().nodename}:{socket}"
        self._wait_until_windows_are_managed()
        self.window_manager = "xfwm4"
        return os.path.join(self.home, ".cache", "sessions")

    def session_manager_running(self):
        return "org.xfce.SessionManager" in self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], check=False)

    def start_orca(self):
        """The Orca screen reader on this session's buses, speaking through a speech-dispatcher of
        its own into a null sound device, with its own settings and in a process namespace of
        its own: it sees no other Orca and can end none (Orca refuses to start, or with
        --replace kills, every other Orca of the user). Returns what reads what it speaks."""
        with open(os.path.join(self.home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        config = os.path.join(self.home, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
        logs = os.path.join(self.home, "speech-log")
        os.makedirs(logs)
        # Level 5 logs every text that is spoken, unbuffered enough to follow as it goes.
        said = open(os.path.join(logs, "said"), "w+b")
        self.files.append(said)
        self.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--log-level", "5",
                    "--log-dir", logs, "--config-dir", config], stderr=said)
        # Orca's speech client would start a speech-dispatcher of its own, with the system's
        # settings, if it found none listening yet.
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_for("speech-dispatcher to listen", lambda: os.path.exists(socket), 20)
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        self.spawn(["unshare", "--pid", "--fork", "--mount-proc", "orca", "--user-prefs", prefs],
                   stderr=said)
        speech = Speech(os.path.join(logs, "speech-dispatcher.log"))
        try:
            speech.wait("Orca to start speaking", r"^Screen reader on\.$", timeout=60)
        except AssertionError as error:
            said.seek(0)
            raise AssertionError(f"{error}: {said.read().decode(errors='replace')[-2000:]}")
        speech.mark()
        return speech

    def set_screen_reader(self, enabled):
        """Turns the screen-reader flag on or off, as a screen reader does when it starts."""
        self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                  "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                  "string:ScreenReaderEnabled", f"variant:boolean:{'true' if enabled else 'false'}"])

    def atspi(self, pid, steps, timeout=30, while_listening=None):
        """Runs steps of the AT-SPI probe against the program with process id `pid`, from
        another process, as a screen reader reaches it. `while_listening` is called once the
        probe's listener (a "listen" step) is in place."""
        probe = os.path.join(os.path.dirname(__file__), "atspi_probe.py")
        process = subprocess.Popen([SYSTEM_PYTHON, probe, json.dumps({"pid": pid, "steps": steps})],
                                   env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        said = b""
        if while_listening is not None:
            for line in process.stderr:
                said += line
                if line.strip() == b"listening":
                    while_listening()
                    break
        out, err = process.communicate(timeout=timeout)
        if process.returncode != 0:
            raise AssertionError(f"the AT-SPI probe failed: {(said + err).decode(errors='replace')}")
        return json.loads(out)

    def spawn(self, command, env=None, stderr=subprocess.PIPE, **kwargs):
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=stderr,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def run(self, command, check=True, input=None):
        result = subprocess.run(command, env=self.env, input=input, capture_output=True,
                                timeout=20, check=False)
        if check and result.returncode != 0:
            raise AssertionError(f"{command} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def xdotool(self, *arguments):
        self.actions += 1
        return self.run(["xdotool", *map(str, arguments)])

    def close(self):
        # The X server goes last: kwin that loses its display first restarts itself
        # ("kwin_x11 --crashes 1", seen left running after a loaded run).
        for process in [*reversed(self.processes), *[self.xvfb] * (self.xvfb is not None)]:
            if process.poll() is None:
                try:
                    # Xvfb ended by SIGTERM takes its socket and lock file with it.
                    os.killpg(process.pid, signal.SIGKILL) if process is not self.xvfb else process.terminate()
                except ProcessLookupError:
                    pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        for file in self.files:
            file.close()
        shutil.rmtree(self.home, ignore_errors=True)
        for path in self.leftovers:
            with contextlib.suppress(FileNotFoundError):
                os.unlink(path)

    # --- windows ---------------------------------------------------------------------------

    def visible_windows(self, pid, only_visible=True):
        out = self.run(["xdotool", "search", "--all", "--pid", str(pid),
                        *(["--onlyvisible"] if only_visible else []), "--name", ".*"], check=False)
        return [int(line) for line in out.split()]

    def window_name(self, window):
        return self.run(["xdotool", "getwindowname", str(window)], check=False).strip()

    def geometry(self, window):
        """Absolute upper-left corner and size of a window's own area, frame excluded."""
        info = self.run(["xwininfo", "-id", str(window)])
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))

    def frame_of(self, window):
        """The window manager's frame round a window: its ancestor just below the root."""
        while True:
            tree = self.run(["xwininfo", "-children", "-id", str(window)])
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
            if "(the root window)" in re.search(r"Parent window id: [^\n]*", tree).group(0):
                return window
            window = parent

    def is_override_redirect(self, window):
        """Pop-up menus bypass the window manager; dialogs and main windows do not. None for a
        window that is gone meanwhile, as a drop-down is once its item is chosen."""
        state = re.search(r"Override Redirect State: (yes|no)",
                          self.run(["xwininfo", "-id", str(window)], check=False))
        return state.group(1) == "yes" if state else None

    def frame_extents(self, window):
        out = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
        match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        return tuple(map(int, match.groups())) if match else None

    def prop(self, window, name):
        return self.run(["xprop", "-id", str(window), name], check=False)

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out else None

    # --- input -----------------------------------------------------------------------------

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", x, y)
        if repeat == 1:
            self.xdotool("click", button)
        else:
            self.xdotool("click", "--repeat", repeat, "--delay", 60, button)
        self.wait_buttons_up()

    def wait_buttons_up(self):
        """Waits until the X server has taken every release sent. A window manager that grabs the
        buttons to focus and raise on a click (openbox) freezes the pointer at each press until it
        lets the press through; what comes meanwhile waits in the server, and a release still
        waiting when the pointer moves on is reported where the pointer is then (seen on a loaded
        machine: the release of a click on a segment reported on the next one, the click lost).
        The server's button state shows a waiting release as a button still held."""
        with _xlib(self.display) as (x11, connection):
            query = _pointer_query(x11, connection)
            wait_for("the X server to take the release", lambda: query()[2] & _BUTTONS == 0)

    def send_pointer(self, steps):
        """Sends pointer steps, ("move", x, y), ("press", button) or ("release", button), as
        fast as the X server takes them, each once the server has taken the one before: chained
        in one xdotool call, the server may give a press the place of a later motion."""
        self.actions += len(steps)
        _send_pointer(self.display, steps)

    def drag(self, start, end, steps=5):
        """Press at start, move there in several steps, release: window managers act on motion."""
        self.xdotool("mousemove", *start)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", x, y)
        self.xdotool("mouseup", 1)
        self.wait_buttons_up()

    def key(self, *keys):
        """Presses keys in turn; in a combination such as alt+F4 the modifiers go down first, a
        moment ahead, as a person's do (pressed in the same instant, the window manager sometimes
        sees the key without its modifier and lets it through to the window)."""
        for key in keys:
            *modifiers, last = key.split("+") if len(key) > 1 else [key]
            for modifier in modifiers:
                self.xdotool("keydown", modifier)
            if modifiers:
                time.sleep(0.05)
            self.xdotool("key", last)
            for modifier in reversed(modifiers):
                self.xdotool("keyup", modifier)
            time.sleep(0.02)

    def start_keyboard_resize(self, window):
        """Asks the window manager to resize `window` from the keyboard, as its window menu's
        Resize and a taskbar's do (_NET_WM_MOVERESIZE, keyboard size): arrow keys then resize it,
        Return ends the resize."""
        self.actions += 1
        with _xlib(self.display) as (x11, connection):
            x11.XInternAtom.restype = ctypes.c_ulong
            x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
            x11.XDefaultRootWindow.restype = ctypes.c_ulong
            x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
            x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_long, ctypes.c_void_p]
            x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
            root = x11.XDefaultRootWindow(connection)
            size_keyboard, from_application = 9, 1
            event = _XClientMessageEvent(
                type=33, send_event=1, window=window, format=32,
                message_type=x11.XInternAtom(connection, b"_NET_WM_MOVERESIZE", 0))
            event.data[:] = [0, 0, size_keyboard, 0, from_application]
            substructure_redirect_and_notify = (1 << 20) | (1 << 19)
            x11.XSendEvent(connection, root, 0, substructure_redirect_and_notify,
                           ctypes.byref(event))
            x11.XSync(connection, 0)

    def send_configure_notify(self, window, x, y, width, height):
        """Tells a window it stands at x, y with that size, as a window manager tells a client
        where it put it (a synthetic ConfigureNotify); any client can send one."""
        self.actions += 1
        with _xlib(self.display) as (x11, connection):
            x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_long, ctypes.c_void_p]
            x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
            event = _XConfigureEvent(type=22, send_event=1, event=window, window=window, x=x, y=y,
                                     width=width, height=height)
            structure_notify = 1 << 17
            x11.XSendEvent(connection, window, 0, structure_notify, ctypes.byref(event))
            x11.XSync(connection, 0)

    def cursor_image(self):
        """The pointer's current shape as the X server shows it (XFixes)."""
        return _cursor_image(self.display)

    def compositing(self):
        """Whether a compositing manager runs (it owns the _NET_WM_CM_S0 selection): windows
        are drawn from pictures it keeps, and uncovering or restoring one exposes nothing."""
        if self._compositing is None:
            self._compositing = selection_owned(self.display, b"_NET_WM_CM_S0")
        return self._compositing

    # --- clipboard and screen --------------------------------------------------------------

    def clipboard(self):
        return self.run(["xclip", "-o", "-selection", "clipboard"], check=False)

    def set_clipboard(self, text):
        # xclip keeps serving the selection from the background until someone else takes it.
        process = subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=self.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        process.stdin.write(text.encode())
        process.stdin.close()
        self.processes.append(process)
        wait_for("the clipboard to take the text", lambda: self.clipboard() == text)

    def screenshot(self, window=None):
        """The whole screen as (width, height, RGB bytes). Under a compositing manager the area
        of `window`, if given, is the window's own picture, as the program drew it: mutter on
        this X server now and then leaves a changed area of the screen unchanged."""
        data = self._picture("root")
        if window is not None and self.compositing():
            x, y, width, height = self.geometry(window)
            own = self._picture(str(window))
            screen = bytearray(data)
            for row in range(max(0, -y), min(height, self.height - y)):
                left, right = max(0, -x), min(width, self.width - x)
                at = ((y + row) * self.width + x + left) * 3
                screen[at:at + (right - left) * 3] = own[(row * width + left) * 3:
                                                         (row * width + right) * 3]
            data = bytes(screen)
        return Screen(self.width, self.height, data)

    def picture(self, window):
        """A window's own picture, as RGB bytes."""
        return self._picture(str(window))

    def _picture(self, window):
        return subprocess.run(["import", "-display", self.display, "-window", window,
                               "-depth", "8", "rgb:-"], capture_output=True, timeout=20,
                              check=True).stdout

    def save_screenshot(self, path, window=None):
        target = str(window) if window else "root"
        subprocess.run(["import", "-display", self.display, "-window", target, path],
                       timeout=20, check=True)


class CuttingDisplay:
    """A display of its own in front of a desktop's X server that passes every connection on and
    closes it once the server has sent `after` bytes on it, as a server or a forwarding proxy
    that goes away in the middle of a client's start. Use as a context manager; `name` is the
    display's name."""

    def __init__(self, desktop, after):
        self.after = after
        self.real = f"/tmp/.X11-unix/X{desktop.display.lstrip(':')}"
        self.listener = socket.socket(socket.AF_UNIX)
        number = 900
        while True:
            self.path = f"/tmp/.X11-unix/X{number}"
            try:
                self.listener.bind(self.path)
                break
            except OSError:
                number += 1
        self.name = f":{number}"
        self.listener.listen(8)
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX)
            server.connect(self.real)
            threading.Thread(target=self._pump, args=(client, server, None), daemon=True).start()
            threading.Thread(target=self._pump, args=(server, client, self.after),
                             daemon=True).start()

    @staticmethod
    def _pump(source, sink, limit):
        sent = 0
        try:
            while limit is None or sent < limit:
                data = source.recv(4096)
                if not data:
                    break
                data = data if limit is None else data[:limit - sent]
                sink.sendall(data)
                sent += len(data)
        except OSError:
            pass
        for end in (source, sink):
            with contextlib.suppress(OSError):
                end.shutdown(socket.SHUT_RDWR)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.listener.close()
        os.unlink(self.path)


class LyingFrameTeller:
    """A client on a desktop without a window manager that says it answers frame requests
    (_NET_SUPPORTED), and answers each with a frame of `width` pixels a side written on the
    window, as a broken window manager might. Use as a context manager."""

    CLIENT_MESSAGE = 33

    def __init__(self, desktop, width):
        self.width = width
        self._context = _xlib(desktop.display)
        self.x11, self.connection = self._context.__enter__()
        x11, connection = self.x11, self.connection
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        atom = lambda name: x11.XInternAtom(connection, name, 0)
        self.request, self.extents = atom(b"_NET_REQUEST_FRAME_EXTENTS"), atom(b"_NET_FRAME_EXTENTS")
        self.cardinal, root = atom(b"CARDINAL"), x11.XDefaultRootWindow(connection)
        supported = (ctypes.c_long * 2)(self.request, self.extents)
        x11.XChangeProperty(connection, root, atom(b"_NET_SUPPORTED"), atom(b"ATOM"), 32, 0,
                            supported, 2)
        x11.XSelectInput(connection, root, 1 << 19)  # substructure notify: the requests come
        x11.XSync(connection, 0)
        self.answered = 0
        self.running = True
        self.thread = threading.Thread(target=self._answer, daemon=True)
        self.thread.start()

    def _answer(self):
        event = _XClientMessageEvent()
        while self.running:
            if not self.x11.XPending(self.connection):
                time.sleep(POLL)
                continue
            self.x11.XNextEvent(self.connection, ctypes.byref(event))
            if event.type == self.CLIENT_MESSAGE and event.message_type == self.request:
                frame = (ctypes.c_long * 4)(*[self.width] * 4)
                self.x11.XChangeProperty(self.connection, event.window, self.extents,
                                         self.cardinal, 32, 0, frame, 4)
                self.x11.XSync(self.connection, 0)
                self.answered += 1

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.running = False
        self.thread.join()
        self._context.__exit__(None, None, None)


class Speech:
    """What a screen reader has spoken, read from speech-dispatcher's log."""

    # Each message as queued, its markup and marks taken out.
    SPOKEN = re.compile(r"\] speechd:\s+escaped ssml '.*?' to '(.*?)'\n\[", re.DOTALL)

    def __init__(self, log):
        self.log = log
        self.seen = 0  # how many utterances came before the mark
        # The log grows by megabytes: it is read on from where the last look stopped.
        self.read, self.pending, self.spoken = 0, "", []
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")

    def utterances(self):
        try:
            with open(self.log, "rb") as log:
                log.seek(self.read)
                chunk = log.read()
        except FileNotFoundError:
            return []
        self.read += len(chunk)
        self.pending += self.decoder.decode(chunk)
        # Up to the start of the last line: a message is whole once the next line has begun.
        end = self.pending.rfind("\n[")
        if end >= 0:
            whole, self.pending = self.pending[:end + 2], self.pending[end + 1:]
            self.spoken += [" ".join(found.split()) for found in self.SPOKEN.findall(whole)]
        return list(self.spoken)

    def mark(self):
        """From now on, only what is spoken after this call is looked at."""
        self.seen = len(self.utterances())

    def since_mark(self):
        return self.utterances()[self.seen:]

    def heard_in_order(self, patterns):
        """The utterances since the mark that match the regular expressions one after another
        (others may come between them), or None until all have been heard."""
        found, rest = [], iter(self.since_mark())
        for pattern in patterns:
            match = next((u for u in rest if re.search(pattern, u)), None)
            if match is None:
                return None
            found.append(match)
        return found

    def wait(self, what, *patterns, timeout=15):
        try:
            return wait_for(what, lambda: self.heard_in_order(patterns), timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; Orca said {self.since_mark()}") from None


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 19)]


class _XConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int), ("pad", ctypes.c_long * 16)]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


@contextlib.contextmanager
def _xlib(display):
    """Xlib and a connection of its own to `display`, closed afterwards."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open {display}")
    try:
        yield x11, connection
    finally:
        x11.XCloseDisplay(connection)


def selection_owned(display, name):
    """Whether some client owns the selection `name` on `display`."""
    with _xlib(display) as (x11, connection):
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetSelectionOwner.restype = ctypes.c_ulong
        x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        return x11.XGetSelectionOwner(connection, x11.XInternAtom(connection, name, 0)) != 0


class FrameWatch:
    """Records where the window manager's frames go: every map and configure of a child of the
    root, from the moment it is made (selected before anything else happens, so nothing is
    missed)."""

    MAP_NOTIFY, CONFIGURE_NOTIFY = 19, 22

    def __init__(self, display):
        self._context = _xlib(display)
        self.x11, self.connection = self._context.__enter__()
        x11 = self.x11
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        substructure_notify = 1 << 19
        x11.XSelectInput(self.connection, x11.XDefaultRootWindow(self.connection),
                         substructure_notify)
        x11.XSync(self.connection, 0)
        self.events = []  # ("map" | "configure", window, x, y)

    def read(self):
        """Takes in what has come so far; returns all recorded."""
        self.x11.XSync(self.connection, 0)
        event = (ctypes.c_long * 24)()
        int_at = lambda index: ctypes.c_int.from_buffer(event, index * 4).value
        while self.x11.XPending(self.connection):
            self.x11.XNextEvent(self.connection, event)
            kind = int_at(0)
            # XMapEvent and XConfigureEvent: type, serial, send_event, display, event, window,
            # then (configure) x, y, ...: longs on a 64-bit machine up to the window.
            if kind == self.MAP_NOTIFY:
                self.events.append(("map", event[5], None, None))
            elif kind == self.CONFIGURE_NOTIFY:
                self.events.append(("configure", event[5], int_at(12), int_at(13)))
        return self.events

    def places_after_map(self, frame):
        """The places the frame was at from its map on: one, where it stays, unless it moved."""
        places, place, mapped = [], None, False
        for kind, window, x, y in self.read():
            if window != frame:
                continue
            if kind == "configure":
                place = (x, y)
            if kind == "map":
                mapped = True
            if mapped and place is not None and (not places or places[-1] != place):
                places.append(place)
        return places

    def close(self):
        self._context.__exit__(None, None, None)


# The five buttons' bits in a pointer state (Button1Mask to Button5Mask).
_BUTTONS = 0x1F << 8


def _pointer_query(x11, connection):
    """A function that asks the X server where the pointer is and what it holds: (x, y, state)."""
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    ulong, number = ctypes.c_ulong, ctypes.c_int
    x11.XQueryPointer.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong),
                                  ctypes.POINTER(ulong)] + [ctypes.POINTER(number)] * 4 + [
                                  ctypes.POINTER(ctypes.c_uint)]
    root = x11.XDefaultRootWindow(connection)

    def pointer():
        window, child, x, y, wx, wy, mask = ulong(), ulong(), *(number() for _ in range(4)), \
            ctypes.c_uint()
        x11.XQueryPointer(connection, root, window, child, x, y, wx, wy, mask)
        return x.value, y.value, mask.value

    return pointer


def _send_pointer(display, steps):
    with _xlib(display) as (x11, connection):
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                              ctypes.c_ulong]
        pointer = _pointer_query(x11, connection)
        for kind, *values in steps:
            if kind == "move":
                xtst.XTestFakeMotionEvent(connection, -1, values[0], values[1], 0)
                taken = lambda state: state[:2] == tuple(values)
            else:
                xtst.XTestFakeButtonEvent(connection, values[0], int(kind == "press"), 0)
                held = 1 << (7 + values[0])
                taken = lambda state: bool(state[2] & held) == (kind == "press")
            wait_for(f"the X server to take {kind} {values}", lambda: taken(pointer()), 5)


def _cursor_image(display):
    with _xlib(display) as (x11, connection):
        xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
        x11.XFree.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            return None
        try:
            c = image.contents
            pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
            return (c.width, c.height, c.xhot, c.yhot, pixels)
        finally:
            x11.XFree(image)


class Screen:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.data[at:at + 3])

    def find(self, colour):
        """The bounding box (left, top, right, bottom) of every pixel of a colour, or None."""
        pattern, stride = bytes(colour), self.width * 3
        xs, ys = [], []
        for y in range(self.height):
            row = self.data[y * stride:(y + 1) * stride]
            if pattern not in row:
                continue
            hits = [x for x in range(self.width) if row[x * 3:x * 3 + 3] == pattern]
            if hits:
                xs += (hits[0], hits[-1])
                ys.append(y)
        return (min(xs), ys[0], max(xs), ys[-1]) if ys else None


class Layout:
    """Control rectangles read from the program's own layout file, so that a misplaced control
    in the program fails the tests instead of moving them along with it."""

    def __init__(self, path):
        text = open(path, encoding="utf-8").read()
        text = re.sub(r"#[^\n]*", "", text)
        self.rects = {}
        for header in re.finditer(r"\bT\w+\s+(\w+)\s*\{", text):
            # The object's own settings: its body with every nested group or object taken out.
            depth, at, own = 1, header.end(), []
            while depth:
                char = text[at]
                depth += {"{": 1, "}": -1}.get(char, 0)
                if depth == 1 and char != "}":
                    own.append(char)
                at += 1
            numbers = {key: int(value) for key, value in
                       re.findall(r"\b(Left|Top|Width|Height)\s*=\s*(-?\d+)", "".join(own))}
            if {"Left", "Top", "Width", "Height"} <= numbers.keys():
                self.rects[header.group(1)] = (numbers["Left"], numbers["Top"],
                                               numbers["Width"], numbers["Height"])

    def centre(self, name):
        left, top, width, height = self.rects[name]
        return left + width // 2, top + height // 2


if __name__ == "__main__":
    # For the build: the window managers the suite runs its groups under once more, beside its own.
    print(";".join(name for name, manager in WINDOW_MANAGERS.items() if not manager.the_suites_own))
