#!/bin/bash
# Lays out the editor's root folder in build/stage: programs, DLLs and the data tree.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
STAGE="$ROOT/build/stage"
BIN="$ROOT/build/win/bin"
mkdir -p "$STAGE"
cp -a "$ROOT/data/." "$STAGE/"
rm -f "$STAGE/.gitkeep"
for d in Pointers Projects Templates Programs Addins Backup Registry include Res HelpFiles; do
    mkdir -p "$STAGE/$d"
done
# The sample project's pointer file names its folder as Wine sees it.
winroot="Z:$(echo "$STAGE" | tr '/' '\\')\\"
if [ ! -f "$STAGE/Pointers/Demo.ptr" ]; then
    printf '%s' "Demo: ${winroot}Projects\\Demo\\" > "$STAGE/Pointers/Demo.ptr"
fi
for f in Vantor.exe CodeEdit44.dll Setup.exe ResCraft.dll CtrlForge.dll Stepwise.dll; do
    [ -f "$BIN/$f" ] && cp "$BIN/$f" "$STAGE/"
done
# The sample add-ins that the default Addins items call.
for a in Sundry ProjProbe; do
    if [ -f "$BIN/Addins/$a/$a.dll" ]; then
        mkdir -p "$STAGE/Addins/$a"
        cp "$BIN/Addins/$a/$a.dll" "$STAGE/Addins/$a/"
    fi
done
exit 0
