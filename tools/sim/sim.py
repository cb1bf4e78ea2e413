#!/usr/bin/env python3
"""Plays levels many times over seeds with a bot and reports how they play.

  sim.py [--levels all|1-12] [--runs 200] [--bot greedy] [--jobs N] [--exe PATH] [--out DIR]

Every fight of content/scp/FightConfig.csv is played by default: the levels (class 1), the PK
stakes (class 2: the bot plays the player's side against the computer opponent) and the Fuben
stages (class 3: the bot taps against the clock). Runs go in pairs: both runs of a pair share
the game's seed (the first board and every born piece) and differ in the bot's own draws, which
is how the report tells luck apart from play. Writes DIR/level_<id>.json per fight and
DIR/report.html.
"""
import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import report  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
BOT_SEED_STEP = 7919  # the second run of a pair draws from another bot seed


def parse_levels(text):
    """'1-5,21,30' -> [1, 2, 3, 4, 5, 21, 30]; None when it cannot be read."""
    levels = []
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        low, dash, high = part.partition("-")
        if not low.isdigit() or (dash and not high.isdigit()):
            return None
        first, last = int(low), int(high or low)
        if last < first or last - first > 100000:
            return None
        levels.extend(range(first, last + 1))
    return sorted(set(levels)) or None


def read_fights(content):
    """The fight table: id -> its row as a dict. Rows 2 and 3 describe the columns."""
    path = pathlib.Path(content) / "scp" / "FightConfig.csv"
    lines = path.read_text(encoding="utf-8").replace("\r\n", "\n").split("\n")
    heading = lines[0].split(",")
    fights = {}
    for line in lines[3:]:
        cells = line.split(",")
        if not line.strip() or not cells[0].strip().isdigit():
            continue
        row = dict(zip(heading, cells))
        fights[int(cells[0])] = row
    return fights


GOAL_NAMES = {1: "red", 2: "yellow", 3: "brown", 4: "blue", 5: "green", 6: "purple", 7: "balloons",
              8: "wooden boxes"}


def describe_goal(goal):
    if goal["class"] == 2:
        return f"{goal['target']} grid covers"
    name = GOAL_NAMES.get(goal["value"], f"pieces of value {goal['value']}")
    if goal["target"] == 1 and name.endswith("s"):
        name = name[:-1]
    return f"{goal['target']} {name}"


def describe_condition(text):
    """'1=7+2;2=0+6' -> '2 balloons, 6 grid covers'; 'no target' for none."""
    words = []
    for piece in (text or "").split(";"):
        kind, _, rest = piece.strip().partition("=")
        value, _, target = rest.partition("+")
        if kind.strip().isdigit() and value.strip().isdigit() and target.strip().isdigit():
            words.append(describe_goal({"class": int(kind), "value": int(value), "target": int(target)}))
    return ", ".join(words) or "no target"


