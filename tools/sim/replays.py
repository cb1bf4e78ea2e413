#!/usr/bin/env python3
"""Checks the corpus of recorded fights, or records them again after an intended rules change.

  replays.py check    [--exe sweetnine-level] [--content DIR] [FILE...]
  replays.py rerecord [--exe sweetnine-level] [--content DIR] [FILE...]
  replays.py same-fight OTHER_DIR [FILE...]

Without files: every tests/data/replays/*.json. same-fight compares each recording with the one of
its name in OTHER_DIR (recorded with other frame timing, say with and without --stepped): the
same input (touches and their points, frames aside), end board, score and result. A recording is played again from its own header
(fight, seed, bot, bot seed, progress), so the bot takes the new rules into account and the
new file holds the new input, fight events and end state.
"""
import argparse
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def corpus(files):
    if files:
        return [pathlib.Path(f) for f in files]
    return sorted((ROOT / "tests" / "data" / "replays").glob("*.json"))


def check(exe, path, content):
    run = subprocess.run([exe, "--replay", str(path)] + (["--content", content] if content else []),
                         capture_output=True, text=True)
    line = run.stdout.splitlines()[0] if run.stdout else ""
    print(f"{path.name}: {'identical' if run.returncode == 0 else 'DIFFERS'} {line}")
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
    return run.returncode == 0


def rerecord(exe, path, content):
    try:
        header = json.loads(path.read_text())
    except (OSError, ValueError) as error:
        print(f"{path.name}: not readable ({error})", file=sys.stderr)
        return False
    command = [exe, str(header["fight"]), "--seed", str(header["seed"]), "--bot", header["bot"],
               "--bot-seed", str(header["bot_seed"]), "--progress", str(header["progress"]),
               "--quiet", "--record", str(path)] + (["--content", content] if content else []) + \
              ([] if header.get("settle", False) else ["--stepped"])
    run = subprocess.run(command, capture_output=True, text=True)
    print(f"{path.name}: recorded again: {run.stdout.strip()}")
    return run.returncode == 0 and check(exe, path, content)


def same_fight(other_dir, path):
    try:
        mine = json.loads(path.read_text())
        other = json.loads((pathlib.Path(other_dir) / path.name).read_text())
    except (OSError, ValueError) as error:
        print(f"{path.name}: not readable ({error})", file=sys.stderr)
        return False
    def moves(replay):
        return [(i["type"], i.get("x"), i.get("y"), i.get("fight")) for i in replay["input"]]
    def order(replay):
        return [event[1:] for event in replay["events"]]
    same = moves(mine) == moves(other) and mine["end"] == other["end"]
    print(f"{path.name}: {'same fight' if same else 'DIFFERENT FIGHT'}: {len(mine['input'])} inputs, "
          f"score {mine['end']['score']} / {other['end']['score']}, frames {mine['frames']} / {other['frames']}, "
          f"fight events {'in the same order' if order(mine) == order(other) else 'reordered'}")
    return same


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("action", choices=["check", "rerecord", "same-fight"])
    parser.add_argument("files", nargs="*")
    parser.add_argument("--exe", default=str(ROOT / "build" / "src" / "app" / "sweetnine-level"))
    parser.add_argument("--content", help="another content folder (e.g. a clean export of the commit)")
    args = parser.parse_args()
    if args.action == "same-fight":
        if not args.files:
            print("same-fight wants the other folder", file=sys.stderr)
            return 2
        other, files = args.files[0], corpus(args.files[1:])
        good = sum(1 for path in files if same_fight(other, path))
        print(f"{good} the same, {len(files) - good} different")
        return 0 if good == len(files) else 1
    files = corpus(args.files)
    if not files:
        print("no recordings found", file=sys.stderr)
        return 2
    act = check if args.action == "check" else rerecord
    good = sum(1 for path in files if act(args.exe, path, args.content))
    print(f"{good} passed, {len(files) - good} failed")
    return 0 if good == len(files) else 1


if __name__ == "__main__":
    sys.exit(main())
