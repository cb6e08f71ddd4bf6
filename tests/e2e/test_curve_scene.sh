#!/usr/bin/env bash
# The "Curve" scene in the running program: the start curve, adding (at the first click after a panel click),
# removing and dragging points, Catmull-Rom and the lit type button.
set -euo pipefail
VORLO="$1"
CLOSE_WINDOW="$2"
source "$(dirname "$0")/../../scripts/window_driver.sh"

# Counts the pixels of a w x h region at (x, y), y from the top, whose colour is near "r g b" (within 60).
count_near() {
  convert "$1" -crop "${4}x${5}+$2+$3" -depth 8 txt:- | tail -n +2 |
    sed -E 's/^[^(]*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' |
    awk -v r="$6" -v g="$7" -v b="$8" '
      function d(a, c) { return a > c ? a - c : c - a }
      d($1, r) <= 60 && d($2, g) <= 60 && d($3, b) <= 60 { n++ } END { print n + 0 }'
}
# Screen y (from the top) of a scene y (from the bottom).
sy() { echo $(( 800 - $1 )); }
# The 12 x 12 region centred on scene point (x, y): inside the disc drawn on a control point.
disc() { echo "$(( $1 - 6 )) $(sy $(( $2 + 6 ))) 12 12"; }
# An empty spot of the canvas, away from the curve and the panels.
EMPTY_SPOT="500 $(sy 600)"  # below the "Stats" window
# type_blueness <shot> <button>: how much bluer than red a patch near the top left corner of a button of
# "Curve Types" is, clear of its centred text.
type_blueness() {
  local rect x y w h
  rect="$(vorlo_widget_rect "Curve Types" "$2")" || exit 1
  read -r x y w h <<<"$rect"
  region_blueness "$1" $((x + 3)) $((y + 4)) 10 8
}
hermite_blueness() { type_blueness "$1" Hermite; }
catmull_blueness() { type_blueness "$1" Catmull; }

vorlo_start
vorlo_scene Curve

shot="$VORLO_TMP/curve_start.png"
vorlo_shot "$shot"
# White discs of radius 12.5 on the two Hermite points.
[ "$(count_near "$shot" $(disc 300 400) 255 255 255)" -ge 100 ] || fail "no white disc at (300, 400)"
[ "$(count_near "$shot" $(disc 700 400) 255 255 255)" -ge 100 ] || fail "no white disc at (700, 400)"
# Green tangent arrows: pointing right at (400, 400) and up at (700, 500).
[ "$(count_near "$shot" 392 "$(sy 410)" 22 20 0 255 0)" -ge 60 ] || fail "no green arrowhead at (400, 400)"
[ "$(count_near "$shot" 690 "$(sy 514)" 20 22 0 255 0)" -ge 60 ] || fail "no green arrowhead at (700, 500)"
[ "$(count_near "$shot" 340 "$(sy 402)" 20 4 0 255 0)" -ge 10 ] || fail "no green tangent line from (300, 400)"
# The white curve passes (512.5, 387.5) halfway and dips below the straight chord.
[ "$(count_near "$shot" $(disc 513 387) 255 255 255)" -ge 3 ] || fail "no white curve near (512, 388)"
[ "$(count_near "$shot" 480 "$(sy 401)" 60 3 255 255 255)" -eq 0 ] || fail "the curve is a straight chord"

# Right after a click on a panel (which keeps the GUI's focus), the first click 200 px right of the last
# point appends a point there; a right click removes it again.
vorlo_click_widget "Curve Types" Hermite
before="$(count_near "$shot" 0 0 1000 800 255 255 255)"
vorlo_click 900 "$(sy 400)"
vorlo_shot "$shot"
after="$(count_near "$shot" 0 0 1000 800 255 255 255)"
[ "$(count_near "$shot" $(disc 900 400) 255 255 255)" -ge 100 ] ||
  fail "the first click after a panel click appended no point at (900, 400) (white pixels $before -> $after)"
[ "$(count_near "$shot" 995 "$(sy 410)" 5 20 0 255 0)" -ge 5 ] || fail "new point has no tangent arrow to the right"
vorlo_click 900 "$(sy 400)" 3
vorlo_shot "$shot"
[ "$(count_near "$shot" $(disc 900 400) 255 255 255)" -eq 0 ] || fail "right click did not remove the point"

# Dragging point 1 from (300, 400) down to (400, 250) moves its disc (clear of "Spline Curves" at the left).
vorlo_drag 310 "$(sy 400)" 400 "$(sy 250)"
vorlo_shot "$shot"
[ "$(count_near "$shot" $(disc 400 250) 255 255 255)" -ge 100 ] || fail "dragged point not at (400, 250)"
[ "$(count_near "$shot" $(disc 300 400) 255 255 255)" -eq 0 ] || fail "dragged point still at (300, 400)"

# "Catmull" in "Curve Types" (first-use place at the bottom right): red first point, blue last point.
hermite_lit="$(hermite_blueness "$shot")"
catmull_unlit="$(catmull_blueness "$shot")"
vorlo_click_widget "Curve Types" Catmull
vorlo_move $EMPTY_SPOT
vorlo_shot "$shot"
# The type shown has its button lit, the other not.
expect "Hermite's button while Hermite is shown" "$hermite_lit" ">" "$catmull_unlit + 60"
expect "Catmull's button while Catmull-Rom is shown" "$(catmull_blueness "$shot")" ">" "$(hermite_blueness "$shot") + 60"
[ "$(count_near "$shot" $(disc 300 350) 255 0 0)" -ge 100 ] || fail "no red first point at (300, 350)"
[ "$(count_near "$shot" $(disc 700 350) 0 0 255)" -ge 100 ] || fail "no blue last point at (700, 350)"
[ "$(count_near "$shot" $(disc 400 450) 255 255 255)" -ge 100 ] || fail "no white point at (400, 450)"
[ "$(count_near "$shot" 380 "$(sy 420)" 260 50 0 255 0)" -eq 0 ] || fail "Catmull-Rom shows tangents"
[ "$(count_near "$shot" 495 "$(sy 468)" 10 12 255 255 255)" -ge 3 ] || fail "no curve through (500, 462.5)"

vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
echo "PASS"
