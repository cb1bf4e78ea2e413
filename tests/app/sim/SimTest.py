"""Statistics and report of the level simulation (tools/sim)."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "sim"))
import report  # noqa: E402
import sim  # noqa: E402


def game(seed, bot_seed, result, score, stars=0, moves_left=0, goals=(), reshuffles=0, planted=0):
    return {"result": result, "seed": seed, "bot_seed": bot_seed, "score": score, "stars": stars,
            "moves_left": moves_left, "goals": list(goals), "reshuffles": reshuffles, "planted": planted,
            "specials_made": 0}


class LevelsTest(unittest.TestCase):
    def test_ids_and_ranges(self):
        cases = {"1-12": list(range(1, 13)), "1-5,21,30": [1, 2, 3, 4, 5, 21, 30], "3,3": [3], " 7 ": [7],
                 "5-1": None, "x": None, "": None, "1-": None, "-3": None}
        for text, expected in cases.items():
            self.assertEqual(sim.parse_levels(text), expected, text)

    def test_skipped_levels_are_grouped_by_reason(self):
        self.assertEqual(report.grouped([(13, "a"), (14, "a"), (16, "a"), (2, "b")]),
                         [("13–14, 16", "a"), ("2", "b")])


class StatisticsTest(unittest.TestCase):
    def test_quantiles(self):
        values = list(range(1, 101))
        self.assertAlmostEqual(sim.quantile(values, 0.5), 50.5)
        self.assertAlmostEqual(sim.quantile(values, 0.95), 95.05)
        self.assertEqual(sim.quantile([7], 0.85), 7)
        self.assertIsNone(sim.quantile([], 0.5))

    def test_luck_is_the_share_the_seed_explains(self):
        # Both runs of a pair alike: all of the spread comes with the seed.
        self.assertAlmostEqual(sim.luck_share([(1, 1), (5, 5), (9, 9)]), 1.0)
        # Every pair alike, the runs in it apart: none of it does.
        self.assertAlmostEqual(sim.luck_share([(0, 10), (10, 0), (0, 10)]), 0.0)
        self.assertIsNone(sim.luck_share([(1, 2)]))
        self.assertIsNone(sim.luck_share([(3, 3), (3, 3)]))

    def test_pass_interval(self):
        self.assertEqual(sim.wilson(0, 0), (0.0, 0.0))
        low, high = sim.wilson(10, 10)
        self.assertAlmostEqual(high, 1.0)
        self.assertLess(low, 1.0)
        low, high = sim.wilson(50, 100)
        self.assertLess(low, 0.5)
        self.assertGreater(high, 0.5)


class SummaryTest(unittest.TestCase):
    def test_a_level_summary(self):
        covers = {"class": 2, "value": 0, "target": 10, "done": 7}
        balloons = {"class": 1, "value": 7, "target": 2, "done": 1}
        runs = [game(1, 1, "won", 9000, 3, moves_left=4, reshuffles=1, planted=1),
                game(1, 7920, "won", 5000, 2, moves_left=2),
                game(2, 2, "lost", 800, goals=[covers, balloons]),
                game(2, 7921, "lost", 700, goals=[covers]),
                {"result": "not started", "error": "the fight did not open", "level": 2, "seed": 3}]
        row = {"steps": "25", "star1": "300", "star2": "4000", "star3": "9000", "condition": "2=0+10"}
        s = sim.summarise(2, row, "greedy", runs)
        self.assertEqual(s["runs"], 4)
        self.assertEqual(s["failed_runs"], 1)
        self.assertEqual(s["pass_rate"], 0.5)
        self.assertEqual(s["stars"], {"0": 2, "1": 0, "2": 1, "3": 1})
        self.assertEqual(s["unfinished_goal"], {"goal": "10 grid covers", "lost_runs": 2, "median_left": 3})
        self.assertEqual(s["moves_left_won"]["q50"], 3)
        self.assertEqual(s["reshuffles_per_game"], 0.25)
        self.assertEqual(s["luck"]["pairs"], 2)
        page = report.render([s], [(13, "not in FightConfig.csv")], "greedy", 4)
        self.assertIn("<svg", page)
        self.assertIn('id="level2"', page)
        self.assertIn("10 grid covers", page)
        self.assertIn("13: not in FightConfig.csv", page)
        self.assertNotIn("<script", page)

    def test_targets_read_as_words(self):
        cases = {"2=0+6": "6 grid covers", "1=7+2;1=8+3": "2 balloons, 3 wooden boxes", "1=7+1": "1 balloon",
                 "1=4+15": "15 blue", "": "no target", "1=x+2": "no target"}
        for text, words in cases.items():
            self.assertEqual(sim.describe_condition(text), words, text)

    def test_pk_and_fuben_summaries_and_their_sections(self):
        pk = [{"result": "won", "seed": 1, "bot_seed": 1, "stake": 0, "score": 41, "enemy_score": 10, "target": 41},
              {"result": "lost", "seed": 1, "bot_seed": 7920, "stake": 0, "score": 20, "enemy_score": 30, "target": 41},
              {"result": "won", "seed": 2, "bot_seed": 2, "stake": 0, "score": 25, "enemy_score": 25, "target": 41}]
        p = sim.summarise_pk(10000, {"steps": "8", "star1": "41"}, "greedy", pk)
        self.assertEqual((p["runs"], p["stake"], p["rounds"], p["target"]), (3, 0, 8, 41))
        self.assertAlmostEqual(p["win_rate"], 2 / 3)
        self.assertEqual(p["reached_target"], 1)
        self.assertEqual(p["margin"]["q50"], 0)
        stages = [{"result": "won", "seed": 1, "bot_seed": 1, "taps": 60, "cleared": 300, "bombs": 2, "top_combo": 40,
                   "gifts_made": [3, 1, 0], "gifts_opened": 4, "pays": {"1000": 200, "1004": 1}},
                  {"result": "lost", "seed": 1, "bot_seed": 7920, "taps": 50, "cleared": 250, "bombs": 1,
                   "top_combo": 20, "gifts_made": [1, 0, 0], "gifts_opened": 0, "pays": {}}]
        f = sim.summarise_fuben(2001, {}, "greedy", stages)
        self.assertEqual(f["pays_per_stage"], {"1000": 100, "1004": 0.5})
        self.assertEqual(f["gifts_made"], [2, 0.5, 0])
        self.assertEqual(f["ended_with_gifts"], 1)
        page = report.render([], [], "greedy", 3, [p], [f])
        self.assertIn("PK battles", page)
        self.assertIn("Fuben stages", page)
        self.assertIn("1004: 0.5", page)


if __name__ == "__main__":
    unittest.main()
