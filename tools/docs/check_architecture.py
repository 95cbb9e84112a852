#!/usr/bin/env python3
"""Holds docs/architecture.md against the code: every path it names exists, the engine's table
of which folder includes which is what the includes say (no arrow missing, none extra), and the
layers point one way only (app -> game -> engine). Prints each fault; exit 1 when there is one.

    python3 tools/docs/check_architecture.py [docs/architecture.md]
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOPS = ("engine", "game", "app", "tools", "tests", "docs", "content", "bench", "fuzz", "scripts")


def sources(top):
    for folder, _, files in os.walk(os.path.join(ROOT, top)):
        for f in files:
            if f.endswith((".h", ".cpp")):
                path = os.path.join(folder, f)
                yield os.path.relpath(path, ROOT), open(path, encoding="utf-8").read()


def included(text):
    return re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.M)


def engine_folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) + "/" if parts[0] == "engine" and len(parts) > 2 else None


def main():
    doc_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "architecture.md")
    doc = open(doc_path, encoding="utf-8").read()
    faults = []

    # Paths: any word that starts at a top folder of the tree; placeholders like <subsystem> excepted.
    for path in sorted(set(re.findall(r"\b(?:%s)/[\w./-]*" % "|".join(TOPS), doc))):
        path = path.rstrip(".")
        if not os.path.exists(os.path.join(ROOT, path)):
            faults.append("names %s, which does not exist" % path)

    # The engine's table: | `engine/x/` | ... | `engine/y/` `engine/z/` |  (or "nothing").
    drawn = {}
    for line in doc.splitlines():
        m = re.match(r"\|\s*`(engine/\w+/)`\s*\|[^|]*\|([^|]*)\|\s*$", line)
        if m:
            drawn[m.group(1)] = set(re.findall(r"`(engine/\w+/)`", m.group(2)))
    actual = {}
    layers = set()
    for top in ("engine", "game", "app"):
        for path, text in sources(top):
            here = engine_folder(path)
            for inc in included(text):
                if top == "engine" and inc.split("/")[0] in ("game", "app"):
                    faults.append("%s includes %s: the engine includes no game or app" % (path, inc))
                if top == "game" and inc.split("/")[0] == "app":
                    faults.append("%s includes %s: the game includes no app" % (path, inc))
                layers.add((top, inc.split("/")[0]))
                there = engine_folder(inc)
                if here and there and there != here:
                    actual.setdefault(here, set()).add(there)
    folders = {engine_folder(p + "/x") for p in (os.path.join("engine", d) for d in os.listdir(os.path.join(ROOT, "engine")))
               if os.path.isdir(os.path.join(ROOT, p))}
    for folder in sorted(folders - set(drawn)):
        faults.append("the engine's table has no row for %s" % folder)
    for folder, drawn_to in sorted(drawn.items()):
        real = actual.get(folder, set())
        for to in sorted(drawn_to - real):
            faults.append("draws %s -> %s, which no include has" % (folder, to))
        for to in sorted(real - drawn_to):
            faults.append("%s includes %s, which the table does not draw" % (folder, to))

    for layer in (("app", "game"), ("game", "engine")):
        if layer not in layers:
            faults.append("draws %s -> %s, which no include has" % layer)

    for f in faults:
        print("docs/architecture.md: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
