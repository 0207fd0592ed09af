#!/usr/bin/env python3
"""Checks that every C++ file of the project is as clang-format, with the project's .clang-format,
writes it; names each file it would change and exits 1 if there is any.

    python3 tools/check_format.py [project root] [clang-format]"""

import os
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
CLANG_FORMAT = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
SKIPPED = {".git", "node_modules"}
SOURCES = (".cpp", ".h")


def sources():
    for folder, folders, files in os.walk(ROOT):
        # Build folders (build, build-test, ...) hold generated code.
        folders[:] = sorted(f for f in folders if f not in SKIPPED and not f.startswith("build"))
        yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith(SOURCES))


def main():
    changed = []
    for path in sources():
        with open(path, "rb") as source:
            text = source.read()
        formatted = subprocess.run([CLANG_FORMAT, f"--assume-filename={path}", "--style=file"],
                                   input=text, capture_output=True, check=True, cwd=ROOT).stdout
        if formatted != text:
            changed.append(os.path.relpath(path, ROOT))
    for path in changed:
        print(f"clang-format would change {path}")
    print(f"{len(changed)} files to change")
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
