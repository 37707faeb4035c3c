"""scripts/layering run on small trees: each case is a tree of includes, the arrows the script
must report against the layering, and the exit status it must give."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "layering")

# A tree that keeps the layering: screens on the model, screens on each other, shooter on
# chain one way, the game on the engine, platform on the engine's other folders.
GOOD = {
    "Classes/chain/Ball.cpp": ['"Ball.h"', '"data/Level.h"', '"engine/scene/Node.h"'],
    "Classes/chain/Ball.h": [],
    "Classes/data/Level.h": [],
    "Classes/shooter/Cannon.cpp": ['"chain/Ball.h"'],
    "Classes/play/PlayScene.cpp": ['"chain/Ball.h"', '"shooter/Cannon.h"', '"menus/Map.h"'],
    "Classes/play/PlayScene.h": [],
    "Classes/shooter/Cannon.h": [],
    "Classes/menus/Map.h": ['"play/PlayScene.h"'],
    "Classes/sound/Sounds.cpp": ['"data/Level.h"'],
    "Classes/shell/Start.cpp": ['"menus/Map.h"', '"engine/platform/Director.h"'],
    "engine/scene/Node.h": ['"engine/render/Renderer.h"'],
    "engine/render/Renderer.h": [],
    "engine/platform/Director.h": ['"engine/scene/Node.h"', '"engine/platform/View.h"'],
    "engine/platform/View.h": [],
}


def with_files(base, **changes):
    tree = dict(base)
    for path, includes in changes.items():
        tree[path.replace("__", "/").replace("_DOT_", ".")] = includes
    return tree


CASES = [
    # name, tree, exceptions file text (None: none), status, lines the report must hold
    ("a tree that keeps the layering passes", GOOD, None, 0, ["layering: ok"]),
    ("a model folder including a screen fails",
     with_files(GOOD, **{"Classes__data__Level_DOT_h": ['"shell/Start.h"'],
                         "Classes__shell__Start_DOT_h": []}),
     None, 1, ["AGAINST THE LAYERING: data -> shell"]),
    ("the chain including the play screen fails; a bare name in its own folder is no arrow",
     with_files(GOOD, **{"Classes__chain__Seq_DOT_cpp": ['"Ball.h"', '"play/PlayScene.h"']}),
     None, 1, ["AGAINST THE LAYERING: chain -> play"]),
    ("chain and shooter including each other fail both ways",
     with_files(GOOD, **{"Classes__chain__Ball_DOT_h": ['"shooter/Cannon.h"']}),
     None, 1, ["AGAINST THE LAYERING: chain -> shooter",
               "AGAINST THE LAYERING: shooter -> chain"]),
    ("an engine folder reaching up into platform fails",
     with_files(GOOD, **{"engine__scene__Node_DOT_h": ['"engine/platform/Director.h"']}),
     None, 1, ["AGAINST THE LAYERING: engine/scene -> engine/platform"]),
    ("the engine including the game fails",
     with_files(GOOD, **{"engine__render__Renderer_DOT_h": ['"chain/Ball.h"']}),
     None, 1, ["AGAINST THE LAYERING: engine/render -> chain"]),
    ("a listed arrow is reported and tolerated",
     with_files(GOOD, **{"engine__scene__Node_DOT_h": ['"engine/platform/Director.h"']}),
     "engine/scene -> engine/platform  # being handed down\n", 0,
     ["listed: engine/scene -> engine/platform", "layering: ok (1 listed exception(s))"]),
    ("a listed arrow that is gone fails, so that the list only shrinks", GOOD,
     "# comment\nchain -> play  # the old circle\n", 1,
     ["STALE EXCEPTION: chain -> play"]),
    ("an unlisted arrow still fails beside a listed one",
     with_files(GOOD, **{"engine__scene__Node_DOT_h": ['"engine/platform/Director.h"'],
                         "Classes__sound__Sounds_DOT_cpp": ['"menus/Map.h"']}),
     "engine/scene -> engine/platform  # being handed down\n", 1,
     ["listed: engine/scene -> engine/platform", "AGAINST THE LAYERING: sound -> menus"]),
    ("an exception without a reason is refused", GOOD, "chain -> play\n", 2, []),
]


def write_tree(root, tree):
    for path, includes in tree.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write("#pragma once\n#include <vector>\n")
            out.writelines(f"#include {name}\n" for name in includes)


class LayeringScript(unittest.TestCase):
    def test_cases(self):
        for name, tree, exceptions, status, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, tree)
                listed = os.path.join(root, "exceptions")
                if exceptions is not None:
                    with open(listed, "w", encoding="utf-8") as out:
                        out.write(exceptions)
                run = subprocess.run(
                    [sys.executable, SCRIPT, "--root", root, "--exceptions", listed],
                    capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                for line in expected:
                    self.assertIn(line, run.stdout)
                if status == 0:
                    self.assertNotIn("AGAINST THE LAYERING", run.stdout)

    def test_graph_counts_include_lines(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD)
            run = subprocess.run([sys.executable, SCRIPT, "--root", root,
                                  "--exceptions", os.path.join(root, "none")],
                                 capture_output=True, text=True, check=False)
            self.assertIn("  play -> chain 1, menus 1, shooter 1", run.stdout)
            self.assertIn("  engine/platform -> engine/scene 1", run.stdout)


if __name__ == "__main__":
    unittest.main()
