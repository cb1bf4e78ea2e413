#!/usr/bin/env python3
"""Instructions per benchmark case, counted by callgrind on the Release benchmarks.

Each case runs its benchmark under valgrind --tool=callgrind, collecting only inside the
case's Measured<Case> function. It runs twice, with SN_BENCH_ITERATIONS at n and 3n, and the
count per call is the difference divided by 2n: first-call costs (lazy symbol binding, pools
growing, caches of the first use) drop out, and what is left is the steady cost of one call.

    tools/callgrind/instructions.py [--build DIR] [--list] [CASE ...]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# name, executable, benchmark filter, measured function, n, aim (instructions per call or None).
# A greedy choice plays every legal move with the real rules, so its cost is the candidate's
# (candidate.*, with its aim) times the legal moves; the runner's move is judged by its moves a
# second (the Google Benchmark counter), not by an instruction count.
CASES = [
    ("scan.eliminate.quiet", "bench_match", "BM_EliminateList/0(/|$)", "MeasuredEliminateList", 50, None),
    ("scan.eliminate.busy", "bench_match", "BM_EliminateList/1(/|$)", "MeasuredEliminateList", 50, None),
    ("scan.eliminate.blockers", "bench_match", "BM_EliminateList/2(/|$)", "MeasuredEliminateList", 50, None),
    ("scan.swaps.quiet", "bench_match", "BM_SwapScheme/0(/|$)", "MeasuredSwapScheme", 50, None),
    ("scan.swaps.busy", "bench_match", "BM_SwapScheme/1(/|$)", "MeasuredSwapScheme", 50, None),
    ("scan.swaps.blockers", "bench_match", "BM_SwapScheme/2(/|$)", "MeasuredSwapScheme", 50, None),
    ("scan.core.groups.quiet", "bench_match", "BM_CoreGroups/0(/|$)", "MeasuredCoreGroups", 50, None),
    ("scan.core.groups.busy", "bench_match", "BM_CoreGroups/1(/|$)", "MeasuredCoreGroups", 50, None),
    ("scan.core.groups.blockers", "bench_match", "BM_CoreGroups/2(/|$)", "MeasuredCoreGroups", 50, None),
    ("scan.core.swaps.quiet", "bench_match", "BM_CoreSwaps/0(/|$)", "MeasuredCoreSwaps", 50, None),
    ("scan.core.swaps.busy", "bench_match", "BM_CoreSwaps/1(/|$)", "MeasuredCoreSwaps", 50, None),
    ("scan.core.swaps.blockers", "bench_match", "BM_CoreSwaps/2(/|$)", "MeasuredCoreSwaps", 50, None),
    ("scan.core.pairs.quiet", "bench_match", "BM_CoreSwapPairs/0(/|$)", "MeasuredCoreSwapPairs", 50, None),
    ("scan.core.pairs.busy", "bench_match", "BM_CoreSwapPairs/1(/|$)", "MeasuredCoreSwapPairs", 50, None),
    ("scan.core.pairs.blockers", "bench_match", "BM_CoreSwapPairs/2(/|$)", "MeasuredCoreSwapPairs", 50, None),
    ("scan.core.first.quiet", "bench_match", "BM_CoreFirstSwap/0(/|$)", "MeasuredCoreFirstSwap", 50, None),
    ("scan.core.first.busy", "bench_match", "BM_CoreFirstSwap/1(/|$)", "MeasuredCoreFirstSwap", 50, None),
    ("scan.core.first.blockers", "bench_match", "BM_CoreFirstSwap/2(/|$)", "MeasuredCoreFirstSwap", 50, None),
    ("scan.core.specials.quiet", "bench_match", "BM_CoreSpecialPairs/0(/|$)", "MeasuredCoreSpecialPairs", 50, None),
    ("scan.core.specials.busy", "bench_match", "BM_CoreSpecialPairs/1(/|$)", "MeasuredCoreSpecialPairs", 50, None),
    ("scan.core.specials.blockers", "bench_match", "BM_CoreSpecialPairs/2(/|$)", "MeasuredCoreSpecialPairs", 50, None),
    ("scan.core.stalemate.quiet", "bench_match", "BM_CoreStalemate/0(/|$)", "MeasuredCoreStalemate", 50, None),
    ("scan.core.stalemate.busy", "bench_match", "BM_CoreStalemate/1(/|$)", "MeasuredCoreStalemate", 50, None),
    ("scan.core.stalemate.blockers", "bench_match", "BM_CoreStalemate/2(/|$)", "MeasuredCoreStalemate", 50, None),
    ("move.quiet", "bench_move", "BM_ResolvedMove/0(/|$)", "MeasuredMove", 20, 100_000),
    ("move.blockers", "bench_move", "BM_ResolvedMove/2(/|$)", "MeasuredMove", 20, 100_000),
    ("core.move.quiet", "bench_coremove", "BM_CoreMove/0(/|$)", "MeasuredCoreMove", 40, 40_000),
    ("core.move.blockers", "bench_coremove", "BM_CoreMove/2(/|$)", "MeasuredCoreMove", 40, 40_000),
    ("candidate.quiet", "bench_coremove", "BM_BotCandidate/0(/|$)", "MeasuredCandidate", 40, 40_000),
    ("candidate.busy", "bench_coremove", "BM_BotCandidate/1(/|$)", "MeasuredCandidate", 40, 40_000),
    ("candidate.blockers", "bench_coremove", "BM_BotCandidate/2(/|$)", "MeasuredCandidate", 40, 40_000),
    ("choice.quiet", "bench_bot", "BM_GreedyChoice/0(/|$)", "MeasuredGreedyChoice", 30, None),
    ("choice.busy", "bench_bot", "BM_GreedyChoice/1(/|$)", "MeasuredGreedyChoice", 30, None),
    ("choice.blockers", "bench_bot", "BM_GreedyChoice/2(/|$)", "MeasuredGreedyChoice", 30, None),
    ("look.quiet", "bench_bot", "BM_BotLook/0(/|$)", "MeasuredBotLook", 30, None),
    ("look.busy", "bench_bot", "BM_BotLook/1(/|$)", "MeasuredBotLook", 30, None),
    ("look.blockers", "bench_bot", "BM_BotLook/2(/|$)", "MeasuredBotLook", 30, None),
    ("runner.move.level5", "bench_bot", "BM_RunnerGreedyMoves/5(/|$)", "MeasuredRunnerMove", 20, None),
    ("level.whole", "bench_bot", "BM_WholeLevelGreedy(/|$)", "MeasuredLevel", 1, None),
    ("level.start", "bench_bot", "BM_LevelStartOnly(/|$)", "MeasuredLevel", 2, 20_000_000),
    ("client.creation", "bench_client", "BM_ClientCreation(/|$)", "MeasuredClientCreation", 3, 10_000_000),
    ("player.save", "bench_player", "BM_PlayerSave(/|$)", "MeasuredSave", 20, 200_000),
    ("player.load", "bench_player", "BM_PlayerLoad(/|$)", "MeasuredLoad", 20, None),
    ("pk.choice.quiet", "bench_modes", "BM_PkOpponentChoice/0(/|$)", "MeasuredPkChoice", 50, None),
    ("pk.choice.busy", "bench_modes", "BM_PkOpponentChoice/1(/|$)", "MeasuredPkChoice", 50, None),
    ("pk.choice.blockers", "bench_modes", "BM_PkOpponentChoice/2(/|$)", "MeasuredPkChoice", 50, None),
    ("fuben.tap", "bench_modes", "BM_FubenTap(/|$)", "MeasuredFubenTap", 50, None),
    ("frame.falling", "bench_frame", "BM_FightFrameWhilePiecesFall(/|$)", "MeasuredFallingFrame", 60, 300_000),
]


def run_once(exe, bench_filter, function, iterations, workdir):
    out_file = os.path.join(workdir, "callgrind.out")
    env = dict(os.environ, SN_BENCH_ITERATIONS=str(iterations))
    cmd = [
        "valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file, "--collect-atstart=no",
        "--toggle-collect=*::" + function + "(*", exe, "--benchmark_filter=" + bench_filter,
    ]
    done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout + done.stderr)
        raise RuntimeError("%s failed (exit %d)" % (" ".join(cmd), done.returncode))
    if "Failed to match" in done.stdout + done.stderr:
        raise RuntimeError("no benchmark matches %s in %s" % (bench_filter, exe))
    if "error_occurred" in done.stdout or "ERROR OCCURRED" in done.stdout:
        raise RuntimeError("%s reported an error:\n%s" % (exe, done.stdout))
    with open(out_file) as f:
        for line in f:
            m = re.match(r"^(?:summary|totals):\s+(\d+)", line)
            if m:
                return int(m.group(1))
    raise RuntimeError("no totals in " + out_file)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build-bench"),
                        help="the Release build folder holding bench/bench_* (default: build-bench)")
    parser.add_argument("--list", action="store_true", help="list the cases and stop")
    parser.add_argument("cases", nargs="*", help="names or name prefixes of cases (default: all)")
    args = parser.parse_args()
    chosen = [c for c in CASES if not args.cases or any(c[0].startswith(p) for p in args.cases)]
    if args.list:
        for c in chosen:
            print(c[0])
        return 0
    if not chosen:
        sys.stderr.write("no case matches %s\n" % " ".join(args.cases))
        return 2
    missed = 0
    print("%-28s %14s  %s" % ("case", "instructions", "aim"))
    with tempfile.TemporaryDirectory(prefix="sn-callgrind-") as workdir:
        for name, exe, bench_filter, function, n, aim in chosen:
            path = os.path.join(args.build, "bench", exe)
            if not os.access(path, os.X_OK):
                print("%-28s %14s  (%s not built)" % (name, "-", exe))
                continue
            low = run_once(path, bench_filter, function, n, workdir)
            high = run_once(path, bench_filter, function, 3 * n, workdir)
            per_call = (high - low) / (2 * n)
            verdict = ""
            if aim:
                met = per_call < aim
                missed += 0 if met else 1
                verdict = "under %s: %s" % ("{:,}".format(aim), "met" if met else "missed")
            print("%-28s %14s  %s" % (name, "{:,.0f}".format(per_call), verdict), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
