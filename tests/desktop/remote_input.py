"""Types and points into a mutter session through its RemoteDesktop interface, as a remote
desktop client does: real input, which reaches the compositor's own key bindings and Wayland
clients alike.

Run with Debian's python3 (PyGObject) and the session's DBUS_SESSION_BUS_ADDRESS. Reads one step
a line from standard input and answers "ok" once it is sent: "key F10", "key alt+F4" (Alt held
round F4), "move DX DY" (the pointer, relative), "press" and "release" (the left button). The
remote session lives as long as this process's bus connection."""

import os
import sys

from gi.repository import Gio, GLib

KEYSYMS = {"shift": 0xFFE1, "F10": 0xFFC7, "Return": 0xFF0D, "Escape": 0xFF1B, "Down": 0xFF54, "alt": 0xFFE9,
           "F4": 0xFFC1}
SERVICE = "org.gnome.Mutter.RemoteDesktop"
LEFT_BUTTON = 0x110  # BTN_LEFT


def main():
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(path, interface, method, arguments=None):
        return bus.call_sync(SERVICE, path, interface, method, arguments, None, 0, 10000,
                             None).unpack()

    path = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession")[0]
    session = SERVICE + ".Session"
    call(path, session, "Start")

    def keysym(name, down):
        call(path, session, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (KEYSYMS[name], down)))

    def key(combination):
        *modifiers, last = combination.split("+")
        for modifier in modifiers:
            keysym(modifier, True)
        keysym(last, True)
        keysym(last, False)
        for modifier in reversed(modifiers):
            keysym(modifier, False)

    def button(down):
        call(path, session, "NotifyPointerButton", GLib.Variant("(ib)", (LEFT_BUTTON, down)))

    print("ready", flush=True)
    for line in sys.stdin:
        step, *arguments = line.split()
        if step == "key":
            key(arguments[0])
        elif step == "move":
            call(path, session, "NotifyPointerMotionRelative",
                 GLib.Variant("(dd)", tuple(map(float, arguments))))
        else:
            button(step == "press")
        print("ok", flush=True)


if __name__ == "__main__":
    main()
