#!/usr/bin/env bash
# Functions that drive the real program as a user would: start it, move, click, drag, type, photograph, read
# pixels, close. Every input is followed by a wait for frames the program reports as completed, never by a
# wait for time, so a slow frame (a busy machine, a heavy scene) only makes a test slower.
# Sourced by the tour and the end-to-end tests. Needs VORLO (the program); CLOSE_WINDOW (the window-closing
# tool) defaults to the close_window beside it.
#
# Contents: settings -- fail -- start and frames -- mouse -- where the widgets are -- keyboard -- photographs and
# pixels -- close -- scripted runs

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ---- settings -------------------------------------------------------------------

# Seconds a wait may pass without a single new frame before the test fails.
VORLO_FRAME_TIMEOUT="${VORLO_FRAME_TIMEOUT:-60}"
# Frames to wait after a move or a press. The frame that was running when the input arrived may already have
# read its events, so the second frame after it is the first one sure to see it.
VORLO_INPUT_FRAMES=2
# Frames to wait after a release: one more, so that what the release did is in the picture.
VORLO_RELEASE_FRAMES=3
# Frames to wait after start: the GUI windows are laid out and drawn.
VORLO_START_FRAMES=3

# ---- fail ---------------------------------------------------------------------

# Prints the reason, keeps the program's output and photographs, stops the program and ends the test.
fail() {
  # Inside "$(...)" (a widget's place looked up) standard output is what the caller reads: say it on stderr.
  ((BASH_SUBSHELL == 0)) || exec 1>&2
  echo "FAIL: $*"
  if [ -n "${VORLO_TMP:-}" ]; then
    echo "program output and screenshots kept in $VORLO_TMP"
    [ -s "$VORLO_TMP/stdout.txt" ] && sed 's/^/  vorlo: /' "$VORLO_TMP/stdout.txt"
  fi
  vorlo_stop
  exit 1
}

# expect <what> <value> <op> <limit>: fails unless the number <value> <op> <limit> holds (awk arithmetic).
expect() { awk "BEGIN{exit !($2 $3 $4)}" || fail "$1: $2 not $3 $4"; }

# Ends the program if it still runs (a test that fails or ends early leaves nothing behind).
vorlo_stop() {
  if [ -n "${VORLO_PID:-}" ] && kill -0 "$VORLO_PID" 2>/dev/null; then
    kill "$VORLO_PID" 2>/dev/null
    wait "$VORLO_PID" 2>/dev/null
  fi
  VORLO_PID=""
}
trap vorlo_stop EXIT

# ---- start and frames -------------------------------------------------------------

# Starts vorlo, with the given arguments, in a fresh working directory whose ../Shader is the repository's
# shaders (a copy of them, which the test may edit, when VORLO_SHADER_COPY=1); sets VORLO_PID, WID and
# VORLO_TMP (the working directory's parent, also the place for screenshots). The program writes where its
# panel widgets are after every frame (see vorlo_widget).
vorlo_start() {
  VORLO="$(realpath "$VORLO")"  # it runs from another directory
  VORLO_TMP="$(mktemp -d)"
  mkdir -p "$VORLO_TMP/run"
  if [ "${VORLO_SHADER_COPY:-0}" = 1 ]; then
    cp -r "$repo_root/Shader" "$VORLO_TMP/Shader"
  else
    ln -s "$repo_root/Shader" "$VORLO_TMP/Shader"
  fi
  VORLO_FRAMES_FILE="$VORLO_TMP/frames"
  VORLO_LAYOUT="$VORLO_TMP/layout"
  (cd "$VORLO_TMP/run" && VORLO_FRAME_FILE="$VORLO_FRAMES_FILE" VORLO_LAYOUT_FILE="$VORLO_LAYOUT" \
    exec "$VORLO" "$@" >"$VORLO_TMP/stdout.txt" 2>&1) &
  VORLO_PID=$!
  vorlo_frames "$VORLO_START_FRAMES" "after starting vorlo"
  WID="$(xdotool search --name '^Team Vorlo Graphic Project$' 2>/dev/null | head -n 1 || true)"
  [ -n "$WID" ] || fail "vorlo draws frames but its window was not found"
}

# Prints how many frames the program has completed (0 before the first).
vorlo_frame_count() {
  local count=""
  { read -r count <"$VORLO_FRAMES_FILE"; } 2>/dev/null || true
  echo "${count:-0}"
}

# Waits until N more frames (default 2) have completed. The optional text says what the wait follows, for
# the message when no frame comes: "no frame in 60 s after pressing button 1 at (500, 400)".
vorlo_frames() {
  local wanted="${1:-$VORLO_INPUT_FRAMES}" what="${2:-while waiting for frames}"
  [[ "$wanted" =~ ^[0-9]+$ ]] || fail "vorlo_frames takes a number of frames, not '$wanted'"
  local count
  count="$(vorlo_frame_count)"
  local target=$((count + wanted)) last_progress=$SECONDS now
  while ((count < target)); do
    kill -0 "$VORLO_PID" 2>/dev/null || fail "vorlo ended $what"
    ((SECONDS - last_progress < VORLO_FRAME_TIMEOUT)) || fail "no frame in $VORLO_FRAME_TIMEOUT s $what"
    sleep 0.02
    now="$(vorlo_frame_count)"
    if ((now > count)); then count=$now; last_progress=$SECONDS; fi
  done
}

