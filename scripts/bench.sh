#!/bin/bash
# Builds the benchmarks (native: optimised, no sanitizers; Windows: the cross tree), runs the
# native ones and the Wine ones (scripts/wine-bench.sh), and
# prints one table: each figure with its baseline and target.
# Extra arguments go to the native benchmark binary (for example --benchmark_filter=Outline).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
JOBS="${VANTOR_JOBS:-8}"
OUT="$ROOT/build/bench-results"
mkdir -p "$OUT"

cmake -S "$ROOT" -B "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DVANTOR_SANITIZE=OFF >/dev/null
cmake --build "$ROOT/build/bench" -j "$JOBS" --target vantor_bench >/dev/null
"$ROOT/build/bench/bench/vantor_bench" --benchmark_format=json --benchmark_out="$OUT/native.json" \
    --benchmark_out_format=json "$@" >/dev/null

# The Wine benchmarks (bench/wine), one line per figure.
bash "$ROOT/scripts/wine-bench.sh" >"$OUT/wine.txt" 2>&1 || true
grep -v -E '^[a-z_0-9]+ [0-9.]+ [0-9.]+ [0-9.]+$' "$OUT/wine.txt" || true
python3 "$ROOT/scripts/bench_table.py" "$OUT/native.json" "$OUT/wine.txt"
