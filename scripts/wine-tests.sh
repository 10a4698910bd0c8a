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
FULL_DISK="$WINEPREFIX/full-disk"
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    umount "$FULL_DISK" >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
# A small disk of its own, drive T:, that the full-disk tests fill up (needs the right to mount).
mkdir -p "$FULL_DISK"
if mount -t tmpfs -o size=512k tmpfs "$FULL_DISK" >/dev/null 2>&1; then
    ln -sfn "$FULL_DISK" "$WINEPREFIX/dosdevices/t:"
    export VANTOR_FULL_DISK='T:\'
fi
wineserver -w
ctest --test-dir "$ROOT/build/win" --output-on-failure --timeout 600 -j "${VANTOR_WINE_JOBS:-1}" "$@"
