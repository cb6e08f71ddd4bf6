#!/usr/bin/env bash
# Sets up, builds (warnings on) and runs every test: unit, gl (virtual display) and end-to-end.
# Extra arguments go to ctest (for example -L unit or -R Shadow) and replace the default runs.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
if [ $# -gt 0 ]; then
  exec "$root/scripts/with-display.sh" ctest --output-on-failure "$@"
fi
status=0
"$root/scripts/with-display.sh" ctest --output-on-failure -LE e2e || status=$?
# The end-to-end tests drive a software-rendered window by time: one that fails gets a second run.
"$root/scripts/with-display.sh" ctest --output-on-failure -L e2e --repeat until-pass:2 || status=$?
exit "$status"
