#!/usr/bin/env python3
"""Checks the include graph of the program's own code: every include resolves to a file of a floor
that the including file's floor may use, Qt is included only by the Qt floor and Windows only by
the Win32 floor, and no header
includes itself round a cycle, nor does any unit (a header with its source file) use itself round
a cycle of other units. Prints the floors' dependencies; exits 1 on any violation.

    python3 tools/check_layers.py [project root]"""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

# Floor name -> (source folders, include roots it exposes, floors it may include)
FLOORS = {
    "types": (["vcl/types"], ["vcl/types/include"], []),
    "layout": (["vcl/layout"], ["vcl/layout/include"], ["types"]),
    # The native interfaces, toolkit-free; the native floors that implement them follow.
    "native": (["vcl/native/include"], ["vcl/native/include"], ["types"]),
    "components": (["vcl/components"], ["vcl/components/include"], ["types", "layout"]),
    "controls": (["vcl/controls"], ["vcl/controls/include"], ["types", "layout", "components", "native"]),
    "rules": (["rules"], ["."], ["types"]),
    "window": (["window"], ["."], ["types", "layout", "components", "native", "controls", "rules"]),
    "app": (["app"], ["."], ["types", "layout", "components", "native", "controls", "window"]),
}
# Each native floor (the build chooses one: LUMORKA_NATIVE_FLOOR) is a folder of vcl/native beside
# include/, with its private headers in src/ and its toolkit-facing ones in include/.
NATIVE_FLOORS = {"native"}
for _folder in sorted(os.listdir(os.path.join(ROOT, "vcl/native"))):
    if _folder != "include" and os.path.isfile(os.path.join(ROOT, "vcl/native", _folder, "CMakeLists.txt")):
        FLOORS[f"native-{_folder}"] = ([f"vcl/native/{_folder}"], [f"vcl/native/{_folder}/include"],
                                       ["types", "native"])
        NATIVE_FLOORS.add(f"native-{_folder}")
QT_FLOORS = {"native-qt"}
WINDOWS_FLOORS = {"native-win32"}
WINDOWS_HEADER = re.compile(r"(windows|windowsx|winuser|wingdi|winbase|commctrl|oleacc)\.h$", re.I)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def floor_of(path):
    rel = os.path.relpath(path, ROOT)
    for name, (folders, _, _) in FLOORS.items():
        if any(rel == f or rel.startswith(f + "/") for f in folders):
            return name
    return None


def sources():
    for name, (folders, _, _) in FLOORS.items():
        for folder in folders:
            for base, _, files in os.walk(os.path.join(ROOT, folder)):
                for file in files:
                    if file.endswith((".h", ".cpp")):
                        yield os.path.join(base, file)


def resolve(including, target):
    """The project file an include names, or None for a system or toolkit header."""
    candidates = [os.path.join(os.path.dirname(including), target)]
    floor = floor_of(including)
    if floor in NATIVE_FLOORS - {"native"}:  # the floor's private headers
        candidates += [os.path.join(ROOT, FLOORS[floor][0][0], "src", target)]
    for _, (_, roots, _) in FLOORS.items():
        candidates += [os.path.join(ROOT, r, target) for r in roots]
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def main():
    problems, graph, uses = [], {}, {}
    for path in sources():
        text = open(path, encoding="utf-8").read()
        floor = floor_of(path)
        graph[path] = []
        for kind, target in INCLUDE.findall(text):
            rel = os.path.relpath(path, ROOT)
            if kind == "<" and re.match(r"Q[A-Za-z]|Qt", target) and floor not in QT_FLOORS:
                problems.append(f"{rel}: includes the Qt header <{target}> outside the Qt floor")
            if kind == "<" and WINDOWS_HEADER.match(target) and floor not in WINDOWS_FLOORS:
                problems.append(f"{rel}: includes the Windows header <{target}> outside the Win32 floor")
            if kind != '"':
                continue
            resolved = resolve(path, target)
            if resolved is None:
                problems.append(f'{rel}: "{target}" is no file of the project')
                continue
            graph[path].append(resolved)
            other = floor_of(resolved)
            if other != floor:
                uses.setdefault(floor, set()).add(other)
                if other not in FLOORS[floor][2]:
                    problems.append(f'{rel}: the {floor} floor includes "{target}" of the {other} floor')
            if (floor in NATIVE_FLOORS and other != "types"
                    and re.match(r"T[A-Z]\w*\.h$", os.path.basename(resolved))):
                problems.append(f'{rel}: the native part includes the class header "{target}"')

    # Cycles, by depth-first search over the graph of units: a header and its source file are one
    # unit, so that two units whose sources include each other's headers are a cycle too.
    def unit(path):
        return os.path.splitext(path)[0]

    units = {}
    for path, targets in graph.items():
        units.setdefault(unit(path), set()).update(unit(t) for t in targets if unit(t) != unit(path))
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(units.get(node, [])):
            if state.get(nxt) == "open":
                cycle = stack[stack.index(nxt):] + [nxt]
                problems.append("include cycle: " + " -> ".join(os.path.relpath(c, ROOT) for c in cycle))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    for node in sorted(units):
        if node not in state:
            visit(node)

    edges = sum(len(v) for v in graph.values())
    print(f"{len(graph)} files, {edges} includes of the project's own files")
    for floor in FLOORS:
        print(f"  {floor:<10} includes {', '.join(sorted(uses.get(floor, []))) or 'nothing but itself'}")
    for problem in problems:
        print("PROBLEM: " + problem)
    print("no cycles, no include across the floors' order, Qt only in the Qt floor, Windows only in the Win32 floor"
          if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
