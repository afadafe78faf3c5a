#!/usr/bin/env bash
# The quarry fight in the window, at 800x480: aiming (the crosshair on the north bunker, the
# turret turned to it), a shell's explosion on that bunker as it is destroyed, and the armour
# bar low after the bunkers have worn the tank down.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
win="$here/../scenarios/combat/win_enemies1.scn"
shoot() { picture "$1" 800x480 300; }
# Aiming: the first drag and the turret's turn, before the first shot.
awk '/^hold CombatHud\/Fire/ {exit} !/^expect/ {print}' "$win" >"$out/combat_aim.scn"
shoot combat_aim
# The explosion: the second shot lands on the bunker (1.2 s into FIRE) and it blows up.
awk '/^hold CombatHud\/Fire/ {print "press CombatHud/Fire"; print "run 1.62"; exit} !/^expect/ {print}' "$win" \
    >"$out/combat_blast.scn"
shoot combat_blast
# Low armour: the tank left in the open for 55 s, about a fifth of its armour left.
cat >"$out/combat_low.scn" <<'SCN'
store set enemy1 1
load Enemies1
step 2
click MainCamera/Canvas/MissionStatement/Panel/PlayButton
step 2
run 55
SCN
shoot combat_low
# The crosshair's red dot in the middle; a fireball over the bunker; the bar's green short.
check count "$out/combat_aim.png" red 392 232 16 16 ">=" 8
check count "$out/combat_blast.png" yellow 300 120 200 200 ">=" 150
check count "$out/combat_aim.png" green 94 77 140 12 ">=" 1200
check count "$out/combat_low.png" green 94 77 140 12 "<=" 500
