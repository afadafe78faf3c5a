#!/usr/bin/env bash
# A truck level in the window: level 7 while the truck drives up the road (the truck from
# behind on the road, the pedals and steering on screen) and, played on from its recorded win,
# the truck parked on the pad with its bed tipped up after DUMP.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/missions/play_truck_level7.scn"
shoot() { picture "$1" 800x480 300; }  # shoot NAME: the last frame of $out/NAME.scn
# Driving: the play up to the first let-go of the up arrow, 2.8 s in.
awk '/^key up Up/ {exit} !/^expect/ {print}' "$play" >"$out/truck_drive_7.scn"
shoot truck_drive_7
# Tipping: the whole play up to 2.5 s after DUMP (the bed at its highest).
awk '/^click Player\/DumpUI\/DumperButton/ {print; print "run 2.6"; exit} !/^expect/ {print}' "$play" \
    >"$out/truck_tip_7.scn"
shoot truck_tip_7
# The truck's yellow cab and bed fill the middle of both pictures; the tipped bed rises into
# the sky above where the bed lay in the driving picture.
check count "$out/truck_drive_7.png" yellow 250 150 300 250 ">=" 3000
check count "$out/truck_tip_7.png" yellow 200 60 400 330 ">=" 3000
check changed "$out/truck_drive_7.png" "$out/truck_tip_7.png" 250 60 300 200 ">=" 5000
