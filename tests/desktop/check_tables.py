"""Checks that build.sh installs, for the tests, the package of every window manager and compositor
of the suite's tables; names each one missing and exits 1 if there is any.

    python3 tests/desktop/check_tables.py build.sh"""

import re
import sys

from desktop import WINDOW_MANAGERS
from wayland import COMPOSITORS


def test_packages(script):
    """The packages of build.sh's test_packages list (comments dropped)."""
    found = re.search(r"^test_packages=\((.*?)^\)", script, re.M | re.S)
    if not found:
        raise SystemExit("build.sh has no test_packages list")
    return {word for line in found.group(1).splitlines() for word in line.split("#")[0].split()}


def main():
    with open(sys.argv[1], encoding="utf-8") as script:
        installed = test_packages(script.read())
    tables = {**{f"window manager {n}": m.package for n, m in WINDOW_MANAGERS.items()},
              **{f"compositor {n}": c.package for n, c in COMPOSITORS.items()}}
    missing = {what: package for what, package in tables.items() if package not in installed}
    for what, package in missing.items():
        print(f"build.sh does not install {package}, the package of the {what}")
    print(f"{len(tables)} window managers and compositors, {len(missing)} packages missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
