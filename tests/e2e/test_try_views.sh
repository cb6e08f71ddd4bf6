#!/usr/bin/env bash
# The "Try" list of every scene, used as a user would: picking a view changes the image to what the view's
# reference case shows, picking another view leaves nothing of the one before, and "Reset" gives back the
# start image. Images are taken with the GUI hidden (F1) and compared with the reference images of
# tests/golden/ (same renderer) and with the start image. Also "--try" with a name no scene view has.
# Usage: test_try_views.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"
golden="$repo_root/tests/golden"

# differing <a.png> <b.png>: the number of pixels that differ by more than 12 %
differing() {
  local count
  count="$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 || true)"
  awk -v c="${count%% *}" 'BEGIN{printf "%d\n", c}'
}

# scene_image <name>: the image without the GUI windows, after a few frames
scene_image() {
  vorlo_key F1
  vorlo_frames 2 "after hiding the GUI"
  vorlo_shot "$VORLO_TMP/$1.png"
  vorlo_key F1
  vorlo_frames 2 "after showing the GUI"
}

# pick <window> <item>: opens the window's "Try" list and picks item (0 is "Reset"); waits for the view's
# settings to be applied (a setting may need its widget to appear first) and to be drawn.
pick() {
  local item
  item="$(vorlo_combo_item "$1" Try "$2")" || exit 1
  vorlo_click_widget "$1" Try
  vorlo_click $item
  vorlo_frames 6 "after picking item $2 of the Try list"
}

# check_view <scene> <window> <item> <reference case> [<item before>]
check_view() {
  local scene=$1 window=$2 item=$3 case=$4 before=${5:-}
  vorlo_start --scene "$scene"
  vorlo_frames 2 "after start"
  scene_image start
  if [ -n "$before" ]; then pick "$window" "$before"; fi
  pick "$window" "$item"
  scene_image view
  pick "$window" 0
  scene_image reset
  local to_reference to_start reset_to_start
  to_reference="$(differing "$VORLO_TMP/view.png" "$golden/$case.png")"
  to_start="$(differing "$VORLO_TMP/view.png" "$VORLO_TMP/start.png")"
  reset_to_start="$(differing "$VORLO_TMP/reset.png" "$VORLO_TMP/start.png")"
  echo "$scene, $case: $to_reference pixels differ from its reference, $to_start from the start image;" \
    "after Reset $reset_to_start from the start image"
  # The Curve scene's lines are thin: a view there changes a thousand pixels or so.
  expect "$scene: the view changes the image" "$to_start" ">" 500
  expect "$scene: the view draws what $case shows" "$to_reference" "<" "$((to_start / 4 + 100))"
  expect "$scene: Reset gives back the start image" "$reset_to_start" "<" "$((to_start / 4 + 100))"
  vorlo_close || fail "$scene: exit status $? after WM_DELETE_WINDOW"
}

# check_ride: the Final scene's "Ride the coaster" (item 1). The train moves a step every frame, so the window
# shows it farther on than its reference: the check is the rails' red paint, which fills the lower middle of
# the front car's view and of the reference, and is nowhere in the start view or after "Reset".
check_ride() {
  vorlo_start --scene Final
  vorlo_frames 2 "after start"
  scene_image start
  pick "Final Scene" 1
  scene_image view
  pick "Final Scene" 0
  scene_image reset
  local start view reference reset
  start="$(red_share "$VORLO_TMP/start.png")" view="$(red_share "$VORLO_TMP/view.png")"
  reference="$(red_share "$golden/final_ride.png")" reset="$(red_share "$VORLO_TMP/reset.png")"
  echo "Final, final_ride: rail paint (per mille) $view in the view, $reference in its reference, $start at" \
    "the start, $reset after Reset"
  expect "Final: the reference shows the rails" "$reference" ">" 15
  expect "Final: the view rides on the rails" "$view" ">" 15
  expect "Final: no rails at the start" "$start" "<" 2
  expect "Final: Reset gives back the start (no rails)" "$reset" "<" 2
  vorlo_close || fail "Final: exit status $? after WM_DELETE_WINDOW"
}

# Model: "Fog over a grid of copies" (item 5) first, then "Tessellated sphere" (item 2): no grid, no fog left.
check_view Model "Procedural Modeling" 2 model_tessellation 5
check_view Noise "Value Noise" 2 noise_wood
check_view Curve "Spline Curves" 2 curve_points
check_view Shadow "Shadow Modeling" 2 shadow_light_map
check_ride

# ---- --try with a name the scene has no view of: status 2, the name, then the scene's views ---------------
status=0
err="$("$VORLO" --scene Noise --try "Granite" 2>&1 >/dev/null)" || status=$?
[ "$status" -eq 2 ] || fail "--try Granite: exit status $status, expected 2"
[ "$(head -n 1 <<<"$err")" = 'vorlo: --try: the Noise scene has no view "Granite"; its views:' ] ||
  fail "--try Granite: $err"
[ "$(tail -n +2 <<<"$err" | cut -d: -f1)" = "$("$VORLO" --list-views | awk -F'\t' '$1 == "Noise" { print "  " $2 }')" ] ||
  fail "--try Granite: $err"
echo "PASS"