# ---- mouse ---------------------------------------------------------------------

# Moves the mouse to window pixel (x, y), y from the top.
vorlo_move() {
  xdotool mousemove --window "$WID" "$1" "$2"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after moving the mouse to ($1, $2)"
}

# Moves the mouse by (dx, dy) pixels from where it is.
vorlo_move_by() {
  xdotool mousemove_relative -- "$1" "$2"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after moving the mouse by ($1, $2)"
}

# Presses / releases a mouse button (default 1, the left one) where the mouse is.
vorlo_mouse_down() {
  xdotool mousedown --window "$WID" "${1:-1}"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after pressing mouse button ${1:-1}"
}
vorlo_mouse_up() {
  xdotool mouseup --window "$WID" "${1:-1}"
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after releasing mouse button ${1:-1}"
}

# Clicks at window pixel (x, y), y from the top, with the given button (default 1, the left one): the move,
# the press and the release are each seen by a frame of their own.
vorlo_click() {
  vorlo_move "$1" "$2"
  xdotool mousedown --window "$WID" "${3:-1}"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after pressing mouse button ${3:-1} at ($1, $2)"
  xdotool mouseup --window "$WID" "${3:-1}"
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after releasing mouse button ${3:-1} at ($1, $2)"
}

# Clicks at window pixel (x, y) as a quick hand does when frames are slow: the press and the release come
# together, so the program sees the button down in one frame only (the final scene takes about a second a
# frame). What a scene does with a click must happen in that frame.
vorlo_quick_click() {
  vorlo_move "$1" "$2"
  xdotool click --window "$WID" "${3:-1}"
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after a quick click of button ${3:-1} at ($1, $2)"
}

# Drags with the left button from (x1, y1) to (x2, y2) in four steps, each seen by its own frames.
vorlo_drag() {
  vorlo_move "$1" "$2"
  xdotool mousedown --window "$WID" 1
  vorlo_frames "$VORLO_INPUT_FRAMES" "after pressing the left button at ($1, $2) to drag"
  local step
  for step in 1 2 3 4; do
    vorlo_move $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
  done
  xdotool mouseup --window "$WID" 1
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after releasing the left button at ($3, $4) to end a drag"
}

# ---- where the widgets are ----------------------------------------------------------

# vorlo_widget_rect <window> <label>: prints "x y w h" of the widget as the program drew it in its last
# completed frame (window pixels, y from the top); labels as "--set" takes them, without "##" suffixes.
vorlo_widget_rect() {
  local rect
  rect="$(awk -F'\t' -v window="$1" -v label="$2" '$1 == window && $2 == label { print $3; exit }' \
    "$VORLO_LAYOUT" 2>/dev/null)"
  [ -n "$rect" ] || fail "no widget '$2' in window '$1' in the last frame; there were:
$(awk -F'\t' -v window="$1" '$1 == window { print "  " $2 }' "$VORLO_LAYOUT" 2>/dev/null)"
  echo "$rect"
}

# vorlo_window_built <window>: true when the last completed frame built a widget of the window.
vorlo_window_built() {
  awk -F'\t' -v window="$1" '$1 == window { found = 1 } END { exit !found }' "$VORLO_LAYOUT"
}

# vorlo_widget <window> <label>: prints the centre "x y" of the widget, for vorlo_click.
vorlo_widget() {
  local rect x y w h
  rect="$(vorlo_widget_rect "$1" "$2")" || exit 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}

# vorlo_click_widget <window> <label> [button]: clicks the middle of the widget where the last frame drew it.
vorlo_click_widget() {
  local at
  at="$(vorlo_widget "$1" "$2")" || exit 1
  vorlo_click $at "${3:-1}"
}

# An open combo's list is a window of its own below the combo, one row per item; its rows are not panel
# widgets, so they are found from the combo's rectangle and the GUI's default style: the list's top padding,
# then rows of a text line and the spacing between items.
COMBO_LIST_PADDING=8
COMBO_TEXT_HEIGHT=13
COMBO_ITEM_SPACING=4

# vorlo_combo_item <window> <label> <index>: prints the middle "x y" of item <index> (from 0) of the combo's
# open list.
vorlo_combo_item() {
  local rect x y w h
  rect="$(vorlo_widget_rect "$1" "$2")" || exit 1
  read -r x y w h <<<"$rect"
  local row=$((COMBO_TEXT_HEIGHT + COMBO_ITEM_SPACING))
  echo "$((x + w / 2)) $((y + h + COMBO_LIST_PADDING + $3 * row + COMBO_TEXT_HEIGHT / 2))"
}

