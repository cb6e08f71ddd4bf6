#!/usr/bin/env bash
# The "Final" scene driven as a user would: the start view's sky and grass, the roller coaster's red rails,
# the ride in "Coaster Cam", "Reset" back to the view over the meadow, and a clean exit.
# A final-scene frame takes about a second here: every check waits for the photograph that shows it.
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

shots="$(mktemp -d)"
fail() { echo "FAIL: $*"; [ -n "${VORLO_PID:-}" ] && kill "$VORLO_PID" 2>/dev/null; exit 1; }
check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

export VORLO_WAIT_SHOTS=200  # a frame can take several seconds on a busy machine

# Widgets of "Final Scene" at its first-use place.
STOP_TIME="745 92"; TIME_SPEED_10="780 115"; ROLLERCOASTER="745 138"; COASTER_CAM="745 161"
RESET_WITH_COASTER="785 245"

# The sky is (0, 0.7 c, 0.9 c) with c falling from 1 as the day goes on (frames here take seconds of it).
sky_at_top() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 500 280)"
  [ "$r" -le 3 ] && [ "$g" -ge 90 ] && [ $((b * 7 - g * 9)) -ge -40 ] && [ $((b * 7 - g * 9)) -le 40 ]
}
# At time 0 exactly: (0, 178.5, 229.5).
noon_sky_at_top() {
  local r g b
  read -r r g b <<<"$(pixel "$1" 500 280)"
  [ "$r" -le 3 ] && [ "$g" -ge 176 ] && [ "$g" -le 181 ] && [ "$b" -ge 227 ] && [ "$b" -le 232 ]
}
# Mostly green below the horizon: the meadow and its grass.
green_below() {
  [ "$(convert "$1" -crop 400x120+300+620 -format '%[fx:int(255*(mean.g-max(mean.r,mean.b))+0.5)]' info:)" -gt 40 ]
}
start_view() { sky_at_top "$1" && green_below "$1"; }
rails_shown() { [ "$(red_share "$1")" -ge 3 ]; }
rails_gone() { [ "$(red_share "$1")" -eq 0 ]; }
# Root-mean-square difference of two photographs, per mille of full scale.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -E 's/.*\((.*)\)/\1/' | awk '{print int($1 * 1000)}'; }
differs_from_coaster_view() { [ "$(difference "$shots/coaster.png" "$1")" -ge 80 ]; }

vorlo_start
vorlo_scene Final
vorlo_shot_until "$shots/start.png" start_view || fail "the start view shows no sky over green ground"
check "sky at the top, green terrain below" 1

# "Stop Time", then a new "Time Speed", which restarts the day: noon holds from then on.
vorlo_click $STOP_TIME
vorlo_click $TIME_SPEED_10
vorlo_shot_until "$shots/noon.png" noon_sky_at_top || fail "the stopped noon sky is not (0, 0.7, 0.9)"
check "the noon sky is (0, 0.7, 0.9) x 255 over green terrain" "$(green_below "$shots/noon.png" && echo 1)"

vorlo_click $ROLLERCOASTER
vorlo_shot_until "$shots/coaster.png" rails_shown || fail "no rails after ticking Rollercoaster"
check "Rollercoaster shows red rails ($(red_share "$shots/coaster.png") per mille of the image)" 1

vorlo_click $COASTER_CAM
vorlo_shot_until "$shots/ride.png" differs_from_coaster_view || fail "Coaster Cam did not change the view"
check "Coaster Cam rides along: the view changed by $(difference "$shots/coaster.png" "$shots/ride.png") per mille" 1

vorlo_click $RESET_WITH_COASTER
vorlo_shot_until "$shots/reset.png" start_view || fail "Reset did not bring back sky over green ground"
rails_gone "$shots/reset.png" || fail "rails still shown after Reset"
check "Reset: back over the meadow, the roller coaster off" 1

status=0
vorlo_close || status=$?
check "closing the window ends the program with status 0 (got $status)" "$((status == 0))"
