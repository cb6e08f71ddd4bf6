#!/usr/bin/env bash
# The "Final" scene driven as a user would: the start view's sky and grass, the roller coaster's red rails,
# the ride in "Coaster Cam", "Reset" back to the view over the meadow, and a clean exit.
# A final-scene frame takes about a second here, and the day moves on by each frame's duration.
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

# Clicks a widget of "Final Scene" where the program drew it.
click_panel() { vorlo_click_widget "Final Scene" "$1"; }

# The sky is (0, 0.7 c, 0.9 c), c falling from 1 as the day goes on: prints 1 for a daytime sky there.
sky_at_top() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 500 280)"
  echo $((r <= 3 && g >= 90 && b * 7 - g * 9 >= -40 && b * 7 - g * 9 <= 40))
}
# Prints 1 for the noon sky (0, 0.7, 0.9) x 255 there.
noon_sky_at_top() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 500 280)"
  echo $((r <= 3 && g >= 176 && g <= 181 && b >= 227 && b <= 232))
}
# Prints how much greener than red and blue the ground in the lower middle is (0-255).
greenness_below() {
  convert "$1" -crop 400x120+300+620 -format '%[fx:int(255*(mean.g-max(mean.r,mean.b))+0.5)]' info:
}
# Root-mean-square difference of two photographs, per mille of full scale (compare exits 1 when they differ).
difference() {
  { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/' | awk '{print int($1 * 1000)}'
}

vorlo_start
vorlo_scene Final
vorlo_shot "$VORLO_TMP/start.png"
check "the start view: sky at the top ($(pixel "$VORLO_TMP/start.png" 500 280))" "$(sky_at_top "$VORLO_TMP/start.png")"
green=$(greenness_below "$VORLO_TMP/start.png")
check "the start view: green terrain below ($green)" "$((green > 40))"

# "Stop Time", then a new "Time Speed", which restarts the day: noon holds from then on.
click_panel "Stop Time"
click_panel "Time Speed"
vorlo_shot "$VORLO_TMP/noon.png"
check "the noon sky is (0, 0.7, 0.9) x 255 ($(pixel "$VORLO_TMP/noon.png" 500 280))" \
  "$(noon_sky_at_top "$VORLO_TMP/noon.png")"

click_panel Rollercoaster
vorlo_shot "$VORLO_TMP/coaster.png"
red=$(red_share "$VORLO_TMP/coaster.png")
check "Rollercoaster shows red rails ($red per mille of the image)" "$((red >= 3))"

click_panel "Coaster Cam"
vorlo_frames 2 "while the camera rides along"
vorlo_shot "$VORLO_TMP/ride.png"
moved=$(difference "$VORLO_TMP/coaster.png" "$VORLO_TMP/ride.png")
check "Coaster Cam rides along: the view changed by $moved per mille" "$((moved >= 80))"

click_panel Reset
vorlo_shot "$VORLO_TMP/reset.png"
check "Reset: sky at the top again" "$(sky_at_top "$VORLO_TMP/reset.png")"
check "Reset: green terrain below ($(greenness_below "$VORLO_TMP/reset.png"))" \
  "$(($(greenness_below "$VORLO_TMP/reset.png") > 40))"
check "Reset: the roller coaster is off ($(red_share "$VORLO_TMP/reset.png") per mille red)" \
  "$(($(red_share "$VORLO_TMP/reset.png") == 0))"

status=0
vorlo_close || status=$?
check "closing the window ends the program with status 0 (got $status)" "$((status == 0))"
