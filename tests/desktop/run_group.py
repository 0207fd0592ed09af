"""Runs desktop groups as ctest does, each group a module of groups/ holding one DesktopCase:

    python3 run_group.py [-v] Group[.test] ...    runs them; the last line counts the input and
                                                  window actions driven through the X server
    python3 run_group.py --list [RUN]             the groups (those that join RUN: "window
                                                  managers", "scaled", "sanitized"), for the build
"""

import importlib
import os
import sys
import types
import unittest

import cases

GROUPS_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "groups")


def groups():
    """Every group, by name, in the order of their modules' names."""
    sys.path.insert(0, GROUPS_FOLDER)
    found = {}
    for file in sorted(os.listdir(GROUPS_FOLDER)):
        if not file.endswith(".py"):
            continue
        module = importlib.import_module(file[:-3])
        cases_there = [value for value in vars(module).values() if isinstance(value, type) and
                       issubclass(value, cases.DesktopCase) and value.__module__ == module.__name__]
        if len(cases_there) != 1:
            raise SystemExit(f"groups/{file} holds {len(cases_there)} groups, not one")
        found[cases_there[0].__name__] = cases_there[0]
    return found


def main(arguments):
    everything = groups()
    if arguments[:1] == ["--list"]:
        run = " ".join(arguments[1:])
        print(";".join(name for name, group in everything.items() if not run or run in group.runs))
        return 0
    namespace = types.ModuleType("groups")
    vars(namespace).update(everything)
    program = unittest.main(module=namespace, argv=[sys.argv[0], *arguments], exit=False,
                            verbosity=2)
    print(f"{cases.ACTIONS} input and window actions driven through the X server")
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
