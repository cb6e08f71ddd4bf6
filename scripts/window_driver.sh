#!/usr/bin/env bash
# Functions that drive the real program as a user would: start it, click, photograph, read pixels, close.
# Sourced by the tour and the end-to-end tests. Needs VORLO (the program) and CLOSE_WINDOW (its helper).

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Starts vorlo in a fresh working directory whose ../Shader is the repository's shaders; sets VORLO_PID, WID.
vorlo_start() {
  VORLO_TMP="$(mktemp -d)"
  mkdir -p "$VORLO_TMP/run"
  ln -s "$repo_root/Shader" "$VORLO_TMP/Shader"
  (cd "$VORLO_TMP/run" && exec "$VORLO" >"$VORLO_TMP/stdout.txt" 2>&1) &
  VORLO_PID=$!
  WID=""
  for _ in $(seq 1 200); do
    WID="$(xdotool search --name '^Team Vorlo Graphic Project$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WID" ] && break
    kill -0 "$VORLO_PID" 2>/dev/null || { echo "vorlo exited early:"; cat "$VORLO_TMP/stdout.txt"; return 1; }
    sleep 0.1
  done
  [ -n "$WID" ] || { echo "vorlo window not found"; return 1; }
  vorlo_frames 8
}

# Lets the program run a little: llvmpipe frames take tens to hundreds of milliseconds.
vorlo_frames() { sleep "$(awk "BEGIN{print ${1:-5} * 0.12}")"; }

# Clicks at window pixel (x, y), y from the top, with the given button (default 1, the left one).
vorlo_click() {
  xdotool mousemove --window "$WID" "$1" "$2"
  vorlo_frames 3
  xdotool mousedown --window "$WID" "${3:-1}"
  vorlo_frames 3
  xdotool mouseup --window "$WID" "${3:-1}"
  vorlo_frames 4
}

# Drags with the left button from (x1, y1) to (x2, y2) in a few steps. It waits long enough for a frame to
# see the press at the start position even when frames are slow (a press first seen after a move lands
# somewhere else).
vorlo_drag() {
  xdotool mousemove --window "$WID" "$1" "$2"
  vorlo_frames 6
  xdotool mousedown --window "$WID" 1
  vorlo_frames 10
  for step in 1 2 3 4; do
    xdotool mousemove --window "$WID" $(( $1 + ($3 - $1) * step / 4 )) $(( $2 + ($4 - $2) * step / 4 ))
    vorlo_frames 4
  done
  vorlo_frames 4
  xdotool mouseup --window "$WID" 1
  vorlo_frames 6
}

# Writes a PNG of the window.
vorlo_shot() { import -window "$WID" "$1"; }

# Prints "r g b" (0-255) of pixel (x, y), y from the top, of a PNG.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
    sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}

# Prints the mean grey level (0-255) of a w x h region at (x, y), y from the top, of a PNG.
region_mean() {
  convert "$1" -crop "${4}x${5}+$2+$3" -colorspace Gray -format '%[fx:int(255*mean+0.5)]' info:
}

# Prints the standard deviation of the grey level (0-255) of a region: 0 for a flat colour.
region_spread() {
  convert "$1" -crop "${4}x${5}+$2+$3" -colorspace Gray -format '%[fx:int(255*standard_deviation+0.5)]' info:
}

# Prints how much bluer than red (0-255) a w x h region at (x, y) is on average: the GUI's buttons are blue.
region_blueness() {
  convert "$1" -crop "${4}x${5}+$2+$3" -format '%[fx:int(255*(mean.b-mean.r)+0.5)]' info:
}

# Holds a key down for the given seconds.
vorlo_hold_key() {
  xdotool keydown --window "$WID" "$1"
  sleep "$2"
  xdotool keyup --window "$WID" "$1"
  vorlo_frames 4
}

# Closes the window with WM_DELETE_WINDOW and returns the program's exit status.
vorlo_close() {
  "$CLOSE_WINDOW" "$WID"
  local status=0
  for _ in $(seq 1 100); do
    kill -0 "$VORLO_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$VORLO_PID" 2>/dev/null; then
    echo "vorlo did not exit after WM_DELETE_WINDOW"
    kill -9 "$VORLO_PID"
    return 1
  fi
  wait "$VORLO_PID" || status=$?
  return "$status"
}

# Button centres of the "Scene" window at its first-use place.
declare -A SCENE_BUTTON=(
  [Model]="68 62" [Noise]="176 62" [Curve]="68 116" [Shadow]="176 116" [Final]="122 170"
)

vorlo_scene() { vorlo_click ${SCENE_BUTTON[$1]}; vorlo_frames 6; }
