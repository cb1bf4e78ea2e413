#!/usr/bin/env python3
"""Writes docs/balance.md from the simulation's fight files.

  balance.py --greedy DIR [--lookahead DIR] [--random DIR] [--mcts DIR] [--out docs/balance.md]

Each DIR is the --out folder of one `./run sim` (tools/sim/sim.py) run with that bot; the
greedy one should hold every fight (levels, PK stakes, Fuben stages), the others may hold the
levels only.
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import sim  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
BAR = 30


def load(folder):
    out = {}
    if not folder:
        return out
    for path in sorted(pathlib.Path(folder).glob("level_*.json")):
        summary = json.loads(path.read_text())
        out[summary["level"]] = summary
    return out


def pct(value):
    return "–" if value is None else f"{value * 100:.0f} %"


def num(value, digits=0):
    return "–" if value is None else f"{value:.{digits}f}"


def levels_of(runs):
    return sorted(k for k, s in runs.items() if s.get("mode", "level") == "level")


def curve(greedy):
    lines = ["```", "level  pass rate (#), three stars (*)                      pass    3 ★"]
    for k in levels_of(greedy):
        s = greedy[k]
        three = s["stars"].get("3", 0) / s["runs"] if s["runs"] else 0
        filled = round(s["pass_rate"] * BAR)
        stars = round(three * BAR)
        bar = "".join("*" if i < stars else "#" if i < filled else "." for i in range(BAR))
        lines.append(f"{k:>5}  {bar}  {s['pass_rate'] * 100:5.0f} % {three * 100:5.0f} %")
    lines.append("```")
    return "\n".join(lines)


def mcts_table(greedy, mcts):
    rows = ["| Level | Greedy pass | Greedy score best 15 % / best 5 % | MCTS games | MCTS pass "
            "| MCTS score best 15 % / best 5 % | MCTS moves left (won) best 15 % / best 5 % |", "|" + "---|" * 7]
    for k in levels_of(greedy):
        if k not in mcts:
            continue
        g, m = greedy[k], mcts[k]
        rows.append(f"| {k} | {pct(g['pass_rate'])} | {num(g['score']['best15'])} / {num(g['score']['best5'])} | "
                    f"{m['runs']} | {pct(m['pass_rate'])} | {num(m['score']['best15'])} / {num(m['score']['best5'])} | "
                    f"{num(m['moves_left_won']['best15'])} / {num(m['moves_left_won']['best5'])} |")
    return "\n".join(rows)


def level_table(greedy, lookahead, random):
    head = ("| Level | Steps | Stars at | Targets | Greedy pass (95 % interval) | Look-ahead | Random "
            "| 0/1/2/3 ★ (greedy, %) | Score median | Best 15 % | Best 5 % | Moves left (won: median / best 15 % / best 5 %) "
            "| Unfinished most often (greedy, lost runs) | Reshuffles / game | Luck (score) |")
    rows = [head, "|" + "---|" * 15]
    for k in levels_of(greedy):
        s = greedy[k]
        n = max(s["runs"], 1)
        goal = s["unfinished_goal"]
        goal_text = "–" if not goal else f"{goal['goal']} ({goal['lost_runs']}, {num(goal['median_left'])} short)"
        stars = "/".join(f"{s['stars'].get(str(i), 0) * 100 / n:.0f}" for i in range(4))
        m = s["moves_left_won"]
        rows.append(
            f"| {k} | {s['steps']} | {'/'.join(str(v) for v in s['star_scores'])} | "
            f"{sim.describe_condition(s['condition'])} | {pct(s['pass_rate'])} ({s['pass_interval'][0] * 100:.0f}–"
            f"{s['pass_interval'][1] * 100:.0f}) | {pct(lookahead[k]['pass_rate']) if k in lookahead else '–'} | "
            f"{pct(random[k]['pass_rate']) if k in random else '–'} | {stars} | {num(s['score']['q50'])} | "
            f"{num(s['score']['best15'])} | {num(s['score']['best5'])} | {num(m['q50'])} / {num(m['best15'])} / "
            f"{num(m['best5'])} | {goal_text} | {num(s['reshuffles_per_game'], 2)} | {pct(s['luck']['score'])} |")
    return "\n".join(rows)


def pk_table(greedy):
    rows = ["| Fight | Stake | Rounds | Target | Won (95 % interval) | Player cells (5 % / median / 95 %) "
            "| Opponent cells | Margin | Ended at the target |", "|" + "---|" * 9]
    for k in sorted(k for k, s in greedy.items() if s.get("mode") == "pk"):
        p = greedy[k]
        spread = lambda q: f"{num(q['q05'])} / {num(q['q50'])} / {num(q['q95'])}"  # noqa: E731
        rows.append(f"| {k} | {p['stake']} | {p['rounds']} | {p['target']} | {pct(p['win_rate'])} "
                    f"({p['win_interval'][0] * 100:.0f}–{p['win_interval'][1] * 100:.0f}) | {spread(p['score'])} | "
                    f"{spread(p['enemy_score'])} | {spread(p['margin'])} | {p['reached_target']} of {p['runs']} |")
    return "\n".join(rows)


def fuben_table(greedy):
    rows = ["| Fight | Runs | Taps | Pieces cleared | Bombs | Top combo (5 % / median / 95 %) | Gifts opened "
            "(5 % / median / 95 %) | Gifts made, level 1 / 2 / 3 | Pays per stage (goods id: mean) |", "|" + "---|" * 9]
    for k in sorted(k for k, s in greedy.items() if s.get("mode") == "fuben"):
        f = greedy[k]
        spread = lambda q: f"{num(q['q05'])} / {num(q['q50'])} / {num(q['q95'])}"  # noqa: E731
        pays = ", ".join(f"{goods}: {amount:.1f}" for goods, amount in f["pays_per_stage"].items()) or "nothing"
        rows.append(f"| {k} | {f['runs']} | {num(f['taps']['q50'])} | {num(f['cleared']['q50'])} | "
                    f"{num(f['bombs']['mean'], 1)} | {spread(f['top_combo'])} | {spread(f['gifts_opened'])} | "
                    f"{' / '.join(num(v, 1) for v in f['gifts_made'])} | {pays} |")
    return "\n".join(rows)


def render(greedy, lookahead, random, mcts=None):
    levels = levels_of(greedy)
    runs = greedy[levels[0]]["runs"] if levels else 0
    return f"""# Balance of the shipped content

