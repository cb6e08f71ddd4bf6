#!/usr/bin/env bash
# Checks that the folders of src/ stack: app/ on top, then the scenes, then app/core/ and the libraries.
# Prints every include that runs against the layers as "file:line: rule" and exits 1 if there is one.
#   - outside app/, a file includes app/ only through app/core/;
#   - app/core/ includes only app/core/, render/ and curves/vec2.hpp (besides system and library headers);
#   - a library file (render/, geometry/, and noise/ and curves/ beside their scene files) includes no app/
#     and no scene;
#   - no two source pairs (x.hpp/x.cpp) include each other.
# Usage: check_layers.sh [SRC_DIR]   (default: the repository's src/)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"

# Scene files: the three scene folders, and the scene files of noise/ and curves/.
is_scene() {
  case "$1" in
    mesh_scene/* | shadows/* | final_scene/* | noise/noise_scene* | curves/curve_scene*) return 0 ;;
  esac
  return 1
}

is_library() {
  case "$1" in
    render/* | geometry/*) return 0 ;;
    noise/* | curves/*) ! is_scene "$1" ;;
    *) return 1 ;;
  esac
}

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
  case "$target" in */*) ;; *) target="$(dirname "$file")/$target" ;; esac  # a sibling include
  if [[ "$file" != app/* && "$target" == app/* && "$target" != app/core/* ]]; then
    fail "$file" "$line" "includes $target: outside app/, only app/core/ may be included"
  fi
  if [[ "$file" == app/core/* && "$target" != app/core/* && "$target" != render/* &&
        "$target" != curves/vec2.hpp ]]; then
    fail "$file" "$line" "includes $target: app/core/ includes only app/core/, render/ and curves/vec2.hpp"
  fi
  if is_library "$file"; then
    if [[ "$target" == app/* ]]; then
      fail "$file" "$line" "includes $target: a library includes nothing of app/"
    elif is_scene "$target"; then
      fail "$file" "$line" "includes $target: a library includes no scene"
    fi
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

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "layers: every include runs downward"
