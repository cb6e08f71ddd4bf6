#!/usr/bin/env bash
# Sets up, builds (warnings on) and runs every test: unit, gl (virtual display) and end-to-end.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
exec "$root/scripts/with-display.sh" ctest --output-on-failure "$@"
