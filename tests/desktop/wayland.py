"""Wayland sessions as GNOME, KDE and Weston users have them: a compositor offering a Wayland
display and, through Xwayland, an X display, both named in the session's environment.

Each compositor picks its X display number itself, by the sockets and lock files it finds, so the
sessions run in a mount and network namespace of their own (test_wayland.py is started under
`unshare -m -n` with a private /tmp/.X11-unix) where the new socket there is theirs."""

import contextlib
import dataclasses
import glob
import os
import re
import shutil
import subprocess
import tempfile
import typing

from desktop import SYSTEM_PYTHON, Desktop, wait_for

X11_SOCKETS = "/tmp/.X11-unix"
SOCKET = "lumorka-wayland"


def _mutter(session):
    return ["mutter", "--wayland", "--headless", "--sm-disable", "--virtual-monitor",
            f"{session.width}x{session.height}", f"--wayland-display={SOCKET}"]


def _kwin(session):
    # The installed binary carries a file capability (cap_sys_resource) that a container may
    # refuse to grant; a copy carries none.
    copy = os.path.join(session.home, "kwin_wayland")
    shutil.copy("/usr/bin/kwin_wayland", copy)
    return [copy, "--virtual", "--xwayland", "--socket", SOCKET, "--width", str(session.width),
            "--height", str(session.height), "--no-lockscreen", "--no-global-shortcuts"]


def _weston(session):
    return ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
            f"--width={session.width}", f"--height={session.height}", "--use-pixman",
            "--xwayland", "--debug"]


@dataclasses.dataclass(frozen=True)
class Compositor:
    """How the suite starts a compositor and what it does that the cases allow for: they read
    these, never its name."""

    command: typing.Callable  # the command line for a WaylandSession
    package: str  # the Debian package it comes in
    # The X cookie it lets X clients in by, as a GNOME session does: a file in the runtime
    # folder by this pattern; None where it needs none.
    x_cookie: str = None
    # Input can reach a Wayland client only through the compositor's remote desktop interface,
    # and its key bindings (Alt+F4) only through its own input.
    remote_input: bool = False
    # It draws a Wayland window's frame itself when asked (xdg-decoration's server-side mode).
    frames_wayland_windows: bool = False
    # Its X window manager tells no frame and places X windows by its own policy only.
    places_x_windows_itself: bool = False


COMPOSITORS = {
    "mutter": Compositor(_mutter, "mutter", x_cookie=".mutter-Xwaylandauth.*", remote_input=True),
    "kwin": Compositor(_kwin, "kwin-wayland", frames_wayland_windows=True),
    "weston": Compositor(_weston, "weston", places_x_windows_itself=True),
}
KINDS = tuple(COMPOSITORS)


class WaylandSession(Desktop):
    """A compositor of `kind` on a headless 1024 x 768 output, with its session bus, its
    Xwayland and, on X, its own window manager. Usable wherever a Desktop is: the X side is
    reached as on Xvfb, through the X display."""

    def __init__(self, kind, width=1024, height=768):
        self.kind = kind
        self.width, self.height = width, height
        self.home = tempfile.mkdtemp(prefix=f"lumorka-{kind}-")
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_SESSION_TYPE="wayland")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM",
                     "LUMORKA_SHOW", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.processes, self.files, self.leftovers = [], [], []
        self.xvfb = None  # no X server of its own: the compositor starts its Xwayland
        self.x_socket = None
        self.actions = 0
        self.bus = None
        self._compositing = True  # every compositor composites: colours come from the window
        self.window_manager = kind
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        kind = self.kind
        self.start_session_bus(accessibility=False)
        sockets_before = set(os.listdir(X11_SOCKETS))
        self.log = open(os.path.join(self.home, "compositor.log"), "wb")
        self.files.append(self.log)
        self.compositor = self.spawn(self._command(), stderr=self.log)

        def new_x_socket():
            if self.compositor.poll() is not None:
                raise AssertionError(f"{kind} ended with status {self.compositor.returncode}: "
                                     f"{self.compositor_log()[-2000:]}")
            added = set(os.listdir(X11_SOCKETS)) - sockets_before
            ready = os.path.exists(os.path.join(self.runtime, SOCKET)) and added
            return sorted(added)[0] if ready else None

        self.x_socket = wait_for(f"{kind}'s Wayland and X displays", new_x_socket, 60)
        self.display = f":{self.x_socket[1:]}"
        self.env.update(DISPLAY=self.display, WAYLAND_DISPLAY=SOCKET)
        if cookie := COMPOSITORS[kind].x_cookie:
            self.env["XAUTHORITY"] = wait_for(f"{kind}'s X cookie", lambda: next(
                iter(glob.glob(os.path.join(self.runtime, cookie))), None))
        if self.places_windows_itself:
            # It frames nothing in X terms: it manages windows once its window manager is up.
            wait_for("the X window manager", lambda: "window id" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))
        else:
            self._wait_until_windows_are_managed()

    @property
    def places_windows_itself(self):
        return COMPOSITORS[self.kind].places_x_windows_itself

    def _command(self):
        return COMPOSITORS[self.kind].command(self)

    def compositor_log(self):
        with open(self.log.name, "rb") as log:
            return log.read().decode(errors="replace")

    def native_env(self):
        """The session's environment without its X display: the program can only go native."""
        env = dict(self.env)
        env.pop("DISPLAY")
        env.pop("XAUTHORITY", None)
        return env

    def close(self):
        super().close()
        if self.x_socket:
            _remove_stale_x_server(self.x_socket[1:])


