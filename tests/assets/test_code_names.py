"""Every asset name written in the game's code is in the generated folder (TF_ASSET_DIR).

Names with a number pattern ("LS_New_Level_%d.png") must exist for at least one number;
prefixes the code completes itself ("DA_Curtain_" + n + ".png") are checked by the scenes' tests.
"""
import itertools
import os
import re
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
FOLDER = Path(os.environ.get("TF_ASSET_DIR", REPO / "out" / "assets"))
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*\.(?:png|mp3|plist|json|atlas|ttf|TTF))"')


def names_in_code():
    found = {}
    for source in itertools.chain((REPO / "game").rglob("*.cpp"), (REPO / "game").rglob("*.h")):
        for name in LITERAL.findall(source.read_text(encoding="utf-8")):
            found.setdefault(name, source.relative_to(REPO))
    return found


def exists(name, files):
    slots = name.count("%d")
    if name.startswith(".") or "%" in name.replace("%d", ""):
        return True  # a format or an extension the code completes itself
    if slots == 0:
        return name in files
    pattern = re.compile("^" + re.escape(name).replace("%d", "(?:0|[1-9][0-9]*)") + "$")
    return any(pattern.match(f) for f in files)


class NamesInCode(unittest.TestCase):
    def test_every_name_the_game_asks_for_is_generated(self):
        if not FOLDER.is_dir():
            raise unittest.SkipTest("no generated folder at %s (set TF_ASSET_DIR)" % FOLDER)
        files = {p.name for p in FOLDER.iterdir()}
        found = names_in_code()
        self.assertGreater(len(found), 100, "the scan found the game's names")
        missing = {name: str(where) for name, where in found.items() if not exists(name, files)}
        self.assertEqual(missing, {})


if __name__ == "__main__":
    unittest.main()
