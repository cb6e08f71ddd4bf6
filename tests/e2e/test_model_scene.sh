#!/usr/bin/env bash
# The "Model" scene as a user meets it: the lit cube at start, the light marker, a drag, "Meshes" and an effect.
# Usage: test_model_scene.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

# The panels' widgets are clicked where the program drew them (vorlo_widget); a spot away from every panel:
EMPTY_SPOT="500 700"
PANEL="Procedural Modeling"
BEZIER_INDEX=2  # "Bezier" in the "Shader Type" list
MIDDLE_SQUARE="400 300 200 200"  # the middle of the image, inside the cube's front face and the sphere

# Types a value into a slider: Ctrl+click turns it into a text field with its text selected; while it has
# the keyboard, the letters only type.
# type_into_slider <label> <value>, a slider of "Procedural Modeling".
type_into_slider() {
  local slider
  slider="$(vorlo_widget "$PANEL" "$1")" || exit 1
  vorlo_key_down ctrl
  vorlo_click $slider
  vorlo_key_up ctrl
  vorlo_type "$2"
  vorlo_key Return
}

# Number of pixels in a region whose colour is within 25 % of the given one.
count_colour() {
  convert "$1" -crop "${4}x${5}+$2+$3" +repage -fuzz 25% -fill white -opaque "$6" -fill black +opaque white \
    -colorspace Gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Number of pixels that differ by more than 10 % between two shots in a region.
changed_pixels() {
  convert "$1" -crop "${3}x${4}+$5+$6" +repage "$VORLO_TMP/crop_a.png"
  convert "$2" -crop "${3}x${4}+$5+$6" +repage "$VORLO_TMP/crop_b.png"
  # compare exits 1 when the images differ; the count it prints is what matters.
  { compare -metric AE -fuzz 10% "$VORLO_TMP/crop_a.png" "$VORLO_TMP/crop_b.png" null: 2>&1 || true; } | cut -d' ' -f1
}

vorlo_start
shots="$VORLO_TMP"
vorlo_shot "$shots/start.png"

# The cube faces the camera: its front face fills the middle, lit grey-white, with black around it.
read -r r g b <<<"$(pixel "$shots/start.png" 500 400)"
{ [ "$r" -gt 120 ] && [ "$r" -eq "$g" ] && [ "$g" -eq "$b" ]; } || fail "middle is not the lit white cube: $r $g $b"
[ "$(region_spread "$shots/start.png" $MIDDLE_SQUARE)" -le 2 ] || fail "the cube's front face is not evenly lit"
[ "$(region_mean "$shots/start.png" 260 390 10 10)" -le 5 ] || fail "left of the cube is not background"

# Typing steers nothing: "wasdqe 1e30" typed into a slider's text field and dropped with Escape leaves the
# picture as it was (each of those letters would move the camera a step, and Space would turn on mouse look).
vorlo_key_down ctrl
vorlo_click_widget "$PANEL" light.x
vorlo_key_up ctrl
vorlo_type "wasdqe 1e30"
vorlo_key Escape
vorlo_shot "$shots/typed.png"
moved="$(changed_pixels "$shots/start.png" "$shots/typed.png" 440 480 250 240)"
[ "$moved" -eq 0 ] || fail "typing into a field moved the view: $moved pixels changed"

# Light at (0.1, 0.1, 1): the marker moves in front of the cube, a yellow cone seen from its base.
type_into_slider light.x 0.1
type_into_slider light.y 0.1
vorlo_shot "$shots/marker.png"
yellow="$(count_colour "$shots/marker.png" 250 60 470 600 yellow)"
[ "$yellow" -gt 2000 ] || fail "no yellow light marker in front of the cube ($yellow yellow pixels)"
type_into_slider light.x 1
type_into_slider light.y 1

# A left-button drag on the background turns the cube: its outline changes.
vorlo_click $EMPTY_SPOT
vorlo_shot "$shots/before_drag.png"
vorlo_drag 500 650 580 600
vorlo_shot "$shots/turned.png"
changed="$(changed_pixels "$shots/before_drag.png" "$shots/turned.png" 500 500 250 150)"
[ "$changed" -gt 10000 ] || fail "dragging did not turn the cube ($changed pixels changed)"

# "Meshes" selects the sphere: the cube's corners become background, the middle stays lit.
vorlo_click_widget "$PANEL" Meshes
vorlo_shot "$shots/sphere.png"
[ "$(region_mean "$shots/sphere.png" 285 205 20 20)" -le 5 ] || fail "the cube's corner is still drawn after Meshes"
[ "$(region_mean "$shots/sphere.png" 480 380 40 40)" -ge 60 ] || fail "the sphere is missing from the middle"

# "Bezier" replaces the filled sphere by thin curves: most of the middle turns dark, yet some pixels are lit.
bezier_item="$(vorlo_combo_item "Geometry/Tessellation Shader" "Shader Type" $BEZIER_INDEX)"
vorlo_click_widget "Geometry/Tessellation Shader" "Shader Type"
vorlo_click $bezier_item
vorlo_shot "$shots/bezier.png"
filled="$(region_mean "$shots/sphere.png" $MIDDLE_SQUARE)"
curves="$(region_mean "$shots/bezier.png" $MIDDLE_SQUARE)"
[ "$curves" -lt $((filled / 2)) ] || fail "the Bezier effect did not replace the surface ($filled -> $curves)"
[ "$curves" -ge 3 ] || fail "no Bezier curves drawn"

status=0
vorlo_close || status=$?
[ "$status" -eq 0 ] || fail "vorlo exited with status $status"
rm -rf "$VORLO_TMP"
echo "PASS"