def quantile(values, q):
    """The q-quantile (0..1) by linear interpolation; None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    position = (len(ordered) - 1) * q
    low = math.floor(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def mean(values):
    return sum(values) / len(values) if values else 0.0


def variance(values):
    if len(values) < 2:
        return 0.0
    m = mean(values)
    return sum((v - m) ** 2 for v in values) / (len(values) - 1)


def luck_share(pairs):
    """The share of the variance that the game's seed explains: 1 - within-pair / total.

    Both runs of a pair share the seed, so what differs inside a pair comes from the bot's own
    draws; what differs between pairs comes from the seed as well. None without two pairs or
    without any spread."""
    pairs = [p for p in pairs if len(p) == 2]
    if len(pairs) < 2:
        return None
    values = [v for p in pairs for v in p]
    total = variance(values)
    if total <= 0:
        return None
    within = mean([(a - b) ** 2 / 2 for a, b in pairs])
    return max(0.0, min(1.0, 1 - within / total))


def wilson(passed, runs, z=1.96):
    """The 95 % interval of a pass rate."""
    if runs == 0:
        return (0.0, 0.0)
    p = passed / runs
    centre = (p + z * z / (2 * runs)) / (1 + z * z / runs)
    half = z * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / (1 + z * z / runs)
    return (max(0.0, centre - half), min(1.0, centre + half))


def summarise(level, row, bot, runs):
    results = [r for r in runs if "score" in r]
    won = [r for r in results if r["result"] == "won"]
    scores = [r["score"] for r in results]
    moves_left = [r.get("moves_left", 0) for r in results]
    stars = {str(k): sum(1 for r in results if r.get("stars", 0) == k) for k in range(4)}
    unfinished = {}
    for r in results:
        if r["result"] == "won":
            continue
        for goal in r.get("goals", []):
            if goal["done"] < goal["target"]:
                key = describe_goal(goal)
                entry = unfinished.setdefault(key, {"runs": 0, "left": []})
                entry["runs"] += 1
                entry["left"].append(goal["target"] - goal["done"])
    worst = max(unfinished.items(), key=lambda item: item[1]["runs"]) if unfinished else None
    by_seed = {}
    for r in results:
        by_seed.setdefault(r["seed"], []).append(r)
    pairs = [p for p in by_seed.values() if len(p) == 2]
    interval = wilson(len(won), len(results))

    def spread(values):
        return {"q05": quantile(values, 0.05), "q25": quantile(values, 0.25), "q50": quantile(values, 0.50),
                "q75": quantile(values, 0.75), "best15": quantile(values, 0.85), "best5": quantile(values, 0.95),
                "mean": mean(values)}

    return {
        "level": level,
        "bot": bot,
        "runs": len(results),
        "failed_runs": len(runs) - len(results),
        "steps": int(row.get("steps", 0) or 0),
        "star_scores": [int(row.get(f"star{k}", 0) or 0) for k in (1, 2, 3)],
        "condition": row.get("condition", "").strip(),
        "pass_rate": len(won) / len(results) if results else 0.0,
        "pass_interval": list(interval),
        "results": {name: sum(1 for r in results if r["result"] == name)
                    for name in sorted({r["result"] for r in results})},
        "stars": stars,
        "score": spread(scores),
        "moves_left": spread(moves_left),
        "moves_left_won": spread([r.get("moves_left", 0) for r in won]),
        "unfinished_goal": None if worst is None else {
            "goal": worst[0], "lost_runs": worst[1]["runs"], "median_left": quantile(worst[1]["left"], 0.5)},
        "reshuffles_per_game": mean([r.get("reshuffles", 0) for r in results]),
        "planted_per_game": mean([r.get("planted", 0) for r in results]),
        "specials_per_game": mean([r.get("specials_made", 0) for r in results]),
        "luck": {
            "score": luck_share([(a["score"], b["score"]) for a, b in pairs]),
            "pass": luck_share([(float(a["result"] == "won"), float(b["result"] == "won")) for a, b in pairs]),
            "pairs": len(pairs),
        },
        "games": results,
    }


def summarise_pk(fight, row, bot, runs):
    results = [r for r in runs if "score" in r]
    won = [r for r in results if r["result"] == "won"]
    mine = [r["score"] for r in results]
    theirs = [r.get("enemy_score", 0) for r in results]
    margin = [r["score"] - r.get("enemy_score", 0) for r in results]

    def spread(values):
        return {"q05": quantile(values, 0.05), "q25": quantile(values, 0.25), "q50": quantile(values, 0.5),
                "q75": quantile(values, 0.75), "q95": quantile(values, 0.95), "mean": mean(values)}

    return {
        "level": fight, "mode": "pk", "bot": bot, "runs": len(results), "failed_runs": len(runs) - len(results),
        "stake": results[0].get("stake") if results else None,
        "rounds": int(row.get("steps", 0) or 0), "target": int(row.get("star1", 0) or 0),
        "win_rate": len(won) / len(results) if results else 0.0,
        "win_interval": list(wilson(len(won), len(results))),
        "reached_target": sum(1 for r in results if max(r["score"], r.get("enemy_score", 0)) >= r.get("target", 1 << 30)),
        "score": spread(mine), "enemy_score": spread(theirs), "margin": spread(margin),
        "games": results,
    }


def summarise_fuben(fight, row, bot, runs):
    results = [r for r in runs if "taps" in r]
    pays = {}
    for r in results:
        for goods, amount in r.get("pays", {}).items():
            pays[goods] = pays.get(goods, 0) + amount

    def spread(values):
        return {"q05": quantile(values, 0.05), "q50": quantile(values, 0.5), "q95": quantile(values, 0.95),
                "mean": mean(values)}

    return {
        "level": fight, "mode": "fuben", "bot": bot, "runs": len(results), "failed_runs": len(runs) - len(results),
        "taps": spread([r["taps"] for r in results]),
        "cleared": spread([r.get("cleared", 0) for r in results]),
        "bombs": spread([r.get("bombs", 0) for r in results]),
        "top_combo": spread([r.get("top_combo", 0) for r in results]),
        "gifts_opened": spread([r.get("gifts_opened", 0) for r in results]),
        "gifts_made": [mean([r.get("gifts_made", [0, 0, 0])[k] for r in results]) for k in range(3)],
        "pays_per_stage": {goods: total / len(results) for goods, total in sorted(pays.items())} if results else {},
        "ended_with_gifts": sum(1 for r in results if r["result"] == "won"),
        "games": results,
    }


def play(exe, level, seed, bot, bot_seed, content):
    command = [exe, str(level), "--seed", str(seed), "--bot", bot, "--bot-seed", str(bot_seed), "--quiet"]
    if content:
        command += ["--content", content]
    run = subprocess.run(command, capture_output=True, text=True)
    for line in reversed(run.stdout.splitlines()):
        try:
            summary = json.loads(line)
        except ValueError:
            continue
        if "result" in summary:
            return summary if "score" in summary or "taps" in summary else {**summary, "level": level, "seed": seed}
    return {"error": (run.stderr or run.stdout).strip()[-300:], "level": level, "seed": seed}


def fmt_or_dash(value):
    return "–" if value is None else f"{value:.0f}"


def progress_bar(done, total, note):
    # Into a log only every tenth, on a terminal every game.
    if not sys.stderr.isatty() and done != total and done % max(1, total // 10) != 0:
        return
    width = 40
    filled = int(width * done / total) if total else width
    end = "\r" if sys.stderr.isatty() else "\n"
    sys.stderr.write(f"{end if end == chr(13) else ''}[{'#' * filled}{'.' * (width - filled)}] {done}/{total} {note:<12}"
                     f"{'' if end == chr(13) else end}")
    sys.stderr.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default="all", help="all (every fight of the table), or ids and ranges, "
                        "e.g. 1-12 or 1-5,21,30,10000-10003,2001")
    parser.add_argument("--runs", type=int, default=200, help="games per level")
    parser.add_argument("--bot", default="greedy", choices=["random", "greedy", "lookahead", "mcts"])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="games at once (processes)")
    parser.add_argument("--exe", default=str(ROOT / "build" / "src" / "app" / "sweetnine-level"))
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--out", default=str(ROOT / "build" / "sim"))
    args = parser.parse_args()

    if not os.access(args.exe, os.X_OK):
        parser.error(f"no level runner at {args.exe} (build it: cmake --build build --target sweetnine-level)")
    try:
        fights = read_fights(args.content)
    except OSError as error:
        parser.error(f"cannot read the fight table: {error}")
    levels = sorted(fights) if args.levels == "all" else parse_levels(args.levels)
    if levels is None or args.runs < 1 or args.jobs < 1:
        parser.error("--levels wants all, or ids or ranges (1-12), --runs and --jobs at least 1")

    playable, skipped = [], []
    for level in levels:
        row = fights.get(level)
        if row is None:
            skipped.append((level, "not in FightConfig.csv"))
        elif row.get("class", "").strip() not in ("1", "2", "3"):
            skipped.append((level, f"class {row.get('class', '?').strip()}, no mode of the game"))
        else:
            playable.append(level)
    for ids, why in report.grouped(skipped):
        print(f"sim: levels {ids} skipped: {why}", file=sys.stderr)
    if not playable:
        print("sim: nothing to play", file=sys.stderr)
        return 1

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    tasks = []
    for level in playable:
        for i in range(args.runs):
            seed = 1 + i // 2
            tasks.append((level, seed, seed + BOT_SEED_STEP * (i % 2)))
    games = {level: [] for level in playable}
    done = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.exe, level, seed, args.bot, bot_seed, args.content): level
                   for level, seed, bot_seed in tasks}
        for future in concurrent.futures.as_completed(futures):
            level = futures[future]
            games[level].append(future.result())
            done += 1
            progress_bar(done, len(tasks), f"level {level}")
    sys.stderr.write("\n")

    summaries, pk, fuben = [], [], []
    for level in playable:
        ordered = sorted(games[level], key=lambda r: (r.get("seed", 0), r.get("bot_seed", 0)))
        kind = fights[level].get("class", "").strip()
        errors = [r for r in ordered if "score" not in r and "taps" not in r]
        if errors:
            print(f"sim: fight {level}: {len(errors)} runs failed, e.g. {errors[0].get('error', '')}", file=sys.stderr)
        if kind == "2":
            summary = summarise_pk(level, fights[level], args.bot, ordered)
            pk.append(summary)
            print(f"PK {level} (stake {summary['stake']}): won {summary['win_rate'] * 100:.0f} % over "
                  f"{summary['runs']} runs, median margin {fmt_or_dash(summary['margin']['q50'])}")
        elif kind == "3":
            summary = summarise_fuben(level, fights[level], args.bot, ordered)
            fuben.append(summary)
            print(f"Fuben {level}: {summary['runs']} runs, median {fmt_or_dash(summary['gifts_opened']['q50'])} "
                  f"gifts, top combo {fmt_or_dash(summary['top_combo']['q50'])}")
        else:
            summary = summarise(level, fights[level], args.bot, ordered)
            summary["targets"] = describe_condition(summary["condition"])
            summaries.append(summary)
            median = summary["score"]["q50"]
            print(f"level {level}: pass {summary['pass_rate'] * 100:.0f} % over {summary['runs']} runs, "
                  f"3 stars {summary['stars']['3'] / max(summary['runs'], 1) * 100:.0f} %, "
                  f"median score {fmt_or_dash(median)}")
        (out / f"level_{level}.json").write_text(json.dumps(summary, indent=1) + "\n")
    (out / "report.html").write_text(report.render(summaries, skipped, args.bot, args.runs, pk, fuben))
    print(f"sim: wrote {len(summaries) + len(pk) + len(fuben)} fight files and {out / 'report.html'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
