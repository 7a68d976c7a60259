"""A fresh run of each generator here writes exactly the files that are committed, so nobody
edits generated content by hand and the output does not depend on the machine."""
import os
import unittest

from fresh_run import generator, stale_files

# Generator -> a few of the files it must write.
CASES = {
    "make_maps.py": ["scenes/Level 1.json", "scenes/Level 2.json", "scenes/Level 3.json", "materials/maps/Hedge.json"],
    "make_sounds.py": [f"sounds/{name}" for name in [
        "click.wav", "coin.wav", "speed.wav", "door.wav", "paint.wav", "portal.wav", "catch.wav", "footsteps.wav",
        "win.ogg", "lose.ogg", "music_1.ogg", "music_2.ogg"]] + ["audio/MainMix.json"],
    "make_pictures.py": ["pictures/ui/coin.svg", "pictures/ui/coin.png", "pictures/ui/button_green.json",
                         "pictures/ui/bar_fill.json"],
    "make_screens2.py": [f"UI/{name}.json" for name in ["Win", "Lose", "Rate", "Setting", "Skin", "Parts/SkinSlot"]],
    "make_menus.py": [f"UI/{name}.json" for name in ["Loading", "Home", "Boost"]],
    "make_hud.py": ["UI/Gameplay.json"],
}


class FreshRunsTest(unittest.TestCase):
    def test_each_generator_writes_the_committed_files(self):
        for script, expected in CASES.items():
            with self.subTest(script):
                written, stale = stale_files(generator(script))
                for path in expected:
                    self.assertIn(os.path.normpath(path), written)
                self.assertEqual(stale, [], f"committed files differ from {script}; run tools/content/make_all.py")


if __name__ == "__main__":
    unittest.main()
