#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, then runs every target at once for SECONDS (default 60), each from its stored corpus.
# New inputs go to build-fuzz/corpus/<name>/ (the stored corpus is not touched: copy an input worth keeping
# into tests/fuzz/corpus/<name>/ by hand); an input that breaks a reader is written to
# build-fuzz/crashes/<name>/ and the script exits 1. Each target's last status line (runs, coverage) and the
# log's path are printed at the end.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets by name: track_file curves_file settings options)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"
"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLO_FUZZ=ON \
  -DVORLO_TESTS=OFF -DVORLO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/tests/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    names+=("${name#fuzz_}")
  done
fi

# The documents are small (a track is some 5 KB); settings and command lines shorter still.
max_len() { case "$1" in *_file) echo 16384 ;; *) echo 4096 ;; esac; }

pids=()
for name in "${names[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/crashes/$name"
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
    "$build/fuzz_$name" -max_total_time="$seconds" -max_len="$(max_len "$name")" -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$name/" "$build/corpus/$name" "$root/tests/fuzz/corpus/$name" \
      >"$build/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if ! wait "${pids[$i]}"; then
    status=1
    echo "$name: FAILED, see $build/$name.log and $build/crashes/$name/"
  fi
  # libFuzzer's last progress line: runs, coverage (cov: edges, ft: features), corpus size.
  last="$(grep -E '^#[0-9]+' "$build/$name.log" | tail -1 || true)"
  echo "$name: $last ($build/$name.log)"
done
exit "$status"
