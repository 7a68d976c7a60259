"""The map generator refuses maps that break a limit the game relies on."""
import importlib.util
import unittest

from fresh_run import generator

SCRIPT = generator("make_maps.py")


def load_maps():
    spec = importlib.util.spec_from_file_location("make_maps", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


make_maps = load_maps()
MapBuilder, MapError = make_maps.MapBuilder, make_maps.MapError


def two_rooms(doorway=make_maps.DOORWAY):
    """Rooms either side of a wall with three doorways, the middle one `doorway` wide."""
    m = MapBuilder("Test", 12, 9, "Grass")
    m.border(0.4, 2.0, "Cream")
    m.wall("Wall", (0, 9), (0, -9), 0.3, 2.0, "Cream",
           doorways=[(3, make_maps.DOORWAY), (9, doorway), (15, make_maps.DOORWAY)])
    m.wall("Wall Across", (-12, 0), (0, 0), 0.3, 2.0, "Cream", doorways=[6])
    m.spawns([(-6, 4), (6, 4), (-6, -4), (6, -4), (-3, 6), (3, -6)])
    return m


def build(m, coins=make_maps.OFFERED["Coins"]):
    offered = make_maps.OFFERED["Coins"]
    make_maps.OFFERED["Coins"] = coins
    try:
        m.build()
    finally:
        make_maps.OFFERED["Coins"] = offered


class MapChecksTest(unittest.TestCase):
    def test_a_sound_map_builds_with_every_list_full(self):
        m = two_rooms()
        build(m)
        for kind, required in make_maps.REQUIRED.items():
            self.assertGreaterEqual(len(m.markers[kind]), required, kind)

    def test_faults_are_refused_with_the_map_and_the_fault_named(self):
        cases = [
            ("a doorway narrower than a passage", two_rooms(doorway=1.6), 30,
             "Test: passage 'Wall door 2' is 1.6 m wide"),
            ("a marker list shorter than the records", two_rooms(), 20,
             "Test: 20 markers in 'Markers/Coins', the level records need 30"),
        ]
        for label, m, coins, message in cases:
            with self.subTest(label):
                with self.assertRaises(MapError) as raised:
                    build(m, coins)
                self.assertIn(message, str(raised.exception))

    def test_a_room_reached_only_through_a_narrow_gap_is_refused(self):
        m = MapBuilder("Test", 12, 9, "Grass")
        m.border(0.4, 2.0, "Cream")
        # The east room's only way in is a 1.4 m gap that the walls leave, not a doorway.
        m.solid("Wall North", 0, 4.85, (0.3, 2.0, 8.3), "Cream")
        m.solid("Wall South", 0, -4.85, (0.3, 2.0, 8.3), "Cream")
        m.spawns([(-6, 4), (6, 4), (-6, -4), (-8, 0), (-3, 6), (-3, -6)])
        with self.assertRaises(MapError) as raised:
            build(m)
        self.assertIn("'Markers/Spawns/Spawn 2' at (6, 4) is not joined to the first spawn", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
