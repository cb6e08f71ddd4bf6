#!/usr/bin/env bash
# Shaders reload on save ("Reload on save" in "Stats", on from the start), with no key pressed: a tinted copy
# of the Model scene's fragment stage changes the drawing, a broken one brings "Shader errors" while the last
# good program keeps drawing, and the file saved whole again clears the error. Works on a copy of the shaders.
# Prints how many frames each save took to show.
# Usage: test_reload_on_save.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

MIDDLE="500 400"                # the middle of the cube at start
ERRORS_TITLE="330 562 300 14"   # the title bar of "Shader errors" at its first-use place
# Frames a save may take to show: the folder is looked at four times a second and a Model frame takes
# 5-30 ms here, so a save shows within a few dozen frames; a busy machine only makes frames slower.
MAX_FRAMES=400

# red_minus_green <png>: how much redder than green the cube's middle is (0-255)
red_minus_green() { pixel "$1" $MIDDLE | awk '{print $1 - $2}'; }

# frames_until <what> <test command...>: photographs a frame at a time until the command succeeds on the
# photograph ($shot); prints the frames it took, fails after MAX_FRAMES.
shot=""
frames_until() {
  local what=$1 start
  shift
  start="$(vorlo_frame_count)"
  while true; do
    vorlo_frames 1 "$what"
    shot="$VORLO_TMP/now.png"
    vorlo_shot "$shot"
    if "$@"; then
      echo "$what: seen $(($(vorlo_frame_count) - start)) frames after the save"
      return 0
    fi
    (($(vorlo_frame_count) - start < MAX_FRAMES)) || fail "$what: not seen after $MAX_FRAMES frames"
  done
}
tinted() { [ "$(red_minus_green "$shot")" -gt 60 ]; }
errors_shown() { [ "$(region_blueness "$shot" $ERRORS_TITLE)" -gt 30 ]; }
errors_gone_and_untinted() {
  [ "$(region_blueness "$shot" $ERRORS_TITLE)" -lt 10 ] && [ "$(red_minus_green "$shot")" -lt 10 ]
}

# save <file>: puts it in place of the fragment stage in one step (a rename), so that every look at the folder
# sees the old file or the new one, never one being written.
save() { cp "$1" "$VORLO_TMP/saving" && mv "$VORLO_TMP/saving" "$fragment"; }

VORLO_SHADER_COPY=1 vorlo_start
fragment="$VORLO_TMP/Shader/Vorlo_Fragment.frag"
good="$(cat "$fragment")"
vorlo_shot "$VORLO_TMP/start.png"
expect "start: the cube is white-grey" "$(red_minus_green "$VORLO_TMP/start.png")" "<" 10
expect "start: the cube is lit" "$(region_mean "$VORLO_TMP/start.png" 450 350 100 100)" ">" 60

# ---- a tinted copy saved: the cube turns red without a key ----------------------------------------
sed 's/^void main()$/void untintedMain()/' <<<"$good" >"$VORLO_TMP/tinted.frag"
cat >>"$VORLO_TMP/tinted.frag" <<'GLSL'

// Test tint: the usual colour with green and blue taken down.
void main()
{
    untintedMain();
    FragColor.rgb *= vec3(1.0, 0.2, 0.2);
}
GLSL
save "$VORLO_TMP/tinted.frag"
frames_until "tinted copy" tinted
grep -q "Shaders reloaded: all 12 programs rebuilt" "$VORLO_TMP/stdout.txt" || fail "no reload message"

# ---- saved in two steps by an editor: first half a file (broken), then the rest -------------------------
head -c 1500 "$VORLO_TMP/tinted.frag" >"$VORLO_TMP/half.frag"
save "$VORLO_TMP/half.frag"
frames_until "half-written file: the error" errors_shown
tinted || fail "half-written file: the last good (tinted) program does not keep drawing"
kill -0 "$VORLO_PID" || fail "the program ended on a broken shader"
printf '%s\n' "$good" >"$VORLO_TMP/good.frag"
save "$VORLO_TMP/good.frag"
frames_until "the whole file saved: error cleared, original shading" errors_gone_and_untinted
[ "$(grep -c "^Shader reload: Default: ../Shader/Vorlo_Fragment.frag$" "$VORLO_TMP/stdout.txt")" -eq 1 ] ||
  fail "the half-written file gave more than one error: $(grep -c "^Shader reload: Default" "$VORLO_TMP/stdout.txt")"

# ---- F5 still reloads --------------------------------------------------------------------------------------
reloads="$(grep -c "^Shaders reloaded" "$VORLO_TMP/stdout.txt")"
vorlo_key F5
vorlo_frames 2 "after F5"
[ "$(grep -c "^Shaders reloaded" "$VORLO_TMP/stdout.txt")" -eq $((reloads + 1)) ] || fail "F5 did not reload"

vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
echo "PASS"
