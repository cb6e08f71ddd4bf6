#!/usr/bin/env bash
# Sets up, builds (warnings on) and runs every test once: unit, gl (virtual display) and end-to-end.
# Extra arguments go to ctest (for example -L unit or -R Shadow).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
exec "$root/scripts/with-display.sh" ctest --output-on-failure "$@"
