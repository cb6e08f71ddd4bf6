#!/usr/bin/env bash
# The window, the "Scene" window's buttons, closing like a user, and a start-up failure reported clearly.
set -euo pipefail
VORLO="$1"
CLOSE_WINDOW="$2"
source "$(dirname "$0")/../../scripts/window_driver.sh"
fail() { echo "FAIL: $*"; exit 1; }

# Without its shader files the program says which error stopped it and exits with status 1.
empty="$(mktemp -d)"
mkdir -p "$empty/run"
status=0
out="$(cd "$empty/run" && "$VORLO" 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "missing shaders: exit status $status, expected 1"
[ "$out" = "Shader file not found" ] || fail "missing shaders printed '$out'"

vorlo_start
geometry="$(xdotool getwindowgeometry "$WID" | grep Geometry | awk '{print $2}')"
[ "$geometry" = "1000x800" ] || fail "window is $geometry, expected 1000x800"

shot="$VORLO_TMP/start.png"
vorlo_shot "$shot"
# The "Scene" window's buttons sit at the top left: the "Model" button is the GUI's button blue.
read -r r g b <<<"$(pixel "$shot" 30 45)"
[ "$b" -gt 100 ] && [ "$b" -gt "$r" ] || fail "no Model button at (30, 45): $r $g $b"
read -r r g b <<<"$(pixel "$shot" 30 155)"
[ "$b" -gt 100 ] || fail "no Final button at (30, 155): $r $g $b"

# Every scene button switches without ending the program.
for scene in Noise Curve Shadow Final Model; do
  vorlo_scene "$scene"
  kill -0 "$VORLO_PID" 2>/dev/null || fail "program ended after pressing $scene: $(cat "$VORLO_TMP/stdout.txt")"
done

vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
echo "PASS"
