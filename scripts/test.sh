#!/bin/bash
# Installs what is missing, builds both trees, runs the native and the Wine tests,
# and ends with one line "N passed, N failed". Exits non-zero on any failure.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh" || exit 2
"$ROOT/scripts/build.sh" all || { echo "0 passed, 1 failed"; exit 1; }

rm -rf "$ROOT/build/native/test-results" "$ROOT/build/win/test-results"
mkdir -p "$ROOT/build/native/test-results" "$ROOT/build/win/test-results"

ctest --test-dir "$ROOT/build/native" --output-on-failure --timeout 600
native_rc=$?
xvfb-run -a -s "-screen 0 1280x1024x24" "$ROOT/scripts/wine-tests.sh"
wine_rc=$?

# Count test cases from the GoogleTest reports; an executable without a report crashed.
passed=0; failed=0
count_dir() {
    local build="$1"
    local expected
    expected=$(ctest --test-dir "$build" -N 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: *//p')
    for name in $expected; do
        local xml="$build/test-results/$name.xml"
        if [ ! -f "$xml" ]; then
            echo "no report from $name (crashed or did not start)"
            failed=$((failed + 1)); continue
        fi
        local head tests fails errs dis
        head=$(grep -m1 '<testsuites' "$xml")
        tests=$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<<"$head")
        fails=$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<<"$head")
        errs=$(sed -n 's/.* errors="\([0-9]*\)".*/\1/p' <<<"$head")
        dis=$(sed -n 's/.* disabled="\([0-9]*\)".*/\1/p' <<<"$head")
        local skipped
        skipped=$(grep -c '<skipped' "$xml" || true)
        failed=$((failed + fails + errs))
        passed=$((passed + tests - fails - errs - dis - skipped))
    done
}
count_dir "$ROOT/build/native"
count_dir "$ROOT/build/win"

status=0
if [ $native_rc -ne 0 ] || [ $wine_rc -ne 0 ] || [ $failed -ne 0 ]; then
    status=1
    [ $failed -eq 0 ] && failed=1
fi
echo "$passed passed, $failed failed"
exit $status
