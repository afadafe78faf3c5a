#!/usr/bin/env bash
# Renders the pages of the mission stories from the game's own intro scene (its sites and
# machines, the canvases switched off) and packages them as content/pictures/story_mN_P.png.
# Each page is the intro of its mission at a moment of its drive, seen from its camera or
# from a camera placed for the page.
# Usage: bash tools/make_story_pictures.sh [path/to/digsite]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/dev/app/digsite}"
work="$(mktemp -d)"

source "$root/tests/screenshots/display.bash"
shoot() {  # shoot NAME MISSION SECONDS LINES...: the intro of MISSION after SECONDS
    local name="$1" mission="$2" seconds="$3"
    shift 3
    {
        echo "frame-time 0.02"
        echo "set static MissionSelection.MissionSelect $mission"
        echo "set static LevelSelection.LevelSelect 99"
        echo "load Intro"
        echo "set UICamera/Canvas Canvas.enabled false"
        echo "set Mission$mission/Title Canvas.enabled false"
        echo "run $seconds"
        printf '%s\n' "$@"
        echo "step 2"
    } >"$work/shot.scn"
    "$bin" --size 960x540 --autoplay "$work/shot.scn" --screenshot "$work/shot.png" \
        --data-dir "$work/data" >/dev/null
    cp "$work/shot.png" "$root/content/pictures/$name.png"
}
still() { echo "set Mission$1/Camera Animation.enabled false"; }
# Mission 1: the excavator at the quarry gate; then at the rock face with its marker.
shoot story_m1_1 1 2.5
shoot story_m1_2 1 12 "$(still 1)" "move Mission1/Camera 8 5 40" \
    "set Mission1/Camera Transform.localEulerAngles 12 -40 0"
# Mission 2: the loaded truck on the haul road; then the loading yard under the excavator.
shoot story_m2_1 2 4
shoot story_m2_2 4 0.2
# Mission 3: the crane on its way; then at the wall site, the pieces beside it.
shoot story_m3_1 3 3
shoot story_m3_2 3 11 "$(still 3)" "move Mission3/Camera -6 7 30" \
    "set Mission3/Camera Transform.localEulerAngles 16 40 0"
# Mission 4: truck and excavator together; then the truck hauling away on the road.
shoot story_m4_1 4 0.2 "move Mission4/Camera 14 4 14" \
    "set Mission4/Camera Transform.localEulerAngles 8 -50 0"
shoot story_m4_2 2 9 "$(still 2)" "move Mission2/Camera -12 4 30" \
    "set Mission2/Camera Transform.localEulerAngles 8 62 0"
rm -rf "$work"
