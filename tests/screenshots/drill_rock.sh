#!/usr/bin/env bash
# The drill and rock levels at the moment the tool works: the level-0 and level-1 plays of
# test_missions_drill draw the cut, the hammering and the burst in a window. The pictures
# differ between hammering and the burst where the rock is (the fragments fly).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
tests="$(cd "$(dirname "$bin")/../tests" && pwd)"
rm -f "$out"/drill_level_cutting.png "$out"/rock_level_hammering.png "$out"/rock_level_burst.png
DIGSITE_SHOTS="$out" "$tests/test_missions_drill" --gtest_filter='Level0Tools.*' >/dev/null
for f in drill_level_cutting rock_level_hammering rock_level_burst; do
    check size "$out/$f.png" 960 540
    check varied "$out/$f.png" 400
done
check changed "$out/rock_level_burst.png" "$out/rock_level_hammering.png" 300 100 400 200 ">=" 1500
