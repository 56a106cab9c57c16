"""docs_check.py on small trees of its own: it reads the tree's CMake files, never those behind a
symbolic link or in a build folder, and ends on a tree whose links lead back into it.

Usage: docs_check_test.py   (run by ctest as tst_docs_check)
"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "docs_check.py")

# Where a CMakeLists.txt that makes a program may stand, and whether the check is to count it.
PLACES = [
    ("src/real", True, None),
    ("build", False, None),                       # the usual build folder
    ("build-windows", False, None),               # the Windows edition's
    ("out", False, "CMakeCache.txt"),             # a build folder of any name
    (".git/modules", False, None),                # hidden folders
    ("linked", False, "symlinked folder"),        # behind a link to a folder outside the tree
    ("filelink", False, "symlinked file"),        # a CMakeLists.txt that is a link itself
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def target(place):
    return "prog_" + place.replace("/", "_").replace(".", "").replace("-", "_")


class DocsCheck(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.addCleanup(self.temp.cleanup)
        self.tree = os.path.join(self.temp.name, "tree")
        outside = os.path.join(self.temp.name, "outside")
        write(os.path.join(self.tree, "scripts", "screenshots.sh"), "#!/bin/sh\n")
        write(os.path.join(self.tree, "CMakeLists.txt"), "project(fixture)\n")
        for place, _, how in PLACES:
            cmake = f"add_executable({target(place)} main.cpp)\n"
            folder = os.path.join(self.tree, place)
            if how == "symlinked folder":
                write(os.path.join(outside, place, "CMakeLists.txt"), cmake)
                os.symlink(os.path.join(outside, place), folder)
            elif how == "symlinked file":
                write(os.path.join(outside, "file", "CMakeLists.txt"), cmake)
                os.makedirs(folder)
                os.symlink(os.path.join(outside, "file", "CMakeLists.txt"),
                           os.path.join(folder, "CMakeLists.txt"))
            else:
                write(os.path.join(folder, "CMakeLists.txt"), cmake)
                if how:
                    write(os.path.join(folder, how), "")
        # Links back to the tree's top: followed, two of them are 2^40 walks.
        os.symlink("..", os.path.join(self.tree, "src", "up"))
        os.symlink(self.tree, os.path.join(self.tree, "src", "top"))
        # Our program: its options, and no kinds to count.
        self.program = os.path.join(self.temp.name, "bin", "nukaporu")
        write(self.program, "#!/bin/sh\n[ \"$1\" = --help ] && echo '--help --list-kinds'\n"
                            "exit 0\n")
        os.chmod(self.program, 0o755)

    def check(self, readme):
        write(os.path.join(self.tree, "README.md"), textwrap.dedent(readme))
        try:
            run = subprocess.run([sys.executable, CHECK, self.tree, self.program],
                                 capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            self.fail("docs_check.py did not end: it walks the links back into the tree")
        return run.returncode, run.stdout + run.stderr

    def test_only_the_trees_own_cmake_files_count(self):
        programs = " ".join(f"`build/{target(place)}`" for place, _, _ in PLACES)
        code, out = self.check(f"Run {programs}.\n")
        self.assertEqual(code, 1, out)
        for place, counted, how in PLACES:
            with self.subTest(place=place, how=how):
                complaint = f"runs build/{target(place)}, but the build makes no {target(place)}"
                if counted:
                    self.assertNotIn(complaint, out)
                else:
                    self.assertIn(complaint, out)

    def test_a_guide_of_the_tree_passes(self):
        code, out = self.check("Run `build/prog_src_real`; see `src/real/CMakeLists.txt`.\n")
        self.assertEqual(code, 0, out)
        self.assertIn("guides name only what exists", out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
