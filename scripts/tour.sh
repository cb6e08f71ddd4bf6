#!/usr/bin/env bash
# Tours every scene of the real program on the current display, saving a screenshot of each.
# Usage: tour.sh <vorlo> <screenshot dir>
set -euo pipefail
VORLO="$1"
out="$2"
source "$(dirname "$0")/window_driver.sh"

mkdir -p "$out"
vorlo_start
for scene in Model Noise Curve Shadow Final; do
  vorlo_scene "$scene"
  # The final scene's showpiece is its roller coaster.
  if [ "$scene" = Final ]; then vorlo_click_widget "Final Scene" Rollercoaster; fi
  vorlo_shot "$out/$scene.png"
  echo "$out/$scene.png"
done
status=0
vorlo_close || status=$?
echo "vorlo exited with status $status"
exit "$status"
