#!/usr/bin/env bash
# The quarry fight's radar under the armour bar, at 16:9 and at 4:3: three red blips for the
# three bunkers round the tank's arrow; after the north bunker is shot to pieces (the winning
# play's first target), two.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
win="$here/../scenarios/combat/win_enemies1.scn"
cat >"$out/combat_radar.scn" <<'SCN'
store set enemy1 1
load Enemies1
step 2
click MainCamera/Canvas/MissionStatement/Panel/PlayButton
step 2
run 0.5
SCN
cp "$out/combat_radar.scn" "$out/combat_radar_43.scn"
# The play up to the north bunker's end, and a moment for its blast to clear the map.
awk '/^# The west bunker/ {print "run 1"; exit} !/^expect/ {print}' "$win" >"$out/combat_radar_one_down.scn"
picture combat_radar 1280x720 300
picture combat_radar_43 1024x768 300
picture combat_radar_one_down 1280x720 300
# The radar's square: 96 design pixels across at (12, 116), scaled by the screen's width for
# the size and by its height for the offset: (19, 174) 154 px at 1280x720, (15, 186) 123 px at
# 1024x768. Each live bunker is a red dot in a dark rim, about 40 red pixels.
check count "$out/combat_radar.png" red 19 174 154 154 ">=" 110
check count "$out/combat_radar_43.png" red 15 186 123 123 ">=" 110
check count "$out/combat_radar_one_down.png" red 19 174 154 154 ">=" 60
check count "$out/combat_radar_one_down.png" red 19 174 154 154 "<=" 105
# The radar stays off the armour bar (its green fill whole) and the map shows the ground
# seen from above inside its frame, not the sky.
check count "$out/combat_radar.png" green 143 117 224 22 ">=" 4000
check differs "$out/combat_radar.png" 40 200 130 130 140 184 230 ">=" 12000
