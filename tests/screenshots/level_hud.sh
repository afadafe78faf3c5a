#!/usr/bin/env bash
# The top of a level in play, with the smart banner up in the middle of the first row: the
# coin counter and the clock stay in sight beside it. At 16:9 the coins stand in the first
# row, left of the pause button; at 16:10 and 4:3 there is no room beside the banner, and they
# step down under the pause button. A coin box left under the banner shows no coin (its yellow
# pixels are hidden); the banner's off-white reaches neither box.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
# size, then in pixels: the coin (x y w h), the clock's box and the coin box (x y w h each).
while read -r size coin clock box; do
    name="level_hud_${size}"
    cat >"$out/$name.scn" <<'SCN'
frame-time 0.02
load level0
click MainCamera/Canvas/MissionStatement/Panel/PlayButton
run 1.0
SCN
    picture "$name" "$size" 300
    png="$out/$name.png"
    check count "$png" paper 0 0 "${size%x*}" 100 ">=" 2000  # the banner is up
    check count "$png" yellow ${coin//,/ } ">=" 900
    check count "$png" paper ${clock//,/ } "<=" 0
    check count "$png" paper ${box//,/ } "<=" 0
done <<'TABLE'
1280x720 941,29,46,44 19,13,256,76 924,13,232,76
1280x800 1034,125,48,46 20,14,270,80 1016,108,244,81
1024x768 808,110,42,40 17,11,238,72 792,94,215,72
TABLE
