#!/usr/bin/env bash
# The noise scene driven as a user would: the flat image, the "Mapping" terrain, turning it by dragging,
# and "Reset" bringing the unturned terrain back. Usage: test_noise_scene.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

# Regions of the image: the middle of the flat square, the top of the square (empty once mapped) and the
# band near its bottom where the mapped terrain lies.
SQUARE_MIDDLE="350 250 300 300"
SQUARE_TOP="350 250 300 190"
TERRAIN_BAND="320 480 360 110"
IMAGE_MIDDLE="400 380 200 60"

vorlo_start
shots="$VORLO_TMP"
vorlo_scene Noise
vorlo_shot "$shots/flat.png"

# Flat view: a grey noise square of about 333 pixels in the middle of the window, black around it.
expect "flat: spread in the middle" "$(region_spread "$shots/flat.png" $SQUARE_MIDDLE)" ">" 20
mean=$(region_mean "$shots/flat.png" $SQUARE_MIDDLE)
expect "flat: mean grey in the middle" "$mean" ">" 40
expect "flat: mean grey in the middle" "$mean" "<" 215
for point in "500 400" "400 300" "620 520"; do
  read -r r g b <<<"$(pixel "$shots/flat.png" $point)"
  [ "$r" = "$g" ] && [ "$g" = "$b" ] || fail "flat: pixel $point is not grey ($r $g $b)"
done
expect "flat: left of the square" "$(region_mean "$shots/flat.png" 260 250 60 300)" "==" 0
expect "flat: above the square" "$(region_mean "$shots/flat.png" 400 200 200 25)" "==" 0
expect "flat: below the square" "$(region_mean "$shots/flat.png" 400 575 200 45)" "==" 0

# Mapping: the grid lies down as ground below eye level, seen at a low angle: only a band near the
# bottom of the former square is covered, and the top of the former square is now empty.
vorlo_click_widget "Value Noise" Mapping
vorlo_shot "$shots/mapped.png"
expect "mapped: top of the former square" "$(region_mean "$shots/mapped.png" $SQUARE_TOP)" "<=" 1
expect "mapped: terrain band" "$(region_mean "$shots/mapped.png" $TERRAIN_BAND)" ">" 25
expect "mapped: relief in the band" "$(region_spread "$shots/mapped.png" $TERRAIN_BAND)" ">" 15
mapped_band=$(region_mean "$shots/mapped.png" $TERRAIN_BAND)

# Dragging down below the terrain tips its far side up toward the viewer: it now fills the middle.
vorlo_drag 500 650 500 730
vorlo_shot "$shots/dragged.png"
expect "dragged: terrain in the middle" "$(region_mean "$shots/dragged.png" $IMAGE_MIDDLE)" ">" 25
expect "dragged: relief in the middle" "$(region_spread "$shots/dragged.png" $IMAGE_MIDDLE)" ">" 10

# "Reset" puts the terrain back unturned (the view stays mapped).
vorlo_click_widget "Value Noise" Reset
vorlo_shot "$shots/reset.png"
expect "reset: top of the former square" "$(region_mean "$shots/reset.png" $SQUARE_TOP)" "<=" 1
reset_band=$(region_mean "$shots/reset.png" $TERRAIN_BAND)
expect "reset: band as before the drag" "$(( reset_band - mapped_band ))" "<=" 4
expect "reset: band as before the drag" "$(( mapped_band - reset_band ))" "<=" 4

status=0
vorlo_close || status=$?
[ "$status" -eq 0 ] || fail "vorlo exited with status $status"
! grep -q "Uniform variable" "$VORLO_TMP/stdout.txt" || fail "noise program rejected"
echo "PASS (screenshots in $shots)"
