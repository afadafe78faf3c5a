#!/usr/bin/env bash
# Checks the monkey player itself: for a seed it plays the same lines every time, its trail
# replays in the game, and a crash or a script fault is reported with the seed, the command that
# replays it and the last lines played.
#
#   monkey_test.sh MONKEY DIGSITE SOURCE_DIR WORK_DIR
set -uo pipefail
monkey=$1 digsite=$2 src=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
fail() {
  echo "FAIL monkey_test: $*"
  failed=1
}
has() { grep -qF -- "$2" "$1" || fail "$3: no \"$2\" in the output"; }

# The first scene of the build list, read now: the list changes as scenes are added.
first=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["scenes"][0])' \
  "$src/content/scenes/build.json") || exit 1

# The same seed plays the same lines.
"$monkey" --scene "$first" --seed 2 --actions 80 --trail "$work/a.scn" >"$work/a.out" 2>&1 ||
  fail "seed 2 on $first: $(tail -n 5 "$work/a.out")"
"$monkey" --scene "$first" --seed 2 --actions 80 --trail "$work/b.scn" >/dev/null 2>&1
cmp -s "$work/a.scn" "$work/b.scn" || fail "seed 2 on $first played two different trails"
[ "$(grep -cvE '^(#|$)' "$work/a.scn")" -gt 80 ] || fail "the trail of seed 2 is too short"

# The trail is a scenario that replays the episode and ends in the scene the monkey ended in.
"$digsite" --headless --scenario "$work/a.scn" >"$work/replay.out" 2>&1 ||
  fail "the trail did not replay: $(tail -n 3 "$work/replay.out")"
has "$work/replay.out" "1 passed, 0 failed" "replay"

# A crash names the episode and how to replay it, and shows the lines that led to it.
if "$monkey" --scene "$first" --seed 4 --actions 30 --fault-at 12 >"$work/crash.out" 2>&1; then
  fail "a segmentation fault at action 12 ended with status 0"
fi
grep -qE "crash: segmentation fault|the sanitizer reported a fault" "$work/crash.out" ||
  fail "the crash was not reported: $(tail -n 5 "$work/crash.out")"
has "$work/crash.out" "scene $first, seed 4, action 12" "crash"
has "$work/crash.out" "replay: monkey --scene $first --seed 4 --actions 12" "crash"
[ "$(sed -n '/the last lines played:/,$p' "$work/crash.out" | grep -c '^  ')" -ge 5 ] ||
  fail "the crash report shows fewer than 5 of the last lines"

# A button whose action cannot run is a fault of the game (a scene of its own build list).
if DIGSITE_CONTENT="$src/tests/fixtures/monkey" "$monkey" --seed 1 --actions 40 \
  >"$work/dead.out" 2>&1; then
  fail "a button whose action cannot run went unnoticed"
fi
has "$work/dead.out" "failure: the game logged a fault: Canvas/Dead: click binding" "dead button"
has "$work/dead.out" "replay: monkey --scene dead_button --seed 1" "dead button"

[ "$failed" = 0 ] && echo "monkey_test: all checks passed"
exit "$failed"
