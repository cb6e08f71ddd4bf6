#!/usr/bin/env bash
# Saved work in the running program: a track point raised in "Hermite Point Info", "Save Track", a restart
# with --track that draws the raised track; files that cannot be used stop the program with status 2.
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

check() { [ "$2" = 1 ] || fail "$1"; echo "ok: $1"; }

# Widgets at their first-use places: "Final Scene" with "Rollercoaster" on, and "Hermite Point Info".
ROLLERCOASTER="745 138"; SHOW_POINTS="745 184"; SAVE_TRACK="786 308"
Y_AXIS="780 437"
# Point 14, (2, -1, -20), seen from the start camera: x = 10 * 2 / 220 / 0.75, y = 10 * -1 / 220 / 0.6 in
# normalized device coordinates.
POINT_14="561 430"

# Pixels in the rails' red paint in one photograph and not in the other.
red_mask() { convert "$1" -fx '(r > 0.5 && g < 0.25 && b < 0.25) ? 1 : 0' "$2"; }
red_change() {
  red_mask "$1" "$VORLO_TMP/mask_a.png"
  red_mask "$2" "$VORLO_TMP/mask_b.png"
  { compare -metric AE "$VORLO_TMP/mask_a.png" "$VORLO_TMP/mask_b.png" null: 2>&1 || true; } | awk '{print int($1)}'
}

# ---- files that cannot be used: named on standard error, status 2, no window ----------------------
bad_dir="$(mktemp -d)"
trap 'rm -rf "$bad_dir"; vorlo_stop' EXIT
printf '{"format": "vorlo-track", "version": 1, "points": [' >"$bad_dir/broken.json"
for option in --track --curves; do
  status=0
  "$VORLO" "$option" "$bad_dir/broken.json" >"$bad_dir/out.txt" 2>"$bad_dir/err.txt" || status=$?
  check "$option with a malformed file exits 2 (got $status)" "$((status == 2))"
  grep -q "^vorlo: $bad_dir/broken.json: is not valid JSON: parse error at line 1" "$bad_dir/err.txt" ||
    fail "$option: the message does not name the file: $(cat "$bad_dir/err.txt")"
done

# ---- edit, save, restart ----------------------------------------------------------------------------
vorlo_start --scene Final
vorlo_click $ROLLERCOASTER
vorlo_shot "$VORLO_TMP/built_in.png"
first="$VORLO_TMP"

vorlo_click $SHOW_POINTS
vorlo_click $POINT_14
vorlo_click $Y_AXIS  # the field's text is selected
vorlo_type 9
vorlo_key Return
vorlo_click $SAVE_TRACK
vorlo_shot "$VORLO_TMP/saved.png"
status=0
vorlo_close || status=$?
check "closing after the save ends the program with status 0 (got $status)" "$((status == 0))"

saved="$first/run/track.json"
[ -f "$saved" ] || fail "Save Track wrote no track.json in the working folder"
check "track.json holds 35 points ($(grep -c '"position"' "$saved"))" "$(($(grep -c '"position"' "$saved") == 35))"
line=$(sed -n 19p "$saved")
[[ "$line" == *'"position":[2.0,9.0,-20.0]'* ]] || fail "point 14 was not saved raised to y = 9: $line"
echo "ok: point 14 saved at (2, 9, -20)"

vorlo_start --scene Final --track "$saved"
vorlo_click $ROLLERCOASTER
vorlo_shot "$VORLO_TMP/restarted.png"
changed=$(red_change "$first/built_in.png" "$VORLO_TMP/restarted.png")
check "the restarted program draws the raised track: $changed pixels of rail moved" "$((changed >= 3000))"
status=0
vorlo_close || status=$?
check "closing ends the program with status 0 (got $status)" "$((status == 0))"
