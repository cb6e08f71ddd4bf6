#!/usr/bin/env bash
# The final scene's track points, as a user meets them: tick "Show Points" in the panel, then click a marker in
# the picture. That first click selects it ("Hermite Point Info" opens, the marker turns orange), although
# the panel just clicked still holds the GUI's focus.
# A final-scene frame takes about a second here.
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

# "Hermite Point Info" at its first-use place; the picture there is sky or ground.
INFO_AREA="736 490 240 150"

# Prints the number of orange pixels (the selected marker) in a PNG.
orange_pixels() {
  convert "$1" -fx '(r > 0.6 && g > 0.2 && g < 0.6 && b < 0.25) ? 1 : 0' -format '%[fx:int(w*h*mean+0.5)]' info:
}

vorlo_start --scene Final --set Rollercoaster=on --set "Stop Time=on"
vorlo_click_widget "Final Scene" "Show Points"
vorlo_shot "$VORLO_TMP/points.png"
spot="$(marker_pixel "$VORLO_TMP/points.png")"
check "Show Points shows markers in the picture (one at '${spot}')" "$([ -n "$spot" ] && echo 1 || echo 0)"
dark_before="$(region_mean "$VORLO_TMP/points.png" $INFO_AREA)"
orange_before="$(orange_pixels "$VORLO_TMP/points.png")"

# The first click on the marker, with the panel still focused from the tick: a quick one, seen by one frame.
vorlo_quick_click $spot
vorlo_shot "$VORLO_TMP/picked.png"
dark_after="$(region_mean "$VORLO_TMP/picked.png" $INFO_AREA)"
orange_after="$(orange_pixels "$VORLO_TMP/picked.png")"
check "the first click selects the marker: \"Hermite Point Info\" opens (grey $dark_before -> $dark_after)" \
  "$((dark_after + 40 < dark_before))"
check "the first click selects the marker: it turns orange ($orange_before -> $orange_after pixels)" \
  "$((orange_after >= orange_before + 20))"

# A click on the panel goes only to the panel: the selection stays.
vorlo_click_widget "Final Scene" "Show Points"
vorlo_click_widget "Final Scene" "Show Points"
vorlo_shot "$VORLO_TMP/panel.png"
check "a click on the panel leaves the selection alone" \
  "$(($(region_mean "$VORLO_TMP/panel.png" $INFO_AREA) + 40 < dark_before))"

status=0
vorlo_close || status=$?
check "closing the window ends the program with status 0 (got $status)" "$((status == 0))"
