#!/usr/bin/env bash
# The title screen shows the game's machines under its name: the yellow excavator, dump truck
# and crane fill a good part of the band between the subtitle and the PLAY button, the name
# is drawn in yellow at the top, and the green PLAY button stands at the bottom.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
png="$out/title.png"
rm -f "$png"
"$bin" --scene title --size 1280x720 --frames 30 --screenshot "$png" --data-dir "$data"
check size "$png" 1280 720
check count "$png" yellow 0 290 1280 200 ">=" 6000
check count "$png" yellow 440 95 400 80 ">=" 4000
check count "$png" green 460 495 360 110 ">=" 20000
check varied "$png" 400
