#!/usr/bin/env bash
# Mission 4's first level in the window, from its recorded win: the truck stands on the mark
# and, 2.5 s after LOAD, the excavator's arm is raised and swung round over the truck's bed
# with the rock in its bucket; the picture before LOAD has the arm down at the roadside.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/missions/play_truck_level16.scn"
shoot() {  # shoot NAME: the scenario in $out/NAME.scn, its last frame in $out/NAME.png
    rm -f "$out/$1.png"
    "$bin" --size 800x480 --autoplay "$out/$1.scn" --screenshot "$out/$1.png" \
        --data-dir "$out/data_$1" >/dev/null
    check size "$out/$1.png" 800 480
    check varied "$out/$1.png" 300
}
awk '/^click LoadCanvas\/Load/ {exit} !/^expect/ {print}' "$play" >"$out/load_before_16.scn"
shoot load_before_16
awk '/^click LoadCanvas\/Load/ {print; print "run 2.5"; exit} !/^expect/ {print}' "$play" \
    >"$out/load_swing_16.scn"
shoot load_swing_16
# The swing moves the yellow arm across the upper half of the picture.
check changed "$out/load_before_16.png" "$out/load_swing_16.png" 150 40 500 220 ">=" 3000
