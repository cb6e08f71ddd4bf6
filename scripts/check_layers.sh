#!/usr/bin/env bash
# Checks that the folders of src/ stack: app/ on top, then the scenes (scenes/<scene>/), then core/, then the
# libraries (every other folder: render/, geometry/, objects/, noise/, curves/, json/, ...).
# Prints every include that runs against the layers as "file:line: rule" and exits 1 if there is one.
#   - only app/ includes app/;
#   - a scene includes no other scene;
#   - core/ includes no scene;
#   - a library includes no scene and nothing of core/;
#   - no two source pairs (x.hpp/x.cpp) include each other;
#   - outside its own folder, a scene's global object (declared "extern <Class> <name>;" in the folder, for a
#     class derived from Scene) is named only in app/scene_table.cpp: the application reaches a scene through
#     the Scene interface and its row of the scene table.
# Usage: check_layers.sh [SRC_DIR]   (default: the repository's src/)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"

# The layer of a path: app, scene, core or library.
layer_of() {
  case "$1" in
    app/*) echo app ;;
    scenes/*) echo scene ;;
    core/*) echo core ;;
    *) echo library ;;
  esac
}

# The folder of a scene file ("scenes/final" for scenes/final/track.cpp).
scene_folder() { cut -d/ -f1-2 <<<"$1"; }

# Every quoted include as "file<TAB>line<TAB>included path", in file order.
includes() {
  grep -rn --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's|^\./([^:]+):([0-9]+):.*"([^"]+)".*|\1\t\2\t\3|' | sort -t$'\t' -k1,1 -k2,2n || true
}

failures=0
fail() {
  echo "$1:$2: $3"
  failures=$((failures + 1))
}

pairs_file="$(mktemp)"
trap 'rm -f "$pairs_file"' EXIT

while IFS=$'\t' read -r file line target; do
  case "$target" in
    ./* | ../* | [!/]*/../*) target="$(realpath -m --relative-to=. "$(dirname "$file")/$target")" ;;  # relative
    */*) ;;
    *) target="$(dirname "$file")/$target" ;;  # a sibling include
  esac
  from="$(layer_of "$file")"
  to="$(layer_of "$target")"
  if [[ "$to" == app && "$from" != app ]]; then
    fail "$file" "$line" "includes $target: only app/ includes app/"
  elif [[ "$from" == scene && "$to" == scene && "$(scene_folder "$file")" != "$(scene_folder "$target")" ]]; then
    fail "$file" "$line" "includes $target: a scene includes no other scene"
  elif [[ "$from" == core && "$to" == scene ]]; then
    fail "$file" "$line" "includes $target: core/ includes no scene"
  elif [[ "$from" == library && ( "$to" == scene || "$to" == core ) ]]; then
    fail "$file" "$line" "includes $target: a library includes no scene and nothing of core/"
  fi
  printf '%s\t%s\t%s\n' "${file%.*}" "${target%.*}" "$file:$line" >>"$pairs_file"
done < <(includes)

# Two pairs that include each other: each direction is reported once, at its first include.
mutual_includes() {
  awk -F'\t' '
    $1 != $2 && !(($1, $2) in at) { at[$1, $2] = $3; order[++n] = $1 SUBSEP $2 }
    END {
      for (i = 1; i <= n; ++i) {
        split(order[i], pair, SUBSEP)
        if ((pair[2], pair[1]) in at) print at[pair[1], pair[2]] "\t" pair[1] "\t" pair[2]
      }
    }' "$pairs_file"
}
while IFS=$'\t' read -r where from to; do
  fail "${where%:*}" "${where##*:}" \
    "includes ${to}.hpp, and ${to} includes ${from}.hpp: two files include each other"
done < <(mutual_includes)

# The scenes' global objects as "folder<TAB>name": "extern Class name;" in a scene's folder, Class a Scene.
scene_objects() {
  local folder class
  for folder in scenes/*/; do
    folder="${folder%/}"
    [ -d "$folder" ] || continue
    grep -rhoE --include='*.hpp' 'class[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(final[[:space:]]*)?:[[:space:]]*public[[:space:]]+Scene\b' \
      "$folder" | sed -E 's/^class[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*/\1/' |
      while read -r class; do
        grep -rhoE --include='*.hpp' "^[[:space:]]*extern[[:space:]]+$class[[:space:]]+[A-Za-z_][A-Za-z0-9_]*\b" \
          "$folder" | sed -E "s/.*extern[[:space:]]+$class[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*/\1/" |
          sed "s|^|$folder\t|"
      done
  done
}
while IFS=$'\t' read -r folder name; do
  while IFS=: read -r file line _; do
    file="${file#./}"
    case "$file" in "$folder"/* | app/scene_table.cpp) continue ;; esac
    fail "$file" "$line" "names $name, the object of $folder: only app/scene_table.cpp does"
  done < <(grep -rnw --include='*.hpp' --include='*.cpp' "$name" . | sort -t: -k1,1 -k2,2n || true)
done < <(scene_objects)

if [ "$failures" -gt 0 ]; then
  echo "$failures finding(s) against the layers"
  exit 1
fi
echo "layers: every include runs downward, and only the scene table names a scene's object"
