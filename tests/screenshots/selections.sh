#!/usr/bin/env bash
# The mission selection: five cards in front of their machines, the open ones clear, the
# locked ones darkened with a padlock. The level selection: the open levels as yellow buttons
# with their numbers, the locked ones grey with a padlock. Both at the phone's 800x480 and at
# 1280x720, where the cards still stand in front of their machines; the missions also at 4:3.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME SIZE LINES...
    local name="$1" size="$2"
    shift 2
    printf '%s\n' "$@" "step 3" >"$out/$name.scn"
    picture "$name" "$size" 300
}
shoot missions 1280x720 "store set MissionOpen 2" "load MissionSelection"
png="$out/missions.png"
check count "$png" yellow 175 240 160 200 ">=" 3000      # the excavator behind card 1
check count "$png" yellow 365 240 160 200 ">=" 3000      # the dump truck behind card 2
check count "$png" yellow 600 320 80 80 ">=" 1500        # the padlock on card 3
check count "$png" green 670 552 330 70 ">=" 10000       # CONTINUE, above the banner's strip
shoot missions_small 800x480 "store set MissionOpen 2" "load MissionSelection"
png="$out/missions_small.png"
check count "$png" yellow 90 150 110 130 ">=" 1200       # the excavator behind card 1, at 800x480
# At 4:3 the yellow title ends clear of the coin box at the right (the strip between them).
shoot missions_43 1024x768 "store set MissionOpen 2" "load MissionSelection"
check count "$out/missions_43.png" yellow 732 20 34 90 "<=" 0

shoot levels 1280x720 "store set locks 2" "load LevelSelection"
png="$out/levels.png"
check count "$png" yellow 100 240 150 140 ">=" 14000     # level 1, open
check count "$png" yellow 472 240 150 140 ">=" 14000     # level 3, open
check count "$png" yellow 658 240 150 140 "<=" 1500      # level 4, locked: grey, only its padlock
check count "$png" yellow 760 245 45 45 ">=" 300         # ... the padlock
check count "$png" yellow 1030 415 150 140 "<=" 1500     # level 12, locked
shoot levels_small 800x480 "store set locks 2" "load LevelSelection"
check count "$out/levels_small.png" yellow 60 150 80 80 ">=" 4000
