#!/usr/bin/env bash
# The tools around the scenes, used as a user would: the command-line options (usage on standard error),
# starting in a scene, F12 screenshots without the GUI (beside names taken by links too), and live shader
# editing with F5 and the "Shader errors" window.
# Usage: test_workbench.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

# near <what> "r g b" "r g b": each channel within 8 levels
near() {
  read -r r1 g1 b1 <<<"$2"
  read -r r2 g2 b2 <<<"$3"
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
    [ "${d#-}" -le 8 ] || fail "$1: colour ($2) is not ($3)"
  done
}

MIDDLE="500 400"           # the middle of the cube at start
CUBE_LOW="340 600"         # the cube's lower left part, under the "Shader errors" window's first-use place
ERRORS_TITLE="330 562 300 14"  # the title bar of "Shader errors" at its first-use place
MAGENTA="255 0 255"

# ---- options ------------------------------------------------------------------------
status=0
out="$("$VORLO" --help)" || status=$?
[ "$status" -eq 0 ] || fail "--help: exit status $status"
grep -q -- "--scene NAME" <<<"$out" || fail "--help does not list --scene: $out"
usage_stdout="$(mktemp)"
for args in "--scene Forest" "--bogus" "--scene"; do
  status=0
  err="$("$VORLO" $args 2>&1 >"$usage_stdout")" || status=$?
  [ "$status" -eq 2 ] || fail "'$args': exit status $status, expected 2"
  grep -q "^Usage: vorlo" <<<"$err" || fail "'$args' prints no usage on standard error: $err"
  [ ! -s "$usage_stdout" ] || fail "'$args' writes to standard output: $(cat "$usage_stdout")"
done
rm -f "$usage_stdout"

# ---- --scene noise starts in the Noise scene ---------------------------------------------
vorlo_start --scene noise
vorlo_shot "$VORLO_TMP/noise.png"
mapping="$(vorlo_widget_rect "Value Noise" Mapping)"
read -r x y w h <<<"$mapping"
expect "--scene noise: the Value Noise panel" "$(region_blueness "$VORLO_TMP/noise.png" $((x + 2)) $((y + 2)) 10 $((h - 4)))" ">" 30
expect "--scene noise: the noise image in the middle" "$(region_spread "$VORLO_TMP/noise.png" 350 250 300 300)" ">" 20
# Where the Model scene's "Mesh Color" window would be (the left column): no widget of it is drawn here.
expect "--scene noise: no Model panel" "$(region_blueness "$VORLO_TMP/noise.png" 20 272 30 16)" "<" 15
vorlo_close || fail "exit status $? after --scene noise"

# ---- F12: a 1000 x 800 PNG of the scene, without the GUI windows ---------------------------
VORLO_SHADER_COPY=1 vorlo_start
fragment="$VORLO_TMP/Shader/Vorlo_Fragment.frag"
vorlo_key F12
vorlo_shot "$VORLO_TMP/window.png"
files=("$VORLO_TMP"/run/screenshots/Model-*.png)
[ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || fail "F12 wrote no screenshots/Model-*.png"
shot="${files[0]}"
[[ "$(basename "$shot")" =~ ^Model-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot name $(basename "$shot")"
grep -q "^Screenshot saved: screenshots/$(basename "$shot")$" "$VORLO_TMP/stdout.txt" || fail "path not printed"
[ "$(identify -format '%wx%h' "$shot")" = "1000x800" ] || fail "screenshot is $(identify -format '%wx%h' "$shot")"
near "screenshot: the cube" "$(pixel "$shot" $MIDDLE)" "$(pixel "$VORLO_TMP/window.png" $MIDDLE)"
expect "screenshot: the cube is drawn" "$(region_mean "$shot" 400 300 200 200)" ">" 60
model_button="$(vorlo_widget_rect Scene Model)"
expect "window: the Scene buttons" "$(region_blueness "$VORLO_TMP/window.png" $model_button)" ">" 40
expect "screenshot: no Scene window" "$(region_mean "$shot" 10 10 232 229)" "==" 0
expect "screenshot: no Stats window" "$(region_mean "$shot" 250 10 412 162)" "==" 0

# ---- F12 where a link to itself holds each coming second's name: the next name, and frames go on ------------
now="$(date +%s)"
links=0
for second in $(seq 0 59); do
  name="Model-$(date -d "@$((now + second))" +%Y%m%d-%H%M%S).png"
  [ -e "$VORLO_TMP/run/screenshots/$name" ] && continue  # the screenshot above, taken this second
  ln -s "$name" "$VORLO_TMP/run/screenshots/$name"
  links=$((links + 1))
done
vorlo_key F12
vorlo_frames 3 "after F12 beside self-pointing links"
grep -q "^Screenshot saved: screenshots/Model-[0-9]\{8\}-[0-9]\{6\}-1\.png$" "$VORLO_TMP/stdout.txt" ||
  fail "F12 beside self-pointing links: $(tail -n 1 "$VORLO_TMP/stdout.txt")"
linked=("$VORLO_TMP"/run/screenshots/Model-*-1.png)
[ "${#linked[@]}" -eq 1 ] && [ -f "${linked[0]}" ] && [ ! -L "${linked[0]}" ] || fail "no screenshot beside the links"
[ "$(find "$VORLO_TMP/run/screenshots" -type l | wc -l)" -eq "$links" ] || fail "a link was replaced"

# ---- a flat-colour fragment stage and F5: the image takes that colour -------------------------
good="$(cat "$fragment")"
cat >"$fragment" <<'GLSL'
#version 450 core
// Test stage: every fragment magenta.
out vec4 FragColor;
void main() { FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
GLSL
vorlo_key F5
vorlo_shot "$VORLO_TMP/magenta.png"
near "after F5: the cube's middle" "$(pixel "$VORLO_TMP/magenta.png" $MIDDLE)" "$MAGENTA"
near "after F5: the cube's lower part" "$(pixel "$VORLO_TMP/magenta.png" $CUBE_LOW)" "$MAGENTA"
grep -q "Shaders reloaded: all 12 programs rebuilt" "$VORLO_TMP/stdout.txt" || fail "no reload message"

# ---- a broken stage and F5: "Shader errors" appears, the last good program keeps drawing --------
echo "void broken() { this is not GLSL }" >>"$fragment"
vorlo_key F5
vorlo_shot "$VORLO_TMP/broken.png"
expect "broken: the Shader errors title bar" "$(region_blueness "$VORLO_TMP/broken.png" $ERRORS_TITLE)" ">" 30
near "broken: the last good image stays" "$(pixel "$VORLO_TMP/broken.png" $MIDDLE)" "$MAGENTA"
grep -q "^Shader reload: Default: ../Shader/Vorlo_Fragment.frag$" "$VORLO_TMP/stdout.txt" ||
  fail "the failure is not printed"
kill -0 "$VORLO_PID" || fail "the program ended on a broken shader"

# ---- the file fixed and F5 again: the window goes, the original shading is back ------------------
printf '%s\n' "$good" >"$fragment"
vorlo_key F5
vorlo_shot "$VORLO_TMP/fixed.png"
expect "fixed: no Shader errors window" "$(region_blueness "$VORLO_TMP/fixed.png" $ERRORS_TITLE)" "<" 10
near "fixed: the original shading" "$(pixel "$VORLO_TMP/fixed.png" $MIDDLE)" "$(pixel "$VORLO_TMP/window.png" $MIDDLE)"

vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
echo "PASS"
