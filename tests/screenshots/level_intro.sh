#!/usr/bin/env bash
# How levels open, in the window: level 3 shows the demo camera's flight over the quarry with
# no driving controls (the DRIVE pedal's place shows the scene), the skip button brings the
# controls at once, and level 10 opens in the play view with its pedals free (nothing of the
# instruction panel over BRAKE, where it used to sit).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play() {  # play NAME LEVEL LINES...: the level after PLAY and the given lines
    local name="$1" level="$2"
    shift 2
    {
        echo "frame-time 0.02"
        echo "store set LevelOpen $level"
        echo "load level0"
        echo "click MainCamera/Canvas/MissionStatement/Panel/PlayButton"
        printf '%s\n' "$@"
    } >"$out/$name.scn"
    picture "$name" 800x480 300
}
pedal() { check differs "$1" 672 290 16 150 52 130 55 "$2" "$3"; }     # the DRIVE pedal's edge
brake() { check differs "$1" 408 405 18 45 122 33 35 "$2" "$3"; }  # BRAKE (see-through: ~810 under a panel)

play intro_demo_3 3 "run 5"
pedal "$out/intro_demo_3.png" ">=" 2000
play intro_skip_3 3 "run 0.5" "click SkipCanvas/Skip" "run 0.5"
pedal "$out/intro_skip_3.png" "<=" 40
brake "$out/intro_skip_3.png" "<=" 400
check changed "$out/intro_demo_3.png" "$out/intro_skip_3.png" 200 150 400 200 ">=" 20000
play intro_play_10 10 "run 1"
pedal "$out/intro_play_10.png" "<=" 40
brake "$out/intro_play_10.png" "<=" 400
