#!/usr/bin/env python3
"""The include check on small made-up trees: what it must name, and what it must let pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")


def run(files):
    """Writes the files (path -> includes) into a fresh src/ and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write("#pragma once\n#include <vector>\n")
                f.writelines(f'#include "{i}"\n' for i in includes)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckIncludes(unittest.TestCase):
    def test_names_each_fault_with_file_and_line(self):
        cases = [
            ("upward", {"vexo/display/node.cpp": ["vexo/display/node.hpp", "morvo/core/stage.hpp"]},
             "vexo/display/node.cpp:4: vexo includes the higher layer morvo: morvo/core/stage.hpp"),
            ("beside", {"screens/score/result.cpp": ["overlays/score/list.hpp"]},
             "screens/score/result.cpp:3: screens includes overlays beside it: overlays/score/list.hpp"),
            ("another screen", {"screens/intro/intro.cpp": ["screens/home/home.hpp"]},
             "screens/intro/intro.cpp:3: screens/intro includes another's header: screens/home/home.hpp"),
            ("another overlay", {"overlays/toolbar/bar.cpp": ["overlays/common/count.hpp", "overlays/score/list.hpp"]},
             "overlays/toolbar/bar.cpp:4: overlays/toolbar includes another's header: overlays/score/list.hpp"),
            ("header loop", {"game/model/a.hpp": ["game/model/b.hpp"], "game/model/b.hpp": ["game/model/a.hpp"]},
             "game/model/a.hpp:3: game/model/a.hpp, game/model/b.hpp include each other in a loop "
             "(at game/model/a.hpp:3, game/model/b.hpp:3)"),
        ]
        for name, files, finding in cases:
            with self.subTest(name):
                code, lines = run(files)
                self.assertEqual(code, 1)
                self.assertEqual(lines, [finding, "1 finding(s)"])

    def test_lets_downward_own_folder_and_shared_includes_pass(self):
        code, lines = run({
            "app/main.cpp": ["screens/home/home.hpp", "overlays/score/list.hpp", "platform/base/clock.hpp"],
            "screens/home/home.cpp": ["screens/home/home.hpp", "game/model/all.hpp", "morvo/core/stage.hpp"],
            "overlays/score/list.cpp": ["overlays/common/count.hpp", "game/model/all.hpp"],
            "game/logic/game.cpp": ["game/logic/game.hpp", "game/model/all.hpp", "vexo/display/node.hpp"],
            # A source may include the header of one that includes its own: no loop.
            "morvo/core/stage.cpp": ["morvo/overlay/overlay.hpp"],
            "morvo/overlay/overlay.cpp": ["morvo/core/stage.hpp"],
            "main.cpp": ["app/main.hpp"],
        })
        self.assertEqual((code, lines), (0, ["0 finding(s)"]))


if __name__ == "__main__":
    unittest.main()
