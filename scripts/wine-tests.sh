#!/bin/bash
# Runs the Wine tests in a fresh prefix (empty registry); expects a DISPLAY (xvfb-run).
# Serial by default: the tests share one prefix and so one registry.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$(mktemp -d /tmp/vantor-wine.XXXXXX)"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The shell's recycle bin lands in the prefix, where the tests can look into it.
export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
cleanup() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wineserver -w
ctest --test-dir "$ROOT/build/win" --output-on-failure --timeout 600 -j "${VANTOR_WINE_JOBS:-1}" "$@"
