#!/bin/bash
# Builds the benchmarks (native: optimised, no sanitizers; Windows: the cross tree), runs the
# native ones and the Wine one (fresh prefix, inside xvfb-run when there is no display), and
# prints one table: each figure with its baseline and target.
# Extra arguments go to the native benchmark binary (for example --benchmark_filter=Outline).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# The Wine part on its own, called back inside xvfb-run.
if [ "${1:-}" = "--wine-part" ]; then
    export WINEPREFIX="$(mktemp -d /tmp/vantor-bench.XXXXXX)" WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >/dev/null 2>&1
    wineserver -w
    (cd "$ROOT/build/win/bin" && wine editor_bench_win.exe) || true
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    exit 0
fi
"$ROOT/scripts/install-deps.sh"
JOBS="${VANTOR_JOBS:-8}"
OUT="$ROOT/build/bench-results"
mkdir -p "$OUT"

cmake -S "$ROOT" -B "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DVANTOR_SANITIZE=OFF >/dev/null
cmake --build "$ROOT/build/bench" -j "$JOBS" --target vantor_bench >/dev/null
"$ROOT/build/bench/bench/vantor_bench" --benchmark_format=json --benchmark_out="$OUT/native.json" \
    --benchmark_out_format=json "$@" >/dev/null

cmake -S "$ROOT" -B "$ROOT/build/win" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$ROOT/build/win" -j "$JOBS" --target editor_bench_win >/dev/null
if [ -n "${DISPLAY:-}" ]; then
    bash "$0" --wine-part >"$OUT/wine.txt"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --wine-part >"$OUT/wine.txt"
fi
grep '^#' "$OUT/wine.txt" || true
python3 "$ROOT/scripts/bench_table.py" "$OUT/native.json" "$OUT/wine.txt"
