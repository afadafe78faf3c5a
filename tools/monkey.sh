#!/usr/bin/env bash
# Soaks the game with the monkey player under AddressSanitizer and UndefinedBehaviorSanitizer:
# random input on every scene of the build list for SECONDS (default 1800), the seed counting
# up from SEED (default: from the clock, printed). It prints the resident memory every
# 10 seconds and at the end its growth after the first minute; the output is kept in
# build/asan/monkey-soak.log. MONKEY_BUILD=dev soaks the optimised build instead.
#
#   tools/monkey.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1800}"
seed="${2:-$(date +%s)}"
preset="${MONKEY_BUILD:-asan}"
case "$seconds$seed" in
  *[!0-9]*) echo "usage: tools/monkey.sh [SECONDS] [SEED] (whole numbers)" >&2; exit 2 ;;
esac

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target monkey >/dev/null
log="build/$preset/monkey-soak.log"
echo "monkey.sh: $seconds s on the $preset build from seed $seed (output in $log)"
set +e
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}" \
  "build/$preset/tools/monkey" --seconds "$seconds" --seed "$seed" --actions 400 \
  --trail "build/$preset/monkey-soak-trail.scn" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" != 0 ]; then
  echo "monkey.sh: FAILED (status $status); the episode that failed is replayed by" \
    "build/$preset/monkey-soak-trail.scn, see $log"
  exit 1
fi
echo "monkey.sh: no crash, no sanitizer report"
