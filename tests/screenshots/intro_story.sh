#!/usr/bin/env bash
# The road into a level, in the window: mission 1's intro (the excavator on the quarry road
# under the black bars, the title, SKIP), mission 2's story (its first picture with the
# subtitle of the clip being spoken), and the site workers of level6 walking their loop (two
# pictures two seconds apart differ where they walk).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"

cat >"$out/intro_m1.scn" <<'SCN'
frame-time 0.02
set static MissionSelection.MissionSelect 1
set static LevelSelection.LevelSelect 0
load Intro
run 5
SCN
picture intro_m1 1280x720 300
check count "$out/intro_m1.png" yellow 400 150 500 400 ">=" 3000     # the excavator
check differs "$out/intro_m1.png" 0 0 1280 50 0 0 0 "<=" 10          # the black bar on top
check differs "$out/intro_m1.png" 1040 650 200 50 0 0 0 ">=" 1500    # SKIP on the bottom bar

cat >"$out/story_m2.scn" <<'SCN'
frame-time 0.02
set static MissionSelection.MissionSelect 2
set static LevelSelection.LevelSelect 6
load Intro
click UICamera/Canvas/SkipButton
step 2
run 1
SCN
picture story_m2 1280x720 300
check count "$out/story_m2.png" yellow 450 230 350 200 ">=" 5000     # the truck in the picture
check differs "$out/story_m2.png" 120 590 1040 10 82 68 50 "<=" 3000  # the subtitle's band
check differs "$out/story_m2.png" 230 605 820 50 82 68 50 ">=" 2500  # and its words

walkers() {  # walkers NAME SECONDS: level6 after PLAY, seen from the side yard
    cat >"$out/$1.scn" <<SCN
frame-time 0.02
load level6
click MainCamera/Canvas/MissionStatement/Panel/PlayButton
step
set PlayCamera Camera.depth -5
move MainCamera -6 2.5 36
set MainCamera Transform.localEulerAngles 8 -35 0
run $2
SCN
    picture "$1" 1280x720 300
}
walkers workers_a 3
walkers workers_b 5
check changed "$out/workers_a.png" "$out/workers_b.png" 450 290 500 130 ">=" 1500
