#!/usr/bin/env bash
# Sets everything up and runs the game. Extra arguments go to the game, e.g.
#   scripts/play.sh -skipto TestLevel -logfps
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root/build/game"
exec "$root/scripts/with-display.sh" ./zarvoxel "$@"
