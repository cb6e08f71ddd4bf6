#!/usr/bin/env bash
# The window, the scene buttons and their panels, camera keys and mouse look, closing like a user,
# and start-up failures reported with their text and status.
set -euo pipefail
VORLO="$1"
CLOSE_WINDOW="$2"
source "$(dirname "$0")/../../scripts/window_driver.sh"

# ---- start-up failures --------------------------------------------------------
empty="$(mktemp -d)"
mkdir -p "$empty/run"
status=0
out="$(cd "$empty/run" && "$VORLO" 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "missing shaders: exit status $status, expected 1"
# The system's text, then one line with the missing file, the working folder and what to do.
expected="Shader file not found
missing: ../Shader/Vorlo_Vertex.vert (working folder: $empty/run); run vorlo from build/, or with ../Shader/ beside the working folder"
[ "$out" = "$expected" ] || fail "missing shaders printed '$out'"

status=0
out="$(cd "$empty/run" && env -u DISPLAY "$VORLO" 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "no display: exit status $status, expected 1"
expected="GLFW init has failed - abort program!!!
no display: set DISPLAY, or use ./run.sh, which starts a virtual one"
[ "$out" = "$expected" ] || fail "no display printed '$out'"

# ---- the window and the "Scene" window ------------------------------------------
vorlo_start
geometry="$(xdotool getwindowgeometry "$WID" | grep Geometry | awk '{print $2}')"
[ "$geometry" = "1000x800" ] || fail "window is $geometry, expected 1000x800"

shot="$VORLO_TMP/start.png"
vorlo_shot "$shot"
for button in Model Final; do
  rect="$(vorlo_widget_rect Scene $button)"
  [ "$(region_blueness "$shot" $rect)" -gt 40 ] || fail "no $button button at the top left"
done

# Prints 1 when a region's mean colour is a GUI widget's blue: blue well above red, and red not zero.
region_is_button_blue() {
  convert "$1" -crop "${4}x${5}+$2+$3" -format '%[fx:(mean.b - mean.r > 30/255 && mean.r > 15/255) ? 1 : 0]' info:
}

# Prints a region's mean colour as "r g b" (0-255), for failure messages.
region_rgb() {
  convert "$1" -crop "${4}x${5}+$2+$3" -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# ---- each button shows its scene's panel (and only its panel) --------------------
# The panel is in the picture: a spot at the left end of one of its widgets (clear of its centred text) shows
# a widget's blue, with some red (the final scene's sky, blue as it is, has none at any hour). And no other
# scene's panel is built: none of its widgets is in the frame's layout.
declare -A PANEL_WIDGET=(
  [Model]="Procedural Modeling|Meshes"
  [Noise]="Value Noise|Mapping"
  [Curve]="Curve Types|Catmull"  # not the lit "Hermite": its pressed colour has almost no red
  [Shadow]="Shadow Modeling|Reset"
  [Final]="Final Scene|Reset"
)
for scene in Noise Curve Shadow Final Model; do
  vorlo_scene "$scene"
  vorlo_shot "$VORLO_TMP/$scene.png"
  rect="$(vorlo_widget_rect "${PANEL_WIDGET[$scene]%%|*}" "${PANEL_WIDGET[$scene]#*|}")"
  read -r x y w h <<<"$rect"
  spot="$((x + 2)) $((y + 2)) 10 $((h - 4))"
  [ "$(region_is_button_blue "$VORLO_TMP/$scene.png" $spot)" -eq 1 ] ||
    fail "$scene: its panel is not in the picture ($(region_rgb "$VORLO_TMP/$scene.png" $spot) at $spot)"
  for panel in "${!PANEL_WIDGET[@]}"; do
    [ "$panel" = "$scene" ] || ! vorlo_window_built "${PANEL_WIDGET[$panel]%%|*}" ||
      fail "$scene: the $panel panel is shown too"
  done
done

# ---- W moves the camera toward the cube: its left edge moves out by what the steps taken make -------------
# A held key moves the camera 0.15 per frame it is down: at least the 4 frames held, and at most every frame
# between the last count read before the press and the first read after the release (the release reaches the
# program after a few frames or a few dozen, as the machine is loaded). The cube's front face is 15 from the
# start camera and its left edge 500 - x0 pixels left of the centre, so after n steps the edge stands at
# 500 - (500 - x0) * 15 / (15 - 0.15 n). Held to that range widened by two steps (5 pixels and more) each way.
CUBE_ROW="150 400 350"  # a row across the cube's left edge, clear of every GUI window
# first_bright_column <png> <x> <y> <width>: the first pixel of the row brighter than the black background,
# or -1.
first_bright_column() {
  convert "$1" -crop "${4}x1+$2+$3" +repage -colorspace Gray -depth 8 -compress none pgm:- |
    tr -s ' \n' '\n' | grep -v '^$' | tail -n +5 |
    awk -v x="$2" '$1 > 30 {print x + NR - 1; found = 1; exit} END {if (!found) print -1}'
}
# edge_after_steps <x0> <n>: where the edge stands after n steps.
# (-1 once the camera would be at the face: the edge has then left the row.)
edge_after_steps() {
  awk -v x0="$1" -v n="$2" 'BEGIN {d = 15 - 0.15 * n; if (d < 1) print -1; else printf "%d", 500 - (500 - x0) * 15 / d}'
}
x0="$(first_bright_column "$VORLO_TMP/Model.png" $CUBE_ROW)"
expect "the cube's left edge at the start" "$x0" ">" 200
counted_before="$(vorlo_frame_count)"
vorlo_hold_key w 4
counted_after="$(vorlo_frame_count)"
vorlo_shot "$VORLO_TMP/after_w.png"
x="$(first_bright_column "$VORLO_TMP/after_w.png" $CUBE_ROW)"
most_steps=$((counted_after - counted_before))
echo "holding W: the cube's left edge went $x0 -> $x (4 to $most_steps steps: $(edge_after_steps "$x0" 4) to $(edge_after_steps "$x0" "$most_steps"))"
expect "holding W: the cube's left edge (at least 4 steps)" "$x" "<=" "$(edge_after_steps "$x0" 2)"
expect "holding W: the cube's left edge (at most $most_steps steps)" "$x" ">=" "$(edge_after_steps "$x0" $((most_steps + 2)))"

# ---- Space turns mouse look on: moving the mouse turns the view ------------------------
LEFT_SPOT="290 390 20 20"
RIGHT_SPOT="690 390 20 20"
vorlo_scene Model
vorlo_move 500 500
vorlo_shot "$VORLO_TMP/before_look.png"
vorlo_key space
for step in 1 2 3 4 5; do vorlo_move_by 60 0; done
vorlo_shot "$VORLO_TMP/look.png"
vorlo_key space
left_before="$(region_mean "$VORLO_TMP/before_look.png" $LEFT_SPOT)"
left_after="$(region_mean "$VORLO_TMP/look.png" $LEFT_SPOT)"
right_before="$(region_mean "$VORLO_TMP/before_look.png" $RIGHT_SPOT)"
right_after="$(region_mean "$VORLO_TMP/look.png" $RIGHT_SPOT)"
[ "$left_before" != "$left_after" ] || [ "$right_before" != "$right_after" ] ||
  fail "mouse look: the view did not turn ($left_before/$left_after, $right_before/$right_after)"

# ---- closing like a user: the frame completes, status 0, the layout file is written --------
vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
[ -f "$VORLO_TMP/run/imgui.ini" ] || fail "imgui.ini was not written in the working directory"
echo "PASS"
