#!/usr/bin/env bash
# Makes docs/gallery/*.png and docs/gallery.md anew: one image per view of the scenes' "Try" lists, rendered by
# the view's reference case (tests/golden/cases.sh) with the real program, in 256 colours, at half size but
# where that loses what the view shows (thin lines, blades, coarse texels: FULL_SIZE), with the view's
# caption, its subject and the command that renders it. Then docs/screenshots/<scene>.png: the whole window
# of each scene with its panels as they start, one view picked (SCREENSHOT_VIEWS), as a user sees it.
#   scripts/make-gallery.sh                     renders every view anew
#   scripts/make-gallery.sh --from-references   takes the reference images of tests/golden/ instead (the
#                                               golden tests check that the program still draws them)
# Builds first (scripts/build.sh) and renders on the display (a virtual one when none is set).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/display.sh"
on_display || { "$root/scripts/build.sh"; rerun_on_display "$0" "$@"; }
vorlo="$root/build/vorlo"
from_references=0
[ "${1:-}" = --from-references ] && from_references=1
golden="$root/tests/golden"
gallery="$root/docs/gallery"
MAX_BYTES=$((150 * 1024))
# Views whose picture a half-size image loses.
FULL_SIZE=" curve_hermite curve_points curve_straight_pieces model_grass model_wireframe shadow_coarse_map "
# The view each scene's screenshot shows.
SCREENSHOT_VIEWS=("Model|Grass in the wind" "Noise|Turbulence terraces" "Curve|Hermite with its tangents"
  "Shadow|Light above the shapes" "Final|Coaster shadows")

# The cases that show a view: name, scene, view, and the command that renders it, in the order of cases.sh.
source "$golden/case_table.sh"
cases=() scenes=() views=() commands=()
for i in "${!case_names[@]}"; do
  [ -n "${case_views[i]}" ] || continue
  cases+=("${case_names[i]}") scenes+=("${case_scenes[i]}") views+=("${case_views[i]}")
  case_arguments "$i"
  command="vorlo --fixed-step"
  for arg in "${arguments[@]}"; do
    if [[ "$arg" == *" "* ]]; then command+=" \"$arg\""; else command+=" $arg"; fi
  done
  commands+=("$command --screenshot ${case_names[i]}.png")
done

# view_field <scene> <view> <field>: the view's subject (3) or caption (4), as the program lists them
view_table="$("$vorlo" --list-views)"
view_field() { awk -F'\t' -v s="$1" -v v="$2" -v f="$3" '$1 == s && $2 == v { print $f }' <<<"$view_table"; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rm -rf "$gallery"
mkdir -p "$gallery"
{
  echo "# Gallery"
  echo
  echo "Every view of the scenes' \"Try\" lists, as the program draws it (without its windows; at half size where"
  echo "that still shows the technique). Under each: what to look at, and the setting that turns the technique"
  echo "off again (its subject; give it after the view with \`--set\` to compare)."
  echo "Pick one in the list at the top of a scene's main window, or start with it: \`vorlo --scene Noise --try Wood\`."
  echo "Each image is the view's reference image (\`tests/golden/\`), rendered by the command under it with the"
  echo "fixed step, so that every run gives the same picture. \`scripts/make-gallery.sh\` makes them all anew."
} >"$scratch/gallery.md"
last_scene=""
for i in "${!cases[@]}"; do
  name="${cases[i]}" scene="${scenes[i]}" view="${views[i]}"
  if [ "$from_references" = 1 ]; then
    cp "$golden/$name.png" "$scratch/$name.png"
  else
    bash "$golden/golden.sh" render "$name" "$vorlo" "$scratch/$name.png"
  fi
  size=50%
  [[ "$FULL_SIZE" == *" $name "* ]] && size=100%
  # -strip: no time stamps, so the same picture gives the same file
  convert "$scratch/$name.png" -filter Box -resize $size -dither FloydSteinberg -colors 256 -strip \
    "PNG8:$gallery/$name.png"
  bytes="$(stat -c %s "$gallery/$name.png")"
  echo "$name: docs/gallery/$name.png ($((bytes / 1024)) KB)"
  [ "$bytes" -le "$MAX_BYTES" ] || echo "warning: docs/gallery/$name.png is larger than 150 KB"
  text="$(view_field "$scene" "$view" 4)" subject="$(view_field "$scene" "$view" 3)"
  [ -n "$text" ] || { echo "no caption for \"$view\" in the $scene scene"; exit 1; }
  {
    if [ "$scene" != "$last_scene" ]; then
      echo
      echo "## $scene"
      last_scene="$scene"
    fi
    echo
    echo "### $view"
    echo
    echo "![$view](gallery/$name.png)"
    echo
    echo "$text Turn it off: \`$subject\`."
    echo
    echo '```'
    echo "${commands[i]}"
    echo '```'
  } >>"$scratch/gallery.md"
done
cp "$scratch/gallery.md" "$root/docs/gallery.md"
echo "docs/gallery.md: ${#cases[@]} views"

# ---- the scenes' screenshots: the window with its panels, one view picked ----------------------------------
VORLO="$vorlo"
source "$root/scripts/window_driver.sh"
trap 'vorlo_stop; rm -rf "$scratch"' EXIT  # the driver's own trap replaced the one above
mkdir -p "$root/docs/screenshots"
for entry in "${SCREENSHOT_VIEWS[@]}"; do
  scene="${entry%%|*}" view="${entry#*|}"
  vorlo_start --fixed-step --scene "$scene" --try "$view"
  vorlo_frames 4 "after starting the $scene scene with the view \"$view\""
  shot="$root/docs/screenshots/${scene,,}.png"
  vorlo_shot "$scratch/window.png"
  convert "$scratch/window.png" -dither FloydSteinberg -colors 256 -strip "PNG8:$shot"
  vorlo_close || fail "$scene: exit status $? after WM_DELETE_WINDOW"
  echo "$scene: docs/screenshots/${scene,,}.png (the window with \"$view\")"
done
