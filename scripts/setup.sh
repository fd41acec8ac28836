#!/usr/bin/env bash
# Everything needed before the game or the tests can run, from nothing:
# the Debian packages, the configured builds and the assembled game directory.
#   scripts/setup.sh           build/: the game, its tools and content (what play.sh needs)
#   scripts/setup.sh --tests   also the test and benchmark programs in build/
#   scripts/setup.sh --asan    as --tests, and the sanitizer build's tests in build-asan/
# Safe to run again: it only does what is missing or out of date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
case "${1:-}" in
    "" | --tests | --asan) ;;
    *) echo "usage: $0 [--tests | --asan]" >&2; exit 2 ;;
esac

if [ -z "${1:-}" ]; then
    "$root/scripts/install-packages.sh"
else
    "$root/scripts/install-packages.sh" --tests
fi
. "$root/scripts/build-cache.sh"

configure() {
    local dir=$1; shift
    if [ ! -f "$root/$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
    fi
}
build() {
    local dir=$1; shift
    cmake --build "$root/$dir" -j "$jobs" --target "$@"
}

configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -z "${1:-}" ]; then
    build build all
else
    build build all zx_tests zx_benchmarks
fi
if [ "${1:-}" = "--asan" ]; then
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DZX_SANITIZE=ON
    build build-asan all zx_tests
fi