# Presses a scene button; the scene has drawn a frame of its own when this returns.
vorlo_scene() {
  vorlo_click_widget Scene "$1"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after switching to the $1 scene"
}

# ---- keyboard ------------------------------------------------------------------
# Keys are xdotool key names (w, space, Return, ctrl, F5).

vorlo_key_down() {
  xdotool keydown --window "$WID" "$1"
  vorlo_frames "$VORLO_INPUT_FRAMES" "after pressing key $1"
}
vorlo_key_up() {
  xdotool keyup --window "$WID" "$1"
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after releasing key $1"
}

# Presses and releases a key, each seen by a frame of its own.
vorlo_key() {
  vorlo_key_down "$1"
  vorlo_key_up "$1"
}

# Holds a key down for at least N whole frames: the frame running when the key goes down may have read its
# events already, so N + 1 are waited for. More frames may pass before the release reaches the program (a few
# on a busy machine, a few dozen on a quiet one, where frames are short), so something that moves a fixed step
# per frame moves at least N steps, and at most one per frame counted from before the press to the return.
vorlo_hold_key() {
  [[ "${2:-}" =~ ^[0-9]+$ ]] || fail "vorlo_hold_key takes a key and a number of frames, not '${2:-}'"
  xdotool keydown --window "$WID" "$1"
  vorlo_frames "$(($2 + 1))" "while holding key $1"
  vorlo_key_up "$1"
}

# Types text into the focused field (one character event per key; the GUI queues characters).
vorlo_type() {
  xdotool type -- "$1"
  vorlo_frames "$VORLO_RELEASE_FRAMES" "after typing '$1'"
}

# ---- photographs and pixels -------------------------------------------------------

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

# Prints "x y" of a pixel of a track marker (the final scene's light cyan, lit or in shade) in the part of the
# picture left of the panels, the one nearest its middle, or nothing.
marker_pixel() {
  convert "$1" -crop 700x780+0+0 -depth 8 txt:- | tail -n +2 |
    sed -E 's/^([0-9]+),([0-9]+):[^(]*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4 \5/' |
    awk '$4 > 120 && $5 > 120 && $4 - $3 > 50 && $5 - $3 > 50 && ($4 - $5 < 25 && $5 - $4 < 25) {
           d = $1 - 350; d = d < 0 ? -d : d; e = $2 - 400; e = e < 0 ? -e : e; m = d + e
           if (best == "" || m < best) { best = m; spot = $1 " " $2 } }
         END { if (spot != "") print spot }'
}

# Prints the share (per mille) of a PNG's pixels in the final scene's red rail paint.
red_share() {
  convert "$1" -fx '(r > 0.5 && g < 0.25 && b < 0.25) ? 1 : 0' -format '%[fx:int(1000*mean+0.5)]' info:
}

# ---- close ----------------------------------------------------------------------

# Closes the window with WM_DELETE_WINDOW, as a window manager does, and returns the program's exit status.
# The program finishes the frame in progress first; that frame may be slow, hence the generous bound.
vorlo_close() {
  "${CLOSE_WINDOW:-$(dirname "$VORLO")/close_window}" "$WID" || fail "could not send WM_DELETE_WINDOW"
  local since=$SECONDS
  while kill -0 "$VORLO_PID" 2>/dev/null; do
    ((SECONDS - since < VORLO_FRAME_TIMEOUT)) ||
      fail "vorlo did not exit in $VORLO_FRAME_TIMEOUT s after WM_DELETE_WINDOW"
    sleep 0.02
  done
  local status=0
  wait "$VORLO_PID" || status=$?
  VORLO_PID=""
  expect_no_gl_errors "$VORLO_TMP/stdout.txt"
  return "$status"
}

# With VORLO_GL_CHECK=1 (the end-to-end tests set it) the program prints every GL error it sees; one fails the
# test with the driver's message, whatever exit status the test expects.
expect_no_gl_errors() {
  if grep -q '^vorlo: GL error: ' "$1" 2>/dev/null; then
    fail "GL errors: $(grep '^vorlo: GL error: ' "$1" | head -n 5 | tr '\n' ' ')"
  fi
}

# ---- scripted runs -------------------------------------------------------------

# run <folder> <args...>: vorlo in <folder>/run beside the repository's shaders, without the window driver,
# with PATH set to VORLO_PATH when that is given; output in <folder>/out.txt (stdout) and <folder>/err.txt
# (stderr), exit status in $status.
run() {
  local folder=$1 program
  shift
  program="$(realpath "$VORLO")"
  mkdir -p "$folder/run"
  ln -sfn "$repo_root/Shader" "$folder/Shader"
  status=0
  (cd "$folder/run" && PATH="${VORLO_PATH:-$PATH}" "$program" "$@" >"$folder/out.txt" 2>"$folder/err.txt") ||
    status=$?
  expect_no_gl_errors "$folder/err.txt"
}
