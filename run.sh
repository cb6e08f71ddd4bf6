#!/usr/bin/env bash
# Sets up and builds Vorlo, then starts it; with no display, tours every scene and saves screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$root/build"
  exec ./vorlo "$@"
fi
echo "No display found: touring the scenes on a virtual display."
exec "$root/scripts/with-display.sh" "$root/scripts/tour.sh" "$root/build/vorlo" "$root/build/screenshots"
