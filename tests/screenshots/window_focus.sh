#!/usr/bin/env bash
# A played scenario owns the game's input: another window opening on the same display (and
# taking the focus, which follows the pointer when no window manager runs) must not let go of
# the keys the play holds. The crane's drive up the road holds Up for two seconds; a menu window
# opens over it half a second in. Had the keys been let go, the crane would stop short of the
# yard and the picture would lack the parked controls (the TURN slider's yellow fill).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/missions/play_crane_level11.scn"
awk '/^pointer .* down/ {print "run 0.2"; exit} !/^expect/ {print}' "$play" >"$out/focus_play.scn"
rm -f "$out/focus_play.png"
"$bin" --size 1280x720 --autoplay "$out/focus_play.scn" --screenshot "$out/focus_play.png" \
    --data-dir "${data}_play" >/dev/null &
played=$!
sleep 0.5
"$bin" --size 1280x720 --scene MainMenu --frames 300 --data-dir "${data}_menu" >/dev/null
wait "$played"
check count "$out/focus_play.png" yellow 50 640 150 30 ">=" 1500
