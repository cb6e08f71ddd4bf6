#!/usr/bin/env bash
# A view never throws away the user's work: a curve edited by hand (a point dragged, a point added) and a
# track edited by hand (a point's position typed into "Hermite Point Info") are saved before and after
# picking every view of the scene's "Try" list and then "Reset", and the two saves are the same, and hold
# the edit.
# Usage: test_views_keep_points.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

# pick <window> <item>: picks item of the window's "Try" list (0 is "Reset") and waits for it to be applied.
pick() {
  local item
  item="$(vorlo_combo_item "$1" Try "$2")" || exit 1
  vorlo_click_widget "$1" Try
  vorlo_click $item
  vorlo_frames 8 "after picking item $2 of the Try list"
}

# pick_every_view <scene> <window>: every view of the scene's list in turn, then "Reset".
pick_every_view() {
  local count i
  count="$("$VORLO" --list-views | awk -F'\t' -v s="$1" '$1 == s' | wc -l)"
  check "the $1 scene has views" "$((count > 0))"
  for ((i = 1; i <= count; i++)); do pick "$2" "$i"; done
  pick "$2" 0
  echo "picked the $count views of the $1 scene and Reset"
}

# ---- Curve: drag the second Hermite point, add a third, save; every view; save again --------------------
vorlo_start --scene Curve
vorlo_drag 700 400 620 300   # the second point, from (700, 400) to (620, 500) in curve coordinates (y up)
vorlo_click 450 650          # a new point at (450, 150)
vorlo_click_widget "Curves File" Save
mv "$VORLO_TMP/run/curves.json" "$VORLO_TMP/curves-before.json"
grep -q '"position":\[620.0,500.0\]' "$VORLO_TMP/curves-before.json" ||
  fail "the dragged point is not where it was dragged: $(cat "$VORLO_TMP/curves-before.json")"
grep -q '"position":\[450.0,150.0\]' "$VORLO_TMP/curves-before.json" ||
  fail "the added point is missing: $(cat "$VORLO_TMP/curves-before.json")"
pick_every_view Curve "Spline Curves"
vorlo_click_widget "Curves File" Save
cmp -s "$VORLO_TMP/curves-before.json" "$VORLO_TMP/run/curves.json" ||
  fail "the curves changed: before $(cat "$VORLO_TMP/curves-before.json") after $(cat "$VORLO_TMP/run/curves.json")"
echo "ok: the hand-edited curves survive every Curve view"
vorlo_close || fail "Curve: exit status $? after WM_DELETE_WINDOW"

# ---- Final: select a marker, type its X Axis, save; every view; save again ---------------------------------

vorlo_start --scene Final --set Rollercoaster=on --set "Stop Time=on" --set "Show Points=on"
vorlo_shot "$VORLO_TMP/points.png"
spot="$(marker_pixel "$VORLO_TMP/points.png")"
check "a marker shows in the picture (at '${spot}')" "$([ -n "$spot" ] && echo 1 || echo 0)"
vorlo_quick_click $spot
vorlo_window_built "Hermite Point Info" || fail "clicking the marker selected no point"
vorlo_click_widget "Hermite Point Info" "X Axis"
vorlo_key_down ctrl
vorlo_key a
vorlo_key_up ctrl
vorlo_type "-13.25"
vorlo_key Return
vorlo_click_widget "Final Scene" "Save Track"
mv "$VORLO_TMP/run/track.json" "$VORLO_TMP/track-before.json"
grep -q '"position":\[-13.25,' "$VORLO_TMP/track-before.json" ||
  fail "the typed position is not in the track: $(head -c 600 "$VORLO_TMP/track-before.json")"
pick_every_view Final "Final Scene"
vorlo_click_widget "Final Scene" Rollercoaster  # "Save Track" shows with the roller coaster
vorlo_click_widget "Final Scene" "Save Track"
cmp -s "$VORLO_TMP/track-before.json" "$VORLO_TMP/run/track.json" ||
  fail "the track changed: $(diff "$VORLO_TMP/track-before.json" "$VORLO_TMP/run/track.json" | head)"
echo "ok: the hand-edited track survives every Final view"
vorlo_close || fail "Final: exit status $? after WM_DELETE_WINDOW"
echo "PASS"
