#!/usr/bin/env bash
# Sets up, builds (warnings on) and runs every test once: unit, gl (virtual display) and end-to-end.
# Extra arguments go to ctest (for example -L unit or -R Shadow).
# --sanitize: builds the unit and gl tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them (the window tests are left out: the real program then runs too slowly).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLO_SANITIZE=ON \
    -DVORLO_BENCH=OFF >/dev/null
  cmake --build "$root/build-sanitize" -j "$(nproc)" --target unit_tests gl_tests
  cd "$root/build-sanitize"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  exec "$root/scripts/with-display.sh" ctest --output-on-failure -L 'unit|gl' "$@"
fi
"$root/scripts/build.sh"
cd "$root/build"
exec "$root/scripts/with-display.sh" ctest --output-on-failure "$@"
