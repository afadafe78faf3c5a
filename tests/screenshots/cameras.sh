#!/usr/bin/env bash
# level0 while the excavator turns on its way to the first stone: the mini-map with its frame
# and radar under the clock at 16:9 and at 4:3 (the pointer over the engine house is in the
# pictures to look at; scenarios/cameras/pointer_follows_the_marker.scn checks its aim).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
cat >"$out/cameras_level0.scn" <<'SCN'
frame-time 0.02
store set LevelOpen 6
load level0
click MainCamera/Canvas/MissionStatement/Panel/PlayButton
run 0.5
click SkipCanvas/Skip
run 0.5
key down Left
run 1.2
SCN
cp "$out/cameras_level0.scn" "$out/cameras_level0_43.scn"
picture cameras_level0 1280x720 300
picture cameras_level0_43 1024x768 300
# The map's dark frame: its top edge under the clock (90 design pixels at (12, 116), scaled by
# the width for the size and by the height for the offset).
check count "$out/cameras_level0.png" smoke 26 175 130 4 ">=" 300
check count "$out/cameras_level0_43.png" smoke 20 187 104 4 ">=" 250
# Inside the frame the ground seen from above, not the sky.
check differs "$out/cameras_level0.png" 40 195 100 100 140 184 230 ">=" 8000