def _remove_stale_x_server(number):
    """Killed, an X server leaves its lock and socket behind, and the next session's would not
    be told from them."""
    lock = f"/tmp/.X{number}-lock"
    try:
        with open(lock) as text:
            os.kill(int(text.read().strip()), 0)
        return  # its server still runs
    except ProcessLookupError:
        os.unlink(lock)
    except (OSError, ValueError):
        pass
    with contextlib.suppress(FileNotFoundError):
        os.unlink(os.path.join(X11_SOCKETS, f"X{number}"))


class ProtocolLog:
    """What a Wayland client asked and was told, from its WAYLAND_DEBUG=client lines."""

    def __init__(self, text):
        self.lines = [line for line in text.splitlines() if line.startswith("[")]

    def requests(self, interface, request):
        """The arguments of every `interface`@N.`request`(...) the client sent, as text."""
        pattern = re.compile(rf"-> {interface}@(\d+)\.{request}\((.*)\)$")
        return [m.groups() for m in map(pattern.search, self.lines) if m]

    def events(self, interface, event):
        pattern = re.compile(rf"\] {interface}@(\d+)\.{event}\((.*)\)$")
        return [m.groups() for m in map(pattern.search, self.lines) if m]

    def keyboard_focus(self):
        """The surface the keyboard's focus entered last ("wl_surface@N"), None after a leave."""
        focus = None
        for line in self.lines:
            if m := re.search(r"\] wl_keyboard@\d+\.enter\(\d+, (wl_surface@\d+)", line):
                focus = m.group(1)
            elif re.search(r"\] wl_keyboard@\d+\.(leave|enter)\(", line):
                focus = None
        return focus

    def pointer_events(self):
        """How many pointer enters, motions and leaves the client was told of."""
        return sum(1 for line in self.lines if re.search(r"\] wl_pointer@\d+\.(enter|motion|leave)\(", line))

    def pointer_position(self, surface):
        """Where the pointer stands in `surface` ("wl_surface@N"), surface-local, from its last
        enter and motions; None while it is elsewhere."""
        position = None
        for line in self.lines:
            if m := re.search(r"\] wl_pointer@\d+\.enter\(\d+, (wl_surface@\d+), ([-\d.]+), ([-\d.]+)\)",
                              line):
                position = (float(m.group(2)), float(m.group(3))) if m.group(1) == surface else None
            elif m := re.search(r"\] wl_pointer@\d+\.motion\(\d+, ([-\d.]+), ([-\d.]+)\)", line):
                position = (float(m.group(1)), float(m.group(2))) if position else None
            elif re.search(r"\] wl_pointer@\d+\.leave\(", line):
                position = None
        return position

    def surface_of(self, toplevel):
        """The wl_surface ("wl_surface@N") that the xdg_toplevel `toplevel` (its id) shows."""
        surfaces = {}
        for line in self.lines:
            if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), (wl_surface@\d+)\)", line):
                surfaces[m.group(1)] = m.group(2)
            elif m := re.search(rf"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@{toplevel}\)",
                                line):
                return surfaces.get(m.group(1))
        return None

    def toplevels(self):
        """The xdg_toplevel objects the client made, in order, by their ids."""
        pattern = re.compile(r"get_toplevel\(new id xdg_toplevel@(\d+)\)")
        return [m.group(1) for m in map(pattern.search, self.lines) if m]


class RemoteInput:
    """Keys and pointer moves sent into a mutter session through its RemoteDesktop interface
    (remote_input.py, run by Debian's python3, which has PyGObject)."""

    def __init__(self, session):
        self.session = session
        helper = os.path.join(os.path.dirname(__file__), "remote_input.py")
        # Its standard input stays open: the remote session lives as long as the helper.
        self.process = subprocess.Popen([SYSTEM_PYTHON, helper], env=session.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        start_new_session=True)
        session.processes.append(self.process)
        if self.process.stdout.readline() != b"ready\n":
            raise AssertionError("mutter's remote desktop session did not start")
        # The seat gets its remote keyboard and pointer with their first event, which goes
        # nowhere: one of each now.
        self.key("shift")
        self.move(1, 1)

    def _send(self, step):
        self.session.actions += 1
        self.process.stdin.write(f"{step}\n".encode())
        self.process.stdin.flush()
        if self.process.stdout.readline() != b"ok\n":
            raise AssertionError(f"{step} was not sent")

    def key(self, *keys):
        """Each key in turn, pressed and released; "alt+F4" holds Alt round F4."""
        for key in keys:
            self._send(f"key {key}")

    def move_to(self, x, y):
        """The pointer to (x, y) on the output: into its corner first, where it stops."""
        self._send(f"move {-2 * self.session.width} {-2 * self.session.height}")
        self._send(f"move {x} {y}")

    def move(self, dx, dy):
        self._send(f"move {dx} {dy}")

    def press(self):
        self._send("press")

    def release(self):
        self._send("release")


if __name__ == "__main__":
    print(";".join(KINDS))  # for the build: a ctest entry each
