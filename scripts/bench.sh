#!/bin/bash
# Builds the benchmarks optimised and without sanitizers, then runs them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DVANTOR_SANITIZE=OFF >/dev/null
cmake --build "$ROOT/build/bench" -j "$(nproc)" --target vantor_bench
"$ROOT/build/bench/bench/vantor_bench" "$@"
