#!/usr/bin/env bash
# Runs a command with an X display: the desktop's when there is one, otherwise a
# private Xvfb server with Mesa's software OpenGL.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
