#!/usr/bin/env bash
# A crane level in the window at 1280x720 (the screen its recorded play taps on): level 11
# while the crane drives up the road, parked in the yard with its controls (TURN, BOOM, the hint)
# and the yellow arrow over the panel, mid-lift, the boom lowered and the panel on the hook, and
# parked with the work view VIEW switches to: from beside the crane, the hook and the panel.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/missions/play_crane_level11.scn"
shoot() { picture "$1" 1280x720 300; }  # shoot NAME: the last frame of $out/NAME.scn
# Driving: the play up to its first let-go of the up arrow.
awk '/^key up Up/ {exit} !/^expect/ {print}' "$play" >"$out/crane_drive_11.scn"
shoot crane_drive_11
# Parked in the yard: the play up to the tap on the panel, and a moment more.
awk '/^pointer .* down/ {print "run 0.2"; exit} !/^expect/ {print}' "$play" >"$out/crane_parked_11.scn"
shoot crane_parked_11
# Mid-lift: 4.8 s after the tap the boom is up and the panel hangs on its hook over the ground.
awk '/^pointer .* up/ {print; print "run 4.8"; exit} !/^expect/ {print}' "$play" \
    >"$out/crane_lift_11.scn"
shoot crane_lift_11
# The work view: the parked play and a click on VIEW.
awk '/^pointer .* down/ {print "click Player/CraneUI/View"; print "run 0.5"; exit} !/^expect/ {print}' \
    "$play" >"$out/crane_view_11.scn"
shoot crane_view_11
# The yellow crane fills the middle of the driving picture; parked, the TURN slider's yellow
# fill sits bottom left and the BOOM slider's on the right; the lift changes the picture
# where the boom and the panel are.
check count "$out/crane_drive_11.png" yellow 540 250 200 300 ">=" 6000
check count "$out/crane_parked_11.png" yellow 50 640 150 30 ">=" 1500
check count "$out/crane_parked_11.png" yellow 1180 180 30 200 ">=" 3000
check changed "$out/crane_parked_11.png" "$out/crane_lift_11.png" 560 100 260 300 ">=" 4000
# VIEW's label at the left above TURN, in both parked pictures; the work view is another
# picture: the crane at the lower left, the arrow over the panel in the middle.
check count "$out/crane_parked_11.png" white 24 487 144 63 ">=" 150
check count "$out/crane_view_11.png" white 24 487 144 63 ">=" 150
check changed "$out/crane_parked_11.png" "$out/crane_view_11.png" 300 180 700 400 ">=" 60000
check count "$out/crane_view_11.png" yellow 0 280 450 260 ">=" 8000
check count "$out/crane_parked_11.png" yellow 0 280 450 260 "<" 2000
check count "$out/crane_view_11.png" yellow 600 170 120 120 ">=" 1500
