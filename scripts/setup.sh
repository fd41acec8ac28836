#!/usr/bin/env bash
# Everything needed before the game or the tests can run, from nothing:
# the Debian packages, the configured builds and the assembled game directory.
#   scripts/setup.sh           normal build in build/ (game, tools, tests, content)
#   scripts/setup.sh --asan    also the sanitizer build in build-asan/
# Safe to run again: it only does what is missing or out of date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-packages.sh"
. "$root/scripts/build-cache.sh"

configure_and_build() {
    local dir=$1; shift
    if [ ! -f "$root/$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
    fi
    cmake --build "$root/$dir" -j "$jobs"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" = "--asan" ]; then
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZX_SANITIZE=ON
fi
