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

# A tree that stacks: app on top, scenes on app/core/ and the libraries, core on render/ and curves/vec2.hpp.
good=(
  'app/application.cpp|#include "app/application.hpp";#include "mesh_scene/mesh_scene.hpp";#include "app/core/scene.hpp"'
  'app/application.hpp|#pragma once'
  'app/core/scene.hpp|#pragma once'
  'app/core/input.cpp|#include "app/core/input.hpp";#include <imgui.h>'
  'app/core/input.hpp|#include "curves/vec2.hpp";#include "render/math.hpp"'
  'mesh_scene/mesh_scene.hpp|#include "app/core/scene.hpp";#include "geometry/mesh.hpp"'
  'mesh_scene/mesh_scene.cpp|#include "mesh_scene/mesh_scene.hpp";#include "app/core/input.hpp";#include "noise/value_noise.hpp"'
  'noise/noise_scene.cpp|#include "noise/value_noise.hpp";#include "app/core/input.hpp";#include "mesh_scene/mesh_scene.hpp"'
  'noise/value_noise.hpp|#include "render/math.hpp"'
  'geometry/mesh.hpp|#include "render/math.hpp"'
  'render/math.hpp|#pragma once'
  'curves/vec2.hpp|#pragma once'
)
tree "${good[@]}"
expect_pass "stacking tree"

# Each case: one file added to the good tree, and where the report must point.
cases=(
  'scene includes app/ beyond core|shadows/shadow_scene.cpp|#include "render/math.hpp";#include "app/camera.hpp"|shadows/shadow_scene.cpp:2'
  'core includes the app top|app/core/camera.cpp|#include "app/core/scene.hpp";#include "app/application.hpp"|app/core/camera.cpp:2'
  'core includes a scene|app/core/camera.hpp|#pragma once;;#include "shadows/shadow_scene.hpp"|app/core/camera.hpp:3'
  'core includes a library other than render|app/core/panel.cpp|#include "geometry/mesh.hpp"|app/core/panel.cpp:1'
  'render includes a scene|render/light.cpp|#include "render/math.hpp";#include "shadows/shadow_scene.hpp"|render/light.cpp:2'
  'geometry includes a scene|geometry/mesh_library.cpp|#include "mesh_scene/render_object.hpp"|geometry/mesh_library.cpp:1'
  'render includes app/core|render/light.hpp|#include "app/core/camera.hpp"|render/light.hpp:1'
  'noise library includes a scene|noise/grass_image.cpp|#include "noise/noise_scene.hpp"|noise/grass_image.cpp:1'
)
for c in "${cases[@]}"; do
  IFS='|' read -r name path body where <<<"$c"
  tree "${good[@]}" "$path|$body"
  expect_fail "$name" "$where"
done

# Two pairs that include each other, both inside app/core/ (allowed on their own): both loops are named.
tree "${good[@]}" 'app/core/input.cpp|#include "app/core/window.hpp"' 'app/core/window.cpp|#include "app/core/input.hpp"'
expect_fail "two files include each other" "app/core/input.cpp:1"
expect_fail "two files include each other (other side)" "app/core/window.cpp:1"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "layer check: every case reported as expected"
