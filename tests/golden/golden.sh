#!/usr/bin/env bash
# Renders the reference-image cases of cases.sh with the real program and checks them.
#   golden.sh list                                    the case names
#   golden.sh views                                   name, scene and view (tab-separated) of each case with a view
#   golden.sh render NAME VORLO OUT.png [ARG...]      renders one case (ARGs go after the case's own)
#   golden.sh check NAME VORLO COMPARE OUTDIR [zink]  renders it and compares it with tests/golden/NAME.png
#   golden.sh repeat NAME VORLO COMPARE OUTDIR        renders it twice and expects the same bytes
# check skips (status 77) when the renderer is not the one the references were made with (RENDERER).
# With "zink" the case renders on Mesa's zink over lavapipe, the same llvmpipe under a Vulkan driver, and is
# compared with the same reference at the same tolerance: a second driver that must draw the same picture. A
# case that cannot hold there has its own reference in zink/NAME.png, with the reason in zink/NAME.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(cd "$here/../.." && pwd)"
SKIP=77

source "$here/case_table.sh"

# The GL renderer of the current display, as the references' RENDERER file holds it.
current_renderer() { glxinfo -B 2>/dev/null | sed -n 's/^ *OpenGL renderer string: //p' | head -n 1; }

# zink over lavapipe (Mesa 22.3.6, LLVM 15) sometimes never exits: once the last frame is drawn and the picture
# saved, zink's exit waits for a lavapipe thread that stays in LLVM's code generation (minutes seen, never an
# end). A run whose picture is saved ("Screenshot saved: ...") and that has not ended ZINK_EXIT_SECONDS later
# is stopped and said so; its picture is compared as any other, and a GL error it printed fails the case.
ZINK_EXIT_SECONDS=30

# wait_for_case PID OUT.png OUTPUT: the run's exit status.
wait_for_case() {
  local pid=$1 saved=""
  if [ "${MESA_LOADER_DRIVER_OVERRIDE:-}" = zink ]; then
    while kill -0 "$pid" 2>/dev/null; do
      [ -z "$saved" ] && grep -qF "Screenshot saved: $2" "$3" && saved=$SECONDS
      if [ -n "$saved" ] && ((SECONDS - saved > ZINK_EXIT_SECONDS)); then
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
        echo "NOTE: zink did not exit $ZINK_EXIT_SECONDS s after saving the picture (the driver's hang at exit); stopped"
        ! grep -q '^vorlo: GL error: ' "$3"
        return
      fi
      sleep 0.1
    done
  fi
  wait "$pid"
}

# render NAME VORLO OUT.png [ARG...]: runs the case in a fresh working folder beside the repository's shaders.
render() {
  local vorlo out work status=0
  vorlo="$(realpath "$2")"
  out="$(realpath -m "$3")"
  local extra=("${@:4}")
  work="$(mktemp -d)"
  mkdir -p "$work/run" "$(dirname "$out")"
  ln -s "$repo_root/Shader" "$work/Shader"
  # VORLO_GL_CHECK=1: a GL error prints its message and ends the run with status 1, failing the case.
  (cd "$work/run" && VORLO_GL_CHECK=1 exec "$vorlo" --fixed-step "${arguments[@]}" "${extra[@]}" --screenshot "$out" \
    >"$work/output.txt" 2>&1) &
  wait_for_case "$!" "$out" "$work/output.txt" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: case $1: vorlo exited with status $status:"
    sed 's/^/  vorlo: /' "$work/output.txt"
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
}

mode="${1:-}"
wanted="${2:-}"
[ "$mode" = list ] && { printf '%s\n' "${case_names[@]}"; exit 0; }
if [ "$mode" = views ]; then
  for i in "${!case_names[@]}"; do
    [ -n "${case_views[i]}" ] && printf '%s\t%s\t%s\n' "${case_names[i]}" "${case_scenes[i]}" "${case_views[i]}"
  done
  exit 0
fi
index="$(case_index "$wanted")" || { echo "no case '$wanted' in $here/cases.sh"; exit 2; }
case_arguments "$index"

case "$mode" in
  render)
    render "$wanted" "$3" "$4" "${@:5}"
    ;;
  check)
    compare="$4" outdir="$5" driver="${6:-}"
    stored="$(cat "$here/RENDERER" 2>/dev/null || true)"
    reference="$here/$wanted.png"
    if [ "$driver" = zink ]; then
      export LIBGL_ALWAYS_SOFTWARE=1 MESA_LOADER_DRIVER_OVERRIDE=zink
      stored="zink ($stored)"
      [ -f "$here/zink/$wanted.png" ] && reference="$here/zink/$wanted.png"
      wanted_out="$wanted-zink"
    fi
    current="$(current_renderer)"
    if [ "$stored" != "$current" ]; then
      echo "SKIPPED: the references are for the renderer '$stored', this display has '$current'"
      exit $SKIP
    fi
    [ -f "$reference" ] || { echo "FAIL: no reference $reference; scripts/update-golden.sh makes it"; exit 1; }
    actual="$outdir/${wanted_out:-$wanted}-actual.png" difference="$outdir/${wanted_out:-$wanted}-difference.png"
    rm -f "$actual" "$difference"
    render "$wanted" "$3" "$actual"
    status=0
    "$compare" "$reference" "$actual" "$difference" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "FAIL: case $wanted differs from $reference"
      echo "  actual image:     $actual"
      [ -f "$difference" ] && echo "  difference image: $difference (differing pixels in red)"
      echo "  after an intended change: scripts/update-golden.sh $wanted"
      exit 1
    fi
    ;;
  repeat)
    compare="$4" outdir="$5"
    first="$outdir/$wanted-first.png" second="$outdir/$wanted-second.png"
    render "$wanted" "$3" "$first"
    render "$wanted" "$3" "$second"
    if ! cmp -s "$first" "$second"; then
      "$compare" "$first" "$second" "$outdir/$wanted-repeat-difference.png" || true
      echo "FAIL: case $wanted gave different images in two runs: $first $second"
      exit 1
    fi
    echo "case $wanted: two runs gave the same bytes"
    ;;
  *)
    echo "unknown mode '$mode'"
    exit 2
    ;;
esac
