#!/usr/bin/env bash
# The layer check on small trees: each kind of include against the layers is reported with its file and line,
# and a tree that stacks passes.
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Writes files into a fresh tree: "path|line1;line2;...".
tree() {
  rm -rf "$work/src"
  for entry in "$@"; do
    local path="${entry%%|*}" body="${entry#*|}"
    mkdir -p "$work/src/$(dirname "$path")"
    tr ';' '\n' <<<"$body" >"$work/src/$path"
  done
}

expect_pass() {
  local name="$1"
  if ! output="$("$check" "$work/src" 2>&1)"; then
    echo "FAIL $name: a tree that stacks was refused:"; echo "$output"; failures=$((failures + 1))
  fi
}

expect_fail() {
  local name="$1" where="$2"
  if output="$("$check" "$work/src" 2>&1)"; then
    echo "FAIL $name: passed, expected a report at $where"; failures=$((failures + 1))
  elif ! grep -q "^$where: " <<<"$output"; then
    echo "FAIL $name: no report at $where:"; echo "$output"; failures=$((failures + 1))
  fi
}

# A tree that stacks: app on top, scenes on core/ and the libraries, core on the libraries, libraries on each
# other.
good=(
  'app/application.cpp|#include "app/application.hpp";#include "scenes/model/mesh_scene.hpp";#include "core/scene.hpp"'
  'app/application.hpp|#pragma once'
  'core/scene.hpp|#pragma once'
  'core/input.cpp|#include "core/input.hpp";#include <imgui.h>'
  'core/input.hpp|#include "curves/vec2.hpp";#include "render/math.hpp"'
  'scenes/model/mesh_scene.hpp|#include "core/scene.hpp";#include "geometry/mesh.hpp";#include "objects/draw_object.hpp";class MeshScene : public Scene {};;extern MeshScene meshScene;'
  'app/scene_table.cpp|#include "scenes/model/mesh_scene.hpp";Scene* const MODEL = &meshScene;'
  'scenes/model/mesh_scene.cpp|#include "scenes/model/mesh_scene.hpp";#include "core/input.hpp";#include "noise/value_noise.hpp";MeshScene meshScene;'
  'scenes/noise/noise_scene.cpp|#include "noise_scene.hpp";#include "noise/value_noise.hpp";#include "core/input.hpp"'
  'scenes/noise/noise_scene.hpp|#include "objects/render_object.hpp"'
  'objects/draw_object.hpp|#include "geometry/mesh.hpp";#include "render/math.hpp"'
  'noise/value_noise.hpp|#include "render/math.hpp"'
  'geometry/mesh.hpp|#include "render/math.hpp"'
  'render/math.hpp|#pragma once'
  'curves/vec2.hpp|#pragma once'
)
tree "${good[@]}"
expect_pass "stacking tree"

# Each case: one file added to the good tree, and where the report must point.
cases=(
  'scene includes app|scenes/shadow/shadow_scene.cpp|#include "render/math.hpp";#include "app/camera.hpp"|scenes/shadow/shadow_scene.cpp:2'
  'scene includes another scene|scenes/final/final_scene.cpp|#include "core/scene.hpp";#include "scenes/model/mesh_scene.hpp"|scenes/final/final_scene.cpp:2'
  'core includes app|core/camera.cpp|#include "core/scene.hpp";#include "app/application.hpp"|core/camera.cpp:2'
  'core includes a scene|core/camera.hpp|#pragma once;;#include "scenes/shadow/shadow_scene.hpp"|core/camera.hpp:3'
  'render includes a scene|render/light.cpp|#include "render/math.hpp";#include "scenes/shadow/shadow_scene.hpp"|render/light.cpp:2'
  'objects includes a scene|objects/draw_object.cpp|#include "objects/draw_object.hpp";#include "scenes/final/final_scene.hpp"|objects/draw_object.cpp:2'
  'render includes core|render/light.hpp|#include "core/camera.hpp"|render/light.hpp:1'
  'library includes app|geometry/mesh_library.cpp|#include "app/options.hpp"|geometry/mesh_library.cpp:1'
  'noise library includes a scene by a sibling path|noise/grass_image.cpp|#include "../scenes/noise/noise_scene.hpp"|noise/grass_image.cpp:1'
  "app names a scene's object outside the table|app/application.cpp|#include \"app/application.hpp\";#include \"scenes/model/mesh_scene.hpp\";;Scene* first = &meshScene;|app/application.cpp:4"
  "another app file names it in a call|app/view_control.cpp|#include \"app/scene_table.hpp\";void Steer() { meshScene.Update(); }|app/view_control.cpp:2"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name path body where <<<"$c"
  tree "${good[@]}" "$path|$body"
  expect_fail "$name" "$where"
done

# Two pairs that include each other, both inside core/ (allowed on their own): both loops are named.
tree "${good[@]}" 'core/input.cpp|#include "core/window.hpp"' 'core/window.cpp|#include "core/input.hpp"'
expect_fail "two files include each other" "core/input.cpp:1"
expect_fail "two files include each other (other side)" "core/window.cpp:1"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "layer check: every case reported as expected"
