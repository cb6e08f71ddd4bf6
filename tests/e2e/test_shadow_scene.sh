#!/usr/bin/env bash
# The "Shadow" scene driven as a user would: the lit floor under the light, the depth-map overlay,
# "Light Mode", resolution changes at both ends, shadows of the shapes once the light is raised, "Reset".
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

grey() { pixel "$1" "$2" "$3" | awk '{print int(($1 + $2 + $3) / 3)}'; }
darkest() { convert "$1" -crop "${4}x${5}+$2+$3" -colorspace Gray -format '%[fx:int(255*minima+0.5)]' info:; }
check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

# Clicks a widget of "Shadow Modeling" where the program drew it.
PANEL="Shadow Modeling"
click_panel() { vorlo_click_widget "$PANEL" "$1"; }
# Clicks the right end of a slider of "Shadow Modeling": its largest value.
click_slider_end() {
  local rect x y w h
  rect="$(vorlo_widget_rect "$PANEL" "$1")" || exit 1
  read -r x y w h <<<"$rect"
  vorlo_click $((x + w - 3)) $((y + h / 2))
}
# Regions of the image: floor the light sees (lit), floor outside its view (in the border shadow), the far
# floor near the horizon, and the strip behind the two far shapes where their shadows fall.
LIT_FLOOR="460 440 80 40"
OUTSIDE_FLOOR="100 600 200 100"
FAR_FLOOR="560 430 120 8"
BEHIND_SHAPES="780 430 210 20"
MARKER_PIXEL="500 400"
# Two pixels of the depth-map overlay in the bottom right corner: far floor (top) and near floor (bottom).
OVERLAY_FAR="860 580"
OVERLAY_NEAR="860 760"
declare -A RESOLUTION_INDEX=([64]=0 [1024]=4 [8192]=7)  # in the "Shadow Resolution" list
# The strip behind the shapes lies under "Shadow Modeling" at its first-use place: photographed with every
# window hidden (F1).
shot_without_gui() {
  vorlo_key F1
  vorlo_frames 2 "after hiding the windows"
  vorlo_shot "$1"
  vorlo_key F1
  vorlo_frames 2 "after showing the windows"
}
pick_resolution() {
  local item
  item="$(vorlo_combo_item "$PANEL" "Shadow Resolution" "${RESOLUTION_INDEX[$1]}")" || exit 1
  click_panel "Shadow Resolution"
  vorlo_click $item
}

vorlo_start
shots="$VORLO_TMP"
vorlo_scene Shadow
vorlo_shot "$shots/default.png"

# The light looks along -z from the origin: the floor it sees is lit, the floor outside its view is in the
# "Border" shadow, and its marker is drawn in front of the camera.
lit=$(region_mean "$shots/default.png" $LIT_FLOOR)
outside=$(region_mean "$shots/default.png" $OUTSIDE_FLOOR)
check "floor in the light's view is lit ($lit)" "$((lit > 80))"
check "floor outside the light's view is shadowed ($outside)" "$((outside < 60 && outside > 15))"
read -r r g b <<<"$(pixel "$shots/default.png" $MARKER_PIXEL)"
check "the yellow light marker is drawn ($r $g $b)" "$((r > 200 && g > 200 && b < 80))"

click_panel "Light Map"
vorlo_shot "$shots/light_map.png"
far=$(grey "$shots/light_map.png" $OVERLAY_FAR)
near=$(grey "$shots/light_map.png" $OVERLAY_NEAR)
check "the depth map shows in the corner, far white ($far) over near dark ($near)" \
  "$((far > 200 && near < 100 && $(grey "$shots/default.png" $OVERLAY_FAR) < 60))"
check "the scene stays visible beside the overlay" "$(( $(region_mean "$shots/light_map.png" $LIT_FLOOR) > 80))"
click_panel "Light Map"

click_panel "Light Mode"
vorlo_shot "$shots/light_mode.png"
read -r r g b <<<"$(pixel "$shots/light_mode.png" $MARKER_PIXEL)"
seen=$(region_mean "$shots/light_mode.png" 300 600 400 150)
check "Light Mode looks through the light: the floor below fills with light ($seen), the marker is gone" \
  "$((seen > 80 && r < 100))"
click_panel "Light Mode"

for size in 64 8192 1024; do
  pick_resolution "$size"
  vorlo_shot "$shots/map_$size.png"
  check "a $size map still lights the floor" "$(( $(region_mean "$shots/map_$size.png" $LIT_FLOOR) > 80))"
done

# Widen the light's view to its maximum and raise it (Q in Light Mode): the two far shapes, lit now,
# throw shadows onto the floor behind them, just below the horizon on the right. The light climbs a fixed
# step per frame; the shadows fall there from about 35 frames of climbing to beyond 90.
click_slider_end "Field of View"
shot_without_gui "$shots/wide.png"
before=$(darkest "$shots/wide.png" $BEHIND_SHAPES)
click_panel "Light Mode"
vorlo_hold_key q 50
click_panel "Light Mode"
shot_without_gui "$shots/raised.png"
floor=$(region_mean "$shots/raised.png" $FAR_FLOOR)  # the far floor, lit from any height
after=$(darkest "$shots/raised.png" $BEHIND_SHAPES)
echo "floor $floor, darkest by the shapes $after (before raising $before)"
shadowed=$((after * 10 < floor * 6 && before * 10 > floor * 8))
check "a shape's shadow darkens the lit floor once the light is raised" "$shadowed"

click_panel Reset
vorlo_shot "$shots/reset.png"
check "Reset brings the start view back" \
  "$(( $(region_mean "$shots/reset.png" $LIT_FLOOR) > 80 && $(region_mean "$shots/reset.png" $OUTSIDE_FLOOR) < 60))"

status=0
vorlo_close || status=$?
check "vorlo exits with status 0 ($status)" "$((status == 0))"
if grep -q "framebuffer not complete" "$VORLO_TMP/stdout.txt"; then fail "a map creation was refused"; fi
echo "screenshots in $shots"
