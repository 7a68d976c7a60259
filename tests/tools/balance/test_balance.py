"""The balance report over a small fixture of match lines."""

import importlib.machinery
import importlib.util
import io
import pathlib
import subprocess
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
TOOL = HERE.parents[2] / "tools" / "balance"
FIXTURE = HERE / "matches.jsonl"


def load_tool():
    loader = importlib.machinery.SourceFileLoader("balance", str(TOOL))
    spec = importlib.util.spec_from_loader("balance", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


balance = load_tool()


class WilsonIntervalTest(unittest.TestCase):
    def test_known_intervals_and_the_edges(self):
        cases = [
            # wins, matches, low, high
            (5, 10, 0.2366, 0.7634),
            (0, 20, 0.0, 0.1611),
            (20, 20, 0.8389, 1.0),
            (1000, 2000, 0.4781, 0.5219),
            (2000, 2000, 0.9981, 1.0),
            (0, 2000, 0.0, 0.0019),
            (0, 0, 0.0, 1.0),
        ]
        for wins, total, low, high in cases:
            with self.subTest(wins=wins, total=total):
                got_low, got_high = balance.wilson_interval(wins, total)
                self.assertAlmostEqual(got_low, low, places=4)
                self.assertAlmostEqual(got_high, high, places=4)
                if total:
                    self.assertLessEqual(got_low, wins / total)
                    self.assertGreaterEqual(got_high, wins / total)


class SummaryTest(unittest.TestCase):
    def test_figures_per_level_and_role_in_the_order_first_seen(self):
        with open(FIXTURE, encoding="utf-8") as stream:
            matches = balance.read_matches([("fixture", stream)])
        rows = balance.summarise(matches)
        self.assertEqual([(r["level"], r["role"]) for r in rows], [(1, "seek"), (1, "hide"), (2, "hide")])
        seek = rows[0]
        self.assertEqual(seek["matches"], 3)
        self.assertEqual(seek["unfinished"], 1)
        # The unfinished match counts for neither side.
        self.assertAlmostEqual(seek["win_share"], 0.5)
        self.assertAlmostEqual(seek["catches"], 1.0)
        self.assertAlmostEqual(seek["rescues"], 1 / 3)
        self.assertAlmostEqual(seek["coins"], 2.0)
        # The first catch of each match that has one: 6.5 and 8.5.
        self.assertAlmostEqual(seek["first_catch"], 7.5)
        self.assertAlmostEqual(seek["no_catch"], 1 / 3)
        self.assertEqual(rows[1]["win_share"], 1.0)
        self.assertEqual(rows[2]["win_share"], 0.0)
        self.assertEqual(balance.catch_positions(matches)["Level 1"], [(-2.0, 5.0), (1.0, 1.0), (0.0, 0.0), (3.0, -1.0)])

    def test_a_line_that_is_not_a_match_is_named_by_source_and_number(self):
        for text in ['{"level": 1}\n', "not json\n", "[1, 2]\n"]:
            with self.subTest(text=text):
                with self.assertRaisesRegex(balance.LineError, r"^bad:2: not a match line"):
                    balance.read_matches([("bad", io.StringIO(FIXTURE.read_text().splitlines()[0] + "\n" + text))])


class CommandTest(unittest.TestCase):
    def test_prints_the_report_and_draws_a_png(self):
        with tempfile.TemporaryDirectory() as folder:
            picture = pathlib.Path(folder) / "balance.png"
            done = subprocess.run([str(TOOL), str(FIXTURE), "--png", str(picture)], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("outside 40-60 %", done.stdout)
            self.assertIn("1 unfinished matches are left out", done.stdout)
            self.assertEqual(picture.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")

    def test_bad_input_exits_with_two_and_a_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            empty = pathlib.Path(folder) / "empty.jsonl"
            empty.write_text("")
            for arguments, says in [([str(empty)], "no match lines"), ([folder + "/none.jsonl"], "No such file")]:
                with self.subTest(arguments=arguments):
                    done = subprocess.run([str(TOOL), *arguments], capture_output=True, text=True)
                    self.assertEqual(done.returncode, 2)
                    self.assertIn(says, done.stderr)


if __name__ == "__main__":
    unittest.main()
