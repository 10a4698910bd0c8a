#!/bin/bash
# Builds the cross tree and runs its Wine benchmarks (bench/wine) in a fresh prefix,
# inside xvfb-run when there is no display.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cmake -S "$ROOT" -B "$ROOT/build/win" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$ROOT/build/win" -j 8 --target build_output_wine_bench editor_wine_bench fold_scroll_wine_bench >/dev/null
export WINEPREFIX="$(mktemp -d /tmp/vantor-wine-bench.XXXXXX)"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wineserver -w
status=0
cd "$ROOT/build/win/bin"
for bench in ./*_wine_bench.exe; do
    wine "$bench" || status=1
done
exit $status
