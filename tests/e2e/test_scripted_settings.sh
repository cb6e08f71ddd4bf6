#!/usr/bin/env bash
# "--set" in scripted runs: settings take effect one after another in the order given and stick, a button
# given N times is pressed N times, a setting whose control is not there when its turn comes exits with
# status 2 and its name, a view picked by "Try=NAME" keeps the settings after it, and the "Stats" window's
# controls take settings too.
set -euo pipefail
VORLO="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
ln -s "$(cd "$(dirname "$0")/../.." && pwd)/Shader" "$scratch/Shader"

fail() { echo "FAIL: $*"; exit 1; }

# Runs the Model scene with the given settings for a few fixed-step frames; the screenshot is $scratch/<name>.png.
model() {
  local name="$1"
  shift
  (cd "$scratch/run" && "$VORLO" --scene Model "$@" --fixed-step --frames 2 --screenshot "../$name.png" \
    >"../$name.out" 2>&1) || fail "$name: exit status $? ($(cat "$scratch/$name.out"))"
}
# Per mille of the pixels of two screenshots that differ by more than a few levels.
differing() {
  { compare -fuzz 3% -metric AE "$scratch/$1.png" "$scratch/$2.png" null: 2>&1 || true; } |
    awk '{print int($1 * 1000 / (1000 * 800))}'
}

press=(--set Meshes=press)
model sphere "${press[@]}"
model sphere_toon "${press[@]}" --set "Toon Shading=on"
model toon_then_next --set "Toon Shading=on" "${press[@]}"

# Toon given after "Meshes" is on the sphere that "Meshes" selected; given before, it was on the cube, and
# "Meshes" then moved on to the sphere as it was.
toon="$(differing sphere sphere_toon)"
[ "$toon" -ge 50 ] || fail "\"Toon Shading=on\" after \"Meshes=press\" changed $toon per mille of the sphere"
same="$(differing sphere toon_then_next)"
[ "$same" -le 2 ] || fail "\"Toon Shading=on\" before \"Meshes=press\" changed the sphere ($same per mille)"
echo "ok: toon after Meshes changes $toon per mille of the sphere; before it, $same"

# Three presses go from the cube to the cone (object 4); ten go round the seven shapes once more to it.
model three "${press[@]}" "${press[@]}" "${press[@]}"
model ten "${press[@]}" "${press[@]}" "${press[@]}" "${press[@]}" "${press[@]}" \
  "${press[@]}" "${press[@]}" "${press[@]}" "${press[@]}" "${press[@]}"
d="$(differing sphere three)"
[ "$d" -ge 5 ] || fail "three presses of Meshes show the sphere of one press ($d per mille differ)"
d="$(differing three ten)"
[ "$d" -le 2 ] || fail "three and ten presses of Meshes show different shapes ($d per mille differ)"
echo "ok: three presses show another shape than one; ten show the same as three"

# A view picked by a setting ("Try=NAME") brings its settings first, then the ones given after it, as
# "--try" does: the grid given after the view is on the fog view, not undone with the scene's start.
model view_then_grid --set "Try=Fog over a grid of copies" --set "Grid Mode=off"
model try_then_grid --try "Fog over a grid of copies" --set "Grid Mode=off"
model view_only --try "Fog over a grid of copies"
d="$(differing view_then_grid try_then_grid)"
[ "$d" -le 2 ] || fail "\"Try=...\" then \"Grid Mode=off\" differs from --try then the same ($d per mille)"
d="$(differing view_then_grid view_only)"
[ "$d" -ge 5 ] || fail "\"Grid Mode=off\" after \"Try=...\" was lost ($d per mille differ from the view alone)"
echo "ok: a setting after \"Try=NAME\" applies after the view's settings"

# A control that is not there when its turn comes: "Level Inner" shows only once "Shader Type" is
# "Tessellation", and "Start Angle" only on the torus.
for settings in '--set|Level Inner=4|--set|Shader Type=Tessellation' '--set|Start Angle=1'; do
  IFS='|' read -r -a args <<<"$settings"
  status=0
  (cd "$scratch/run" && "$VORLO" --scene Model "${args[@]}" --frames 2 >"$scratch/bad.out" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "${args[*]}: exit status $status, expected 2"
  label="${args[1]%%=*}"
  grep -q -- "\"${args[1]}\" never took effect: no control \"$label\"" "$scratch/bad.out" ||
    fail "${args[*]}: the message does not name \"$label\": $(cat "$scratch/bad.out")"
  if [ "${#args[@]}" -gt 2 ]; then
    grep -q "not applied after it: \"${args[3]}\"" "$scratch/bad.out" ||
      fail "${args[*]}: the setting after the one that failed is not named: $(cat "$scratch/bad.out")"
  fi
done
echo "ok: a setting whose control is not there exits 2 with its name"

# The "Stats" window's controls take settings like any panel's (a run whose setting never took effect exits
# 2), while the window is shown: with the "Stats" box turned off first, "Precise timings" is not there.
model stats_controls --set "Precise timings=on" --set "Reload on save=off"
status=0
(cd "$scratch/run" && "$VORLO" --scene Model --set Stats=off --set "Precise timings=on" --frames 2 \
  >"$scratch/hidden.out" 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "\"Precise timings\" with Stats hidden: exit status $status, expected 2"
grep -q -- '"Precise timings=on" never took effect: no control "Precise timings"' "$scratch/hidden.out" ||
  fail "\"Precise timings\" with Stats hidden: the message does not name it: $(cat "$scratch/hidden.out")"
echo "ok: the Stats window's controls take settings while it is shown"
echo "PASS"
