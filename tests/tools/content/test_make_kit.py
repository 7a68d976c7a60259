"""The kit generator: it refuses content that breaks the shop's limit, and a fresh run writes
exactly the files that are committed (so nobody edits generated files by hand, and the output
does not depend on the machine)."""
import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SCRIPT = os.path.join(REPO, "tools", "content", "make_kit.py")


def load_kit():
    found = importlib.util.spec_from_file_location("make_kit", SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class MakeKitTest(unittest.TestCase):
    def test_refuses_skin_lists_shorter_than_the_shop_or_with_twice_a_name(self):
        kit = load_kit()
        eight = [(f"Skin{i}", "#ffffff") for i in range(kit.SHOP_POSITIONS)]
        kit.check_skins("hider", eight)
        for bad, fragment in [(eight[:-1], "7 listed, the shop has 8 positions"),
                              (eight[:-1] + [eight[0]], "a name is used twice")]:
            with self.assertRaises(kit.KitError) as raised:
                kit.check_skins("hider", bad)
            self.assertIn(fragment, str(raised.exception))

    def test_refuses_clips_that_would_turn_the_wrong_way_run_backwards_or_miss_a_part(self):
        kit = load_kit()
        body = {"name": "Model", "children": [{"name": "Body", "children": [{"name": "HandLeft"}]}]}

        def clip(path, channel, frames):
            return {"name": "Wave", "tracks": [{"path": path, channel: kit.keys(*frames)}]}

        kit.check_clip("Normal", clip("Body/HandLeft", "rotation", [(0, (0, 0, 0)), (1, (0, 179, 0))]), body)
        for bad, fragment in [
            (clip("Body", "rotation", [(0, (0, 0, 0)), (1, (0, 180, 0))]), "180 degrees or more"),
            (clip("Body", "position", [(0.5, (0, 0, 0)), (0.5, (0, 1, 0))]), "keys out of order"),
            (clip("Body/HandRight", "position", [(0, (0, 0, 0))]), "'Body/HandRight', which the body does not have"),
        ]:
            with self.assertRaises(kit.KitError) as raised:
                kit.check_clip("Normal", bad, body)
            self.assertIn(fragment, str(raised.exception))

    def test_a_fresh_run_writes_the_committed_files(self):
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, LANTERN_CONTENT_OUT=out)
            subprocess.run([sys.executable, SCRIPT], check=True, env=env, stdout=subprocess.DEVNULL)
            written = []
            for folder, _, files in os.walk(out):
                written += [os.path.relpath(os.path.join(folder, name), out) for name in files]
            self.assertGreater(len(written), 100)
            stale = [path for path in written
                     if not filecmp.cmp(os.path.join(out, path), os.path.join(REPO, "content", path), shallow=False)]
            self.assertEqual(stale, [], "committed content differs from the generator; run tools/content/make_all.py")


if __name__ == "__main__":
    unittest.main()
