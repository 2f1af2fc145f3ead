#!/usr/bin/env python3
"""Runs scripts/check-layers.py on scratch trees, a case per rule it guards.

Usage: check_layers_test.py CHECK_SCRIPT
"""
import os
import subprocess
import sys
import tempfile

LAYERS = "# lowest first\ncommon\nminigames/framework\nminigames/puzzle\ncity\n"

# Files of the tree every case starts from: each area includes itself and
# the areas below it.
BASE = {
    "common/Record.h": "#pragma once\n",
    "minigames/framework/Game.h": '#include "game/common/Record.h"\n',
    "minigames/puzzle/Sort.h": '#include "game/minigames/framework/Game.h"\n',
    "city/City.cpp": '#include "game/city/City.h"\n#include "game/minigames/puzzle/Sort.h"\n',
    "city/City.h": '#include "game/common/Record.h"\n',
}

BAD_INCLUDE = '#include "game/city/City.h"\n'

# Files outside src/game, by their place relative to it.
ROOT = "../../"
ENGINE_ONLY = '#include "engine/WorldInternals.h"\n'
BASE.update({
    ROOT + "src/engine/Routine.cpp": ENGINE_ONLY,
    ROOT + "tests/engine/RoutineTest.cpp": ENGINE_ONLY,
    ROOT + "apps/trekvale/Main.cpp": '#include "engine/World.h"\n',
})

CASES = [
    # name, files to add or replace, expected exit, expected line
    ("only downward includes pass", {}, 0, None),
    ("an include of a higher area fails", {"common/Bad.cpp": "// x\n" + BAD_INCLUDE}, 1,
     "src/game/common/Bad.cpp:2: area common includes area city, which is above it"),
    ("subfolders of minigames are areas of their own",
     {"minigames/framework/Game.h": '#include "game/minigames/puzzle/Sort.h"\n'}, 1,
     "src/game/minigames/framework/Game.h:1: area minigames/framework includes area minigames/puzzle"),
    ("an include of a higher area fails in a header too", {"minigames/puzzle/Sort.h": BAD_INCLUDE}, 1,
     "src/game/minigames/puzzle/Sort.h:1: area minigames/puzzle includes area city"),
    ("a folder missing from LAYERS fails", {"travel/Globe.h": "#pragma once\n"}, 1,
     "folder travel is in no area of LAYERS"),
    ("an include of an unlisted folder fails", {"city/Walk.cpp": '#include "game/travel/Globe.h"\n'}, 1,
     "src/game/city/Walk.cpp:1: includes game/travel/Globe.h, which is in no area of LAYERS"),
    ("the engine's internals outside the engine and its tests fail",
     {ROOT + "apps/trekvale/Main.cpp": '#include "engine/World.h"\n' + ENGINE_ONLY}, 1,
     "apps/trekvale/Main.cpp:2: includes the engine-only WorldInternals.h"),
]


def run_case(script, files):
    with tempfile.TemporaryDirectory() as root:
        game = os.path.join(root, "src", "game")
        tree = dict(BASE)
        tree.update(files)
        for rel, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(game, rel)), exist_ok=True)
            with open(os.path.join(game, rel), "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(game, "LAYERS"), "w", encoding="utf-8") as f:
            f.write(LAYERS)
        result = subprocess.run([sys.executable, script, root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout + result.stderr


def main():
    script = sys.argv[1]
    failed = 0
    for name, files, want_code, want_line in CASES:
        code, output = run_case(script, files)
        ok = code == want_code and (want_line is None or want_line in output)
        if want_code == 0 and output.strip():
            ok = False
        print(f"{'ok  ' if ok else 'FAIL'} {name}")
        if not ok:
            print(f"     exit {code} (want {want_code}), output:\n{output}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
