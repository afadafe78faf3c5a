#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang and libFuzzer (build/fuzz, ASan + UBSan)
# and runs every harness for SECONDS (default 60), all at once, one process each. New inputs
# are kept in build/fuzz/corpus/NAME for the next run; a crash leaves its input in
# build/fuzz/crashes/ and fails the script. Prints each harness's executions.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null 2>&1; then bash scripts/setup.sh; fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
bin="$build/tests/fuzz"
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"
names=()
pids=()
while read -r name max_len; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  names+=("$name")
  mkdir -p "$build/corpus/$name"
  seeds=("tests/fuzz/corpus/$name")
  [ -d "$bin/generated/$name" ] && seeds+=("$bin/generated/$name")
  "$bin/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -dict="tests/fuzz/dict/$name.dict" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "${seeds[@]}" \
    >"$build/logs/$name.log" 2>&1 &
  pids+=("$!")
done <tests/fuzz/harnesses.txt

echo "fuzz: ${#names[@]} harnesses, $seconds s each, at once"
failed=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then status="no crash"; else status="FAILED (see $build/logs/$name.log)"; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/logs/$name.log" | tail -1)
  printf 'fuzz: %-13s %12s executions, %7s per second, %s\n' "$name" "${runs:-?}" "${rate:-?}" "$status"
done
exit "$failed"
