#!/usr/bin/env bash
# Saved tracks and curves, as a user keeps them: "Save Track" writes the 35 points; the same file given back
# with --track draws exactly the built-in track, and with one point raised a different one; a malformed track
# or curves file stops the start with a message that names it (exit 2); "Save" in the Curve scene writes the
# curves.
# Usage: test_saved_files.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

scratch="$(mktemp -d)"
mkdir -p "$scratch/run"
ln -sfn "$repo_root/Shader" "$scratch/Shader"
program="$(realpath "$VORLO")"

# vorlo <args...>: the program in $scratch/run; stderr in $scratch/err.txt, exit status in $status.
vorlo() {
  status=0
  (cd "$scratch/run" && "$program" "$@" >/dev/null 2>"$scratch/err.txt") || status=$?
}

# differing <a.png> <b.png>: how many pixels differ by more than 8 of 255 in a channel
differing() { compare -metric AE -fuzz 3.2% "$1" "$2" null: 2>&1 || true; }

# ---- Save Track writes the 35 points ------------------------------------------------------------------------
vorlo --scene Final --set Rollercoaster=on --set "Save Track=press" --frames 1
[ "$status" -eq 0 ] || fail "Save Track: exit status $status: $(cat "$scratch/err.txt")"
points=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["points"]))' "$scratch/run/track.json")
[ "$points" = 35 ] || fail "track.json holds $points points, expected 35"

# ---- the saved track draws the built-in one; a raised point draws another ------------------------------------
python3 - "$scratch/run/track.json" "$scratch/run/raised.json" <<'EOF'
import json, sys
track = json.load(open(sys.argv[1]))
track["points"][14]["position"][1] += 10
json.dump(track, open(sys.argv[2], "w"))
EOF
shot() { vorlo --fixed-step --scene Final --set Rollercoaster=on --frames 2 --screenshot "$1" "${@:2}"; }
shot built_in.png
[ "$status" -eq 0 ] || fail "built-in track: exit status $status"
shot saved.png --track track.json
[ "$status" -eq 0 ] || fail "--track track.json: exit status $status: $(cat "$scratch/err.txt")"
shot raised.png --track raised.json
[ "$status" -eq 0 ] || fail "--track raised.json: exit status $status: $(cat "$scratch/err.txt")"
same=$(differing "$scratch/run/built_in.png" "$scratch/run/saved.png")
[ "$same" = 0 ] || fail "the saved track draws $same pixels unlike the built-in track"
changed=$(differing "$scratch/run/built_in.png" "$scratch/run/raised.png")
[ "${changed%.*}" -gt 1000 ] || fail "a point raised by 10 changes only $changed pixels"

# ---- malformed files stop the start, naming the file ----------------------------------------------------------
printf '{"format": "vorlo-track", "version": 1, "points": [' >"$scratch/run/broken.json"
for option in --track --curves; do
  vorlo "$option" broken.json --frames 1
  [ "$status" -eq 2 ] || fail "$option broken.json: exit status $status, expected 2"
  grep -q "broken.json" "$scratch/err.txt" || fail "$option broken.json: the message does not name the file"
done

# ---- the Curve scene's Save ---------------------------------------------------------------------------------
vorlo --scene Curve --set Save=press --frames 1
[ "$status" -eq 0 ] || fail "Save (curves): exit status $status: $(cat "$scratch/err.txt")"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["format"] == "vorlo-curves"' \
  "$scratch/run/curves.json" || fail "curves.json is not a curves file"

rm -rf "$scratch"
echo "saved files: track round trip, raised point ($changed pixels), malformed files, curves"
