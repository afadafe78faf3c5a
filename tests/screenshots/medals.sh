#!/usr/bin/env bash
# Medals and best times: mission 1's level selection with gold on level 1, silver on level 2,
# bronze on level 3 and a finished level 4 without a medal (its time only), each medal at the
# button's top left and its best time under the number; then the success dialog of a won level
# with a new best and its medal.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME SIZE LINES...
    local name="$1" size="$2"
    shift 2
    printf '%s\n' "$@" "step 3" >"$out/$name.scn"
    picture "$name" "$size" 300
}
progress=("store set locks 5"
    "store set BestTime.level0_0 41230" "store set Medal.level0_0 3"
    "store set BestTime.level0_1 88050" "store set Medal.level0_1 2"
    "store set BestTime.level0_2 131900" "store set Medal.level0_2 1"
    "store set BestTime.level0_3 170000")
shoot medals 1280x720 "${progress[@]}" "load LevelSelection"
png="$out/medals.png"
# The level buttons of 1280x720 are 166 x 153 with level 1 at (100, 240) from the top left;
# its medal sits in its top-left corner, the time along its bottom.
shoot medals_small 800x480 "${progress[@]}" "load LevelSelection"
# The success dialog of truck level 6 finished in 12 s against a best of 19 s: the new best,
# the old one, and the gold medal (the win is set directly: this is a picture, not a play).
shoot medal_dialog 800x480 "store set BestTime.level6 19000" "store set Medal.level6 2" "load level6" \
    "click MainCamera/Canvas/MissionStatement/Panel/PlayButton" "run 12" \
    "set static GameSetup.isLevelFinish true" "run 3.2"
png="$out/medals.png"
# At 1280x720 the level buttons are 158 x 146, level 1's top-left corner at (96, 238) and the
# next one 186 px to the right; the medal stands in that corner and the time along the bottom.
# Each disc in its own colour (a patch on its left, clear of the letter and the rim):
check differs "$png" 112 266 4 5 255 199 41 "<=" 2    # level 1: gold
check differs "$png" 298 266 4 5 199 204 219 "<=" 2   # level 2: silver
check differs "$png" 484 266 4 5 204 128 61 "<=" 2    # level 3: bronze
for x in 104 290 476 662; do                           # a medal on levels 1 to 3, none on 4
    want=">="; n=400
    [ "$x" = 662 ] && { want="<="; n=0; }
    check differs "$png" "$x" 242 40 44 250 185 31 "$want" "$n"
done
for x in 120 306 492 678; do                           # the best times of levels 1 to 4
    check differs "$png" "$x" 350 120 26 250 185 31 ">=" 300
done
check differs "$png" 864 350 120 26 250 185 31 "<=" 0  # level 5: open, never finished
check differs "$out/medals_small.png" 64 152 25 28 250 185 31 ">=" 150  # level 1's medal at 800x480
check differs "$out/medal_dialog.png" 150 222 40 46 33 36 44 ">=" 400   # the dialog's medal
check differs "$out/medal_dialog.png" 250 220 350 24 33 36 44 ">=" 600  # its record line
