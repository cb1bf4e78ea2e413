#!/bin/sh
# Runs a fuzz target once over its seed corpus and checks the coverage libFuzzer reports.
# usage: coverage_floor.sh TARGET FLOOR CORPUS
target="$1"; floor="$2"; corpus="$3"
out=$("$target" -runs=0 "$corpus" 2>&1) || { printf '%s\n' "$out"; exit 1; }
cov=$(printf '%s\n' "$out" | sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' | tail -n 1)
echo "$(basename "$target"): $cov edges over the seeds of $corpus (floor $floor)"
[ -n "$cov" ] && [ "$cov" -ge "$floor" ]
