#!/usr/bin/env bash
# The first level before play: the mission statement stands in the middle of the phone-shaped
# screen with its yellow title and stripe and its big green PLAY button (a dialog that is not
# drawn, laid out off-centre or scaled wrong fails), at the design size and at twice it.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
for s in 1 2; do
    w=$((800 * s)); h=$((480 * s))
    png="$out/level_frame_$s.png"
    rm -f "$png"
    "$bin" --scene level0 --size "${w}x${h}" --frames 3 --screenshot "$png" --data-dir "$data"
    check size "$png" "$w" "$h"
    check varied "$png" 200
    # The PLAY button, the MISSION title and the stripe over the panel.
    check count "$png" green $((300 * s)) $((310 * s)) $((200 * s)) $((60 * s)) ">=" $((9000 * s * s))
    check count "$png" yellow $((310 * s)) $((105 * s)) $((180 * s)) $((45 * s)) ">=" $((1200 * s * s))
    check count "$png" yellow $((140 * s)) $((74 * s)) $((520 * s)) $((8 * s)) ">=" $((3000 * s * s))
    # Nothing green at the sides: the button is centred.
    check count "$png" green 0 $((310 * s)) $((130 * s)) $((60 * s)) "<=" $((200 * s * s))
done