How the shipped fights play, measured by `./run sim` (`tools/sim/sim.py`) through the real touch
path from a first start with the progress of a player who just passed the level before: every
level of `content/scp/FightConfig.csv` {runs} games with the greedy bot (and fewer with the
look-ahead and the random bot), the PK stakes with the PK bot on the player's side against the
computer opponent, the Fuben stages with the tapping bot against the clock. Games go in pairs
that share the game's seed and differ in the bot's own draws. This page is written by
`tools/sim/balance.py` from those runs:

```
./run sim --runs 500 --bot greedy --jobs 4 --out build/sim-greedy
./run sim --levels 1-40 --runs 100 --bot lookahead --jobs 4 --out build/sim-lookahead
./run sim --levels 1-40 --runs 100 --bot random --jobs 4 --out build/sim-random
./run sim --levels 1-40 --runs 10 --bot mcts --jobs 4 --out build/sim-mcts
python3 tools/sim/balance.py --greedy build/sim-greedy --lookahead build/sim-lookahead \\
    --random build/sim-random --mcts build/sim-mcts --out docs/balance.md
```

The report (`build/sim-greedy/report.html`) adds the score, star and moves-left histograms of
every level and the luck shares. Pass rates carry about ±4 points of noise at 500 games (the
interval column).

## The level chain

The greedy bot's pass rate along the way, with a harder level about every fifth (5, 10, 15, …,
40), and its three-star rate:

{curve(greedy)}

## Levels

{level_table(greedy, lookahead, random)}

Columns: *Moves left* are the steps a won game had not used when it was decided (the ending
turns them into specials, which is most of a won game's score); *best 15 %* and *best 5 %* are
the values the best 15 % and 5 % of games reach. *Unfinished most often*: the target lost games
missed most, in how many lost games and by how much (median). *Reshuffles*: reshuffles with a
planted move per game. *Luck*: the share of the score variance the game's seed explains.

{mcts_section(greedy, mcts or {})}
## PK stakes

{pk_table(greedy)}

The opponent's skill rises with the stake (30 or 50 at stake 0 up to 100 at stake 3); both
sides paint the cells they clear, and a tie at the end of the rounds goes to the player.

## Fuben stages

{fuben_table(greedy)}

The bot taps 0.3 s after the input opens, at the pace of the animations, and declines the last
hit; what a stage pays is the bag's gain (1000 gold, 1001 diamonds, 1002–1006 tools). It finds
a group at every tap within the second the combo allows, so its combo never breaks and its top
combo is its number of taps: the gifts of the highest reward level come from that unbroken
combo, and a person who pauses gets fewer of them.
"""


def mcts_section(greedy, mcts):
    if not mcts:
        return ""
    runs = max(s["runs"] for s in mcts.values())
    return f"""## A stronger player: the rollout search

The search bot (`--bot mcts`) weighs the six best moves by the greedy value and plays each out to
the end of the level in a copy of the running game (so on its exact rules), the future births
drawn anew for each rollout, 24 rollouts a move shared out by UCB1; a rollout goes on with the
greedy bot. Its best 15 % and 5 % of games stand for how the better players fare, beside the
greedy bot's ({runs} games a level; it is slow, so few):

{mcts_table(greedy, mcts)}
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--greedy", required=True)
    parser.add_argument("--lookahead")
    parser.add_argument("--random")
    parser.add_argument("--mcts")
    parser.add_argument("--out", default=str(ROOT / "docs" / "balance.md"))
    args = parser.parse_args()
    greedy = load(args.greedy)
    if not levels_of(greedy):
        parser.error(f"no level files in {args.greedy}")
    text = render(greedy, load(args.lookahead), load(args.random), load(args.mcts))
    pathlib.Path(args.out).write_text(text, encoding="utf-8")
    print(f"balance: wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
