#!/usr/bin/env bash
# Sets everything up, builds the test and benchmark programs as well as the game,
# and runs every test layer:
#   1. the normal build: unit, GL and end-to-end tests (under Xvfb without a display)
#   2. the AddressSanitizer + UndefinedBehaviorSanitizer build: unit and GL tests
#   3. a bounded fuzzing run of the archive readers (clang, libFuzzer)
#   4. a bounded fuzzing run of the script calls (the sanitizer build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/setup.sh" --asan
. "$root/scripts/build-cache.sh"

start=$(date +%s)
# The slowest twenty tests of this run close its output, passed or failed, so a
# test that grows slow shows before the run outgrows its time.
rm -f "$root"/build/Testing/Temporary/LastTest.log "$root"/build-asan/Testing/Temporary/LastTest.log
trap 'python3 "$root/scripts/slowest-tests.py" --count 20 "$root/build" "$root/build-asan" || true' EXIT
echo "== Tests: normal build =="
"$root/scripts/with-display.sh" ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 300

echo "== Tests: sanitizer build (unit, gl) =="
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$root/scripts/with-display.sh" ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --timeout 300 -L 'unit|gl'
echo "== Fuzzing the archive readers =="
"$root/tests/fuzz/run_fuzz.sh" "$root/build-fuzz" "${ZX_FUZZ_SECONDS:-60}"
echo "== Fuzzing the script calls =="
"$root/tests/fuzz/run_script_fuzz.sh" "$root/build-asan" "${ZX_SCRIPT_FUZZ_SECONDS:-75}"
echo "All tests passed in $(( $(date +%s) - start )) s."
