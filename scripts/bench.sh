#!/usr/bin/env bash
# Builds the benchmarks of the dev preset, runs them pinned to one core (the window bench on
# all of them) and prints one table:
# every figure beside its peer measured in the same run, and the goal.
#
# A benchmark puts its figures in the table by printing lines
#   ROW|figure|project|peer|goal
# on its standard output; everything else it prints goes to build/dev/bench/NAME.log. To add
# figures, add the benchmark (and its arguments) to `benches` below.
#   scripts/bench.sh [BENCH...]      (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev

benches=(
  "physics_bench"
  "level_start_bench"
  "level_plays_bench --rounds 3"
  "store_bench"
  "combat_bench"
  "window_bench 600"
)
# The software GL driver draws on every core: these run unpinned, in a window on $DISPLAY (a
# virtual display of their own when there is none).
all_cores=(window_bench)

if (($#)); then
  picked=()
  for entry in "${benches[@]}"; do
    for want in "$@"; do [[ "${entry%% *}" == "$want" ]] && picked+=("$entry"); done
  done
  benches=("${picked[@]}")
fi
targets=()
for entry in "${benches[@]}"; do targets+=("${entry%% *}"); done

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target "${targets[@]}" >/dev/null

# One core for the whole run (the last one, away from where the system tends to work), so
# that a figure and its peer see the same machine.
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c "${BENCH_CORE:-$(($(nproc) - 1))}")
fi

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
needs_display() {
  for n in "${all_cores[@]}"; do [[ "$n" == "$1" ]] && return 0; done
  return 1
}
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  command -v Xvfb >/dev/null 2>&1 || return 0
  for n in 99 98 97 96 95; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      echo "bench: started a virtual display on $DISPLAY" >&2
      return 0
    fi
  done
}

rows=()
status=0
for entry in "${benches[@]}"; do
  read -r name args <<<"$entry"
  log="$build/bench/$name.log"
  echo "bench: $name" >&2
  run=("${pin[@]}")
  if needs_display "$name"; then
    start_display
    run=()
  fi
  # shellcheck disable=SC2086
  if ! "${run[@]}" "$build/bench/$name" $args >"$log" 2>&1; then
    echo "bench: $name failed (see $log):" >&2
    tail -n 5 "$log" >&2
    status=1
  fi
  while IFS= read -r line; do rows+=("${line#ROW|}"); done < <(grep '^ROW|' "$log" || true)
done

echo
echo "Measured on $(nproc) cores, pinned to ${pin[*]:-no core} (${all_cores[*]} on all cores);" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%Y-%m-%d)."
echo
echo "| Figure | Project | Peer | Goal |"
echo "|---|---|---|---|"
for row in "${rows[@]}"; do
  IFS='|' read -r figure project peer goal <<<"$row"
  echo "| $figure | $project | $peer | $goal |"
done
exit "$status"
