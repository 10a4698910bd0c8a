#!/bin/bash
# Builds the native tree (core, unit tests) and the cross tree (Windows programs, Wine tests).
# Usage: build.sh [native|win|all]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="$(nproc)"
what="${1:-all}"

if [ "$what" = native ] || [ "$what" = all ]; then
    cmake -S "$ROOT" -B "$ROOT/build/native" -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON >/dev/null
    cmake --build "$ROOT/build/native" -j "$JOBS"
fi
if [ "$what" = win ] || [ "$what" = all ]; then
    cmake -S "$ROOT" -B "$ROOT/build/win" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
    cmake --build "$ROOT/build/win" -j "$JOBS"
fi
