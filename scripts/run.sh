#!/bin/bash
# Installs what is missing, builds, stages the root folder and starts Vantor.exe under Wine.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" win
"$ROOT/scripts/stage.sh"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
cd "$ROOT/build/stage"
if [ -z "${DISPLAY:-}" ]; then
    echo "No DISPLAY: starting under xvfb-run"
    exec xvfb-run -a wine Vantor.exe "$@"
fi
exec wine Vantor.exe "$@"
