#!/bin/bash
# Lays out the editor's root folder in build/stage: programs, DLLs and the data tree.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
STAGE="$ROOT/build/stage"
BIN="$ROOT/build/win/bin"
mkdir -p "$STAGE"
cp -a "$ROOT/data/." "$STAGE/"
for f in Vantor.exe CodeEdit44.dll Setup.exe ResCraft.dll CtrlForge.dll Stepwise.dll; do
    [ -f "$BIN/$f" ] && cp "$BIN/$f" "$STAGE/"
done
exit 0
