#!/usr/bin/env bash
# Runs a command on the current X display, or on a fresh virtual one when none is set.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
# -noreset: by default Xvfb resets whenever its last client disconnects, and a test process that connects
# during the reset finds no display. Parallel tests connect and disconnect all the time.
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$@"
