#!/usr/bin/env bash
# Sets up and runs the game: builds the game, its tools and content (no tests, no
# benchmarks; scripts/test.sh builds those). Extra arguments go to the game, e.g.
#   scripts/play.sh -skipto TestLevel -logfps
# With --watch first, edits under data/ and to the content generators' inputs
# reach the running game (live reload, see docs/modding.md):
#   scripts/play.sh --watch -skipto TestLevel
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
if [ "${1:-}" = "--watch" ]; then
    shift
    # The mirror ends with the game: exec below keeps this shell's process id.
    "$root/scripts/mirror-data.py" --while-pid $$ "$root" "$root/build" &
    set -- -watch "$@"
fi
cd "$root/build/game"
exec "$root/scripts/with-display.sh" ./zarvoxel "$@"
