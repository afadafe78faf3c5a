#!/usr/bin/env bash
# Mission 4's first level in the window, from its recorded win: the truck stands on the mark
# and, 2.5 s after LOAD, the excavator's arm is raised and swung round over the truck's bed
# with the rock in its bucket; the picture before LOAD has the arm down at the roadside.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/missions/play_truck_level16.scn"
shoot() { picture "$1" 800x480 300; }  # shoot NAME: the last frame of $out/NAME.scn
awk '/^click LoadCanvas\/Load/ {exit} !/^expect/ {print}' "$play" >"$out/load_before_16.scn"
shoot load_before_16
awk '/^click LoadCanvas\/Load/ {print; print "run 2.5"; exit} !/^expect/ {print}' "$play" \
    >"$out/load_swing_16.scn"
shoot load_swing_16
# The swing moves the yellow arm across the upper half of the picture.
check changed "$out/load_before_16.png" "$out/load_swing_16.png" 150 40 500 220 ">=" 3000
