#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build directory of their own and runs
# each one for a while on its corpus.
#   tests/fuzz/run_fuzz.sh DIR SECONDS
# The fuzzers share twice SECONDS between them (see the shares below).
# The corpus grows in DIR/fuzz/corpus/NAME across runs (the seeds are read from
# DIR/fuzz/seeds/NAME every time); crash inputs land in DIR/fuzz/artifacts/.
# Exits non-zero when a fuzzer finds a fault.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 DIR SECONDS" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
seconds=$2
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f "$dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DZX_FUZZ=ON -DZX_BUILD_TESTS=OFF -DZX_BUILD_CONTENT=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target zx_fuzz

# NAME:SHARE of each fuzzer: its binary is zx_NAME_fuzz, its seeds fuzz/seeds/NAME,
# its dictionary tests/fuzz/NAME.dict. It runs SHARE twelfths of SECONDS, and the
# shares add up to 24, so all of them together take twice SECONDS however the
# time is split among them.
fuzzers=(tlf:4)
fuzzers+=(level:5)
fuzzers+=(spawn:3)
fuzzers+=(skeleton:3 atlas:3)
fuzzers+=(network:4)
fuzzers+=(tiled:2)
failed=0
for entry in "${fuzzers[@]}"; do
    name=${entry%%:*}
    share=${entry##*:}
    run_seconds=$((seconds * share / 12))
    [ "$run_seconds" -ge 1 ] || run_seconds=1
    corpus="$dir/fuzz/corpus/$name"
    artifacts="$dir/fuzz/artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzzing $name for $run_seconds s"
    # The readers report every corrupt input on standard error; -close_fd_mask=2
    # keeps that out of the way while libFuzzer and the sanitizers still report.
    if ! "$dir/fuzz/zx_${name}_fuzz" -max_total_time="$run_seconds" -max_len=4096 -close_fd_mask=2 \
        -dict="$root/tests/fuzz/$name.dict" -artifact_prefix="$artifacts" -print_final_stats=1 \
        "$corpus" "$dir/fuzz/seeds/$name"; then
        echo "== $name: fault found; inputs in $artifacts" >&2
        failed=1
    fi
done
exit $failed
