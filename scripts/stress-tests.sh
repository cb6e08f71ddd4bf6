#!/usr/bin/env bash
# Runs the tests that meet timing and the display the way a shared machine meets them: the GL tests ten times
# two at a time (ctest -L gl -j2), then the end-to-end suite three times, all while two busy loops hold both
# cores. A test that fails only now and then fails here. Prints every failed test with its output, then one
# line per kind of run; exits 1 when anything failed.
# Usage: scripts/stress-tests.sh [build folder]   (default: build/, built already, e.g. by scripts/build.sh)
# STRESS_GL_RUNS and STRESS_E2E_RUNS change the numbers of runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
gl_runs="${STRESS_GL_RUNS:-10}"
e2e_runs="${STRESS_E2E_RUNS:-3}"
[ -x "$build/gl_tests" ] && [ -x "$build/vorlo" ] || {
  echo "no built tests in $build: run scripts/build.sh first" >&2
  exit 2
}

source "$root/scripts/display.sh"
on_display || rerun_on_display "$0" "$build"

logs="$(mktemp -d)"
busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT
for _ in 1 2; do
  (while :; do :; done) &
  busy+=("$!")
done

failed_runs=0
# run_ctest <name> <ctest arguments...>: one ctest run into $logs/<name>.log; on failure prints which tests
# failed and the whole log (ctest puts each failed test's output under its result line).
run_ctest() {
  local name=$1 status=0
  shift
  (cd "$build" && ctest --output-on-failure "$@") >"$logs/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "$name: green ($(grep -E 'tests passed' "$logs/$name.log" | tail -n 1))"
    return 0
  fi
  failed_runs=$((failed_runs + 1))
  echo "$name: FAILED (ctest status $status)"
  sed -n '/The following tests FAILED/,$p' "$logs/$name.log" | sed 's/^/  /'
  echo "---- output of $name ----"
  cat "$logs/$name.log"
  echo "---- end of $name ----"
  return 1
}

gl_green=0
for run in $(seq 1 "$gl_runs"); do
  run_ctest "gl run $run of $gl_runs" -L gl -j2 && gl_green=$((gl_green + 1))
done
e2e_green=0
for run in $(seq 1 "$e2e_runs"); do
  run_ctest "e2e run $run of $e2e_runs" -L e2e && e2e_green=$((e2e_green + 1))
done

stop_busy
rm -rf "$logs"
echo "ctest -L gl -j2 under two busy loops: $gl_green of $gl_runs runs green"
echo "ctest -L e2e under two busy loops: $e2e_green of $e2e_runs runs green"
[ "$failed_runs" -eq 0 ]
