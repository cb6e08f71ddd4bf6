#!/usr/bin/env bash
# Makes docs/gallery/*.png and docs/gallery.md anew: one image per view of the scenes' "Try" lists, rendered by
# the view's reference case (tests/golden/cases.sh) with the real program, at half size in 256 colours, with
# the view's caption and the command that renders it.
#   scripts/make-gallery.sh                     renders every view anew
#   scripts/make-gallery.sh --from-references   takes the reference images of tests/golden/ instead (the
#                                               golden tests check that the program still draws them)
# Builds first (scripts/build.sh) and renders on the display (a virtual one when none is set); the final
# scene's views take a minute or so each here.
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

# caption <scene> <view>: the view's caption, as the program lists it for a name it does not know
caption() {
  local listing
  listing="$("$vorlo" --scene "$1" --try "?" 2>&1 >/dev/null || true)"
  awk -v view="  $2" 'index($0, view ": ") == 1 { print substr($0, length(view) + 3) }' <<<"$listing"
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rm -rf "$gallery"
mkdir -p "$gallery"
{
  echo "# Gallery"
  echo
  echo "Every view of the scenes' \"Try\" lists, as the program draws it (without its windows, at half size)."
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
  convert "$scratch/$name.png" -filter Box -resize 50% -dither FloydSteinberg -colors 256 "PNG8:$gallery/$name.png"
  bytes="$(stat -c %s "$gallery/$name.png")"
  echo "$name: docs/gallery/$name.png ($((bytes / 1024)) KB)"
  [ "$bytes" -le "$MAX_BYTES" ] || echo "warning: docs/gallery/$name.png is larger than 150 KB"
  text="$(caption "$scene" "$view")"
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
    echo "$text"
    echo
    echo '```'
    echo "${commands[i]}"
    echo '```'
  } >>"$scratch/gallery.md"
done
cp "$scratch/gallery.md" "$root/docs/gallery.md"
echo "docs/gallery.md: ${#cases[@]} views"
