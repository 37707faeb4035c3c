"""scripts/complexity run on a small tree: one function too long, one too tangled, one long
switch of cases and short ones, checked with and without their exceptions."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "complexity")


def long_function():
    body = "".join(f"    total += {i};\n" for i in range(70))
    return "int longOne() {\n    int total = 0;\n" + body + "    return total;\n}\n"


# Nested loops and branches: well past a cognitive complexity of 25, in few lines.
TANGLED = """
int tangled(int a, int b) {
    int n = 0;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            if (i > j && (i % 2 == 0 || j % 3 == 0)) {
                while (n < i) {
                    if (n % 2) { n += 2; } else if (n % 3) { n += 3; } else { ++n; }
                }
            } else if (j > i) {
                for (int k = 0; k < j; ++k) { if (k % 5 == 0 && k > 2) { --n; } }
            }
        }
    }
    return n;
}
"""

SHORT = "int shortOne(int a) { return a > 0 ? a : -a; }\n"

TREE = {
    "Classes/data/Long.cpp": long_function() + SHORT,
    "engine/base/Tangled.cpp": TANGLED,
    "tools/gen/Short.cpp": SHORT.replace("shortOne", "other"),
    # Outside the three folders: not checked.
    "tests/Long.cpp": long_function(),
}


def make_tree(root):
    entries = []
    for path, text in TREE.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
        entries.append({"directory": root, "file": full,
                        "command": f"c++ -std=c++20 -c {full} -o /dev/null"})
    os.makedirs(os.path.join(root, "build"))
    with open(os.path.join(root, "build", "compile_commands.json"), "w",
              encoding="utf-8") as out:
        json.dump(entries, out)


CASES = [
    # name, exceptions file text, status, lines the report must hold, lines it must not
    ("functions past the limits fail", "", 1,
     ["PAST THE LIMITS: Classes/data/Long.cpp longOne (exceeds recommended size)",
      "PAST THE LIMITS: engine/base/Tangled.cpp tangled (has cognitive complexity of"],
     ["shortOne", "other", "tests/Long.cpp"]),
    ("listed functions are reported and tolerated",
     "Classes/data/Long.cpp longOne  # one table\nengine/base/Tangled.cpp tangled  # being split\n",
     0, ["listed: Classes/data/Long.cpp longOne", "complexity: ok (2 listed exception(s))"], []),
    ("an unlisted one still fails beside a listed one",
     "engine/base/Tangled.cpp tangled  # being split\n", 1,
     ["listed: engine/base/Tangled.cpp tangled", "PAST THE LIMITS: Classes/data/Long.cpp longOne"],
     []),
    ("a listed function within the limits fails, so that the list only shrinks",
     "Classes/data/Long.cpp longOne  # one table\nengine/base/Tangled.cpp tangled  # split\n"
     "tools/gen/Short.cpp other  # was long\n", 1,
     ["STALE EXCEPTION: tools/gen/Short.cpp other"], []),
    ("an exception without a reason is refused", "Classes/data/Long.cpp longOne\n", 2, [], []),
]


class ComplexityCheck(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            for name, exceptions, status, present, absent in CASES:
                with self.subTest(name):
                    listed = os.path.join(root, "exceptions")
                    with open(listed, "w", encoding="utf-8") as out:
                        out.write(exceptions)
                    run = subprocess.run(
                        [sys.executable, SCRIPT, "--root", root, "--build",
                         os.path.join(root, "build"), "--exceptions", listed, "--jobs", "2"],
                        capture_output=True, text=True, check=False)
                    self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                    for line in present:
                        self.assertIn(line, run.stdout)
                    for text in absent:
                        self.assertNotIn(text, run.stdout)


if __name__ == "__main__":
    unittest.main()
