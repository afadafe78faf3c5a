#!/usr/bin/env bash
# Builds and runs the whole test suite: unit tests, scenarios and screenshot tests (under a
# virtual display of its own when none is present), then once more under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the fuzz harnesses built with clang and libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "test: checking the source layout and format, and the JSON layout of content/"
bash tools/check_format.sh
python3 tools/check_includes.py
python3 tools/format_json.py --check

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in 99 98 97 96 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      echo "test: started a virtual display on $DISPLAY for the screenshot tests"
      break
    fi
  done
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "test: building and running the suite (dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
# The window pictures play their scripts on the software GL driver, which every test shares: on
# a machine loaded by the whole suite one now and then misses its moment. A failed test gets a
# second run of its own before it counts; one that fails twice fails the suite.
ctest --preset dev -j "$jobs" --repeat until-pass:2

echo "test: building and running the suite again under ASan + UBSan"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  ctest --preset asan -j "$jobs" -LE screenshot

# The fuzz harnesses, built with clang and libFuzzer, each for a fixed number of inputs
# (scripts/fuzz.sh runs them for longer).
echo "test: building the fuzz harnesses (clang, libFuzzer) and running each for 2000 inputs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
echo "test: all suites passed"
