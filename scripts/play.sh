#!/usr/bin/env bash
# Sets up and runs the game: builds the game, its tools and content (no tests, no
# benchmarks; scripts/test.sh builds those). Extra arguments go to the game, e.g.
#   scripts/play.sh -skipto TestLevel -logfps
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root/build/game"
exec "$root/scripts/with-display.sh" ./zarvoxel "$@"
