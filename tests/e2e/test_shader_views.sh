#!/usr/bin/env bash
# A "Try" view names the stage file where its technique lives, and with the "Shaders" window shown, picking the
# view opens that file beside the picture; the window's list follows the view (the Grass program appears).
# Usage: test_shader_views.sh <vorlo> <close_window>
set -euo pipefail
VORLO=$1
CLOSE_WINDOW=$2
source "$(dirname "$0")/../../scripts/window_driver.sh"

has_widget() { awk -F'\t' -v window="$1" -v label="$2" '$1 == window && $2 == label { found = 1 } END { exit !found }' "$VORLO_LAYOUT"; }

vorlo_start --set Shaders=on
has_widget Shaders Default || fail "the Model scene's Default program is not listed"
! vorlo_window_built Vorlo_Geometry_Grass.geo || fail "a source window is open before any view is picked"
vorlo_click_widget "Procedural Modeling" Try
vorlo_frames 2 "after opening the Try list"
vorlo_click $(vorlo_combo_item "Procedural Modeling" Try 1)  # "Grass in the wind"
vorlo_frames 4 "after picking a view"
vorlo_window_built Vorlo_Geometry_Grass.geo || fail "picking the view did not open Vorlo_Geometry_Grass.geo"
has_widget Vorlo_Geometry_Grass.geo Edit || fail "the source window has no Edit box"
has_widget Shaders Grass || fail "the Grass program is not listed once the view draws with it"
vorlo_shot "$VORLO_TMP/view.png"

vorlo_close || fail "exit status $? after WM_DELETE_WINDOW"
echo "PASS"
