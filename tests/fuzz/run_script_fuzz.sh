#!/usr/bin/env bash
# Runs the script-call fuzzer of a built tree for a while: three fixed seeds,
# then random seeds (each one printed) until the time is up.
#   tests/fuzz/run_script_fuzz.sh BUILD_DIR SECONDS
# Use the sanitizer build (build-asan) so that every fault is reported. A failing
# seed is named with the one command that replays it.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
dir=$(cd "$1" && pwd)
seconds=$2
cmake --build "$dir" --target zx_script_fuzz -j "$(nproc 2>/dev/null || echo 2)"
# Aborting on a report lets the fuzzer name the call that made it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:abort_on_error=1
echo "== fuzzing the script calls for $seconds s (replay a seed with: $dir/tests/zx_script_fuzz --seed N --verbose)"
if ! "$dir/tests/zx_script_fuzz" --seed 1 --seed 2 --seed 3 --seconds "$seconds"; then
    echo "== script calls: fault found (replay with the command above, from $dir/tests)" >&2
    exit 1
fi
