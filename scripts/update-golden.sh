#!/usr/bin/env bash
# Renders the reference images in tests/golden/ anew, after an intended change of what the program draws.
#   scripts/update-golden.sh              every case
#   scripts/update-golden.sh NAME...      only these (names: tests/golden/golden.sh list)
# Builds first (scripts/build.sh), renders each case twice on the display (a virtual one when none is set) and
# keeps it only when both runs gave the same bytes, then stores the renderer's name in tests/golden/RENDERER.
# The cases and their settings are in tests/golden/cases.sh. Look at the new images before committing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
golden="$root/tests/golden"
source "$root/scripts/display.sh"
on_display || { "$root/scripts/build.sh"; rerun_on_display "$0" "$@"; }

vorlo="$root/build/vorlo"
renderer="$(glxinfo -B 2>/dev/null | sed -n 's/^ *OpenGL renderer string: //p' | head -n 1)"
[ -n "$renderer" ] || { echo "cannot read the GL renderer's name (glxinfo -B)"; exit 1; }
stored="$(cat "$golden/RENDERER" 2>/dev/null || true)"
if [ $# -gt 0 ] && [ "$renderer" != "$stored" ]; then
  echo "The references are for '$stored', this display has '$renderer': update every case (no names)."
  exit 1
fi
if [ $# -gt 0 ]; then cases=("$@"); else mapfile -t cases < <(bash "$golden/golden.sh" list); fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for name in "${cases[@]}"; do
  start=$SECONDS
  bash "$golden/golden.sh" render "$name" "$vorlo" "$scratch/$name-1.png"
  bash "$golden/golden.sh" render "$name" "$vorlo" "$scratch/$name-2.png"
  if ! cmp -s "$scratch/$name-1.png" "$scratch/$name-2.png"; then
    echo "FAIL: $name gave different images in two runs; references must be reproducible. Kept nothing."
    exit 1
  fi
  cp "$scratch/$name-1.png" "$golden/$name.png"
  echo "$name: tests/golden/$name.png ($((SECONDS - start)) s for two renders)"
done
echo "$renderer" >"$golden/RENDERER"
echo "Renderer: $renderer"
