#!/usr/bin/env python3
"""Runs a Windows program under Wine as the tests need it: in a prefix of its own, cloned from a
prepared one, with its wineserver and Wine's services started beforehand (they would otherwise hold
the test's output open after it ends), on an X server of its own when a window is to be shown.

    wine_run.py --prepare DIR       prepares the prefix that the runs clone
    wine_run.py PROGRAM [ARGS...]   runs PROGRAM and exits with its status

Environment: LUMORKA_WINE_TEMPLATE, the prepared folder; LUMORKA_WINE_DISPLAY=1, an X server."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
FONTS = "/usr/share/wine/fonts"
# No Mono or Gecko installer and no desktop menu entries written; only errors said, and not even
# those (a test reads the program's output, not Wine's).
QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"}


def wine_environment(folder):
    env = dict(os.environ, **QUIET)
    env.update(WINEPREFIX=os.path.join(folder, "prefix"), HOME=os.path.join(folder, "home"),
               XDG_CONFIG_HOME=os.path.join(folder, "home", ".config"),
               XDG_DATA_HOME=os.path.join(folder, "home", ".local", "share"))
    return env


def wine_version():
    return subprocess.run([WINE, "--version"], capture_output=True, text=True).stdout.strip()


def prepare(folder):
    stamp = os.path.join(folder, "prepared")
    version = wine_version()
    if os.path.exists(stamp) and open(stamp).read() == version:
        return 0
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "home"))
    env = wine_environment(folder)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    subprocess.run([WINE, "wineboot", "-i"], check=True, **quiet)
    # A crash ends the program with a status of its own (5), with no dialog waiting for a click.
    for key, value in [(r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug",
                        ["/v", "Debugger", "/d", "none.exe"]),
                       (r"HKCU\Software\Wine\WineDbg", ["/v", "ShowCrashDialog", "/t", "REG_DWORD",
                                                        "/d", "0"])]:
        subprocess.run([WINE, "reg", "add", key, *value, "/f"], check=True, **quiet)
    subprocess.run([WINESERVER, "-w"], check=True, **quiet)
    # Debian's Wine does not look in its own font folder: its bitmap faces ("MS Sans Serif") are
    # given to the prefix as Windows has them.
    fonts = os.path.join(folder, "prefix", "drive_c", "windows", "Fonts")
    for name in os.listdir(FONTS):
        with contextlib.suppress(FileExistsError):
            os.symlink(os.path.join(FONTS, name), os.path.join(fonts, name))
    with open(stamp, "w") as out:
        out.write(version)
    return 0


def clone(template, folder):
    """A prefix of its own in `folder`: hard links, but for the registry, which Wine rewrites."""
    subprocess.run(["cp", "-al", os.path.join(template, "prefix"), os.path.join(folder, "prefix")],
                   check=True)
    for name in os.listdir(os.path.join(template, "prefix")):
        if name.endswith(".reg"):
            target = os.path.join(folder, "prefix", name)
            os.unlink(target)
            shutil.copy(os.path.join(template, "prefix", name), target)
    os.makedirs(os.path.join(folder, "home"))


@contextlib.contextmanager
def x_server():
    """An X server of its own (Xvfb, 1280 x 1024), its display name yielded."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    try:
        if not number:
            raise SystemExit("wine_run: Xvfb did not start")
        yield ":" + number
    finally:
        server.terminate()
        server.wait()


def run(program, arguments):
    template = os.environ.get("LUMORKA_WINE_TEMPLATE")
    if not template or not os.path.exists(os.path.join(template, "prepared")):
        print("wine_run: LUMORKA_WINE_TEMPLATE names no prepared prefix", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="lumorka-wine-") as folder, \
            contextlib.ExitStack() as stack:
        clone(template, folder)
        env = wine_environment(folder)
        env.pop("WAYLAND_DISPLAY", None)
        if os.environ.get("LUMORKA_WINE_DISPLAY") == "1":
            env["DISPLAY"] = stack.enter_context(x_server())
        else:
            env.pop("DISPLAY", None)
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        server = subprocess.Popen([WINESERVER, "-f", "-p"], start_new_session=True, **quiet)
        try:
            subprocess.run([WINE, "cmd", "/c", "exit"], **quiet)  # Wine's services, started
            return subprocess.run([WINE, program, *arguments], env=env).returncode
        finally:
            subprocess.run([WINESERVER, "-k"], **quiet)
            server.wait()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--prepare":
        return prepare(os.path.abspath(sys.argv[2]))
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run(sys.argv[1], sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
