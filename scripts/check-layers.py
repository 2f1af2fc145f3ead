#!/usr/bin/env python3
"""Checks that the game's areas include each other in the order of
src/game/LAYERS: an area includes only itself and the areas listed before it.

Usage: scripts/check-layers.py [ROOT]   (ROOT defaults to the repository)

The engine's own header of world internals (src/engine/WorldInternals.h)
is included only under src/engine and tests/engine: the game, the program,
the benchmarks and the other tests see the world through World.h.

There are no exceptions. Exits 1 with one line per finding.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")
ENGINE_ONLY = re.compile(r'^\s*#\s*include\s+[<"]([^">]*/)?WorldInternals\.h[">]')
# Folders of C++ sources, and the ones of them that may include ENGINE_ONLY.
SOURCE_ROOTS = ("src", "apps", "bench", "tests", "backend")
ENGINE_ONLY_USERS = ("src/engine/", "tests/engine/")


def read_entries(path):
    """Lines of a list file without comments and blanks."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                entries.append(line)
    return entries


def area_of(rel, areas):
    """The longest listed area that holds rel (a path under src/game)."""
    best = None
    for area in areas:
        if rel.startswith(area + "/") and (best is None or len(area) > len(best)):
            best = area
    return best


def engine_only_findings(root):
    """Includes of the engine's internals from outside the engine."""
    findings = []
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                if path.startswith(ENGINE_ONLY_USERS):
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if ENGINE_ONLY.match(line):
                            findings.append(f"{path}:{number}: includes the engine-only WorldInternals.h; "
                                            "use what World.h offers")
    return findings


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.normpath(root)
    game = os.path.join(root, "src", "game")
    layers_path = "src/game/LAYERS"

    order = read_entries(os.path.join(root, layers_path))
    rank = {area: i for i, area in enumerate(order)}

    findings = []
    for area in order:
        if not os.path.isdir(os.path.join(game, area)):
            findings.append(f"{layers_path}: area {area} has no folder")
    for dirpath, dirnames, filenames in os.walk(game):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), game).replace(os.sep, "/")
            path = "src/game/" + rel
            area = area_of(rel, order)
            if area is None:
                findings.append(f"{path}: folder {os.path.dirname(rel) or '.'} is in no area of LAYERS")
                continue
            with open(os.path.join(game, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = area_of(match.group(1), order)
                    if target is None:
                        findings.append(f"{path}:{number}: includes game/{match.group(1)}, which is in no area of LAYERS")
                    elif rank[target] > rank[area]:
                        findings.append(f"{path}:{number}: area {area} includes area {target}, which is above it")
    findings.extend(engine_only_findings(root))

    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
