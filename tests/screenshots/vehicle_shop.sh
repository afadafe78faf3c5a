#!/usr/bin/env bash
# The vehicle shop: the excavator on the turntable under the shop's lamps, the arrows, the
# name and the offer in the panel at the bottom. Three pictures at 1280x720: the free first
# machine ("Free", SELECT), the second out of reach ("1000" and the coins still needed), and
# the third bought ("Bought").
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME SIZE LINES...
    local name="$1" size="$2"
    shift 2
    printf '%s\n' "$@" "step 3" >"$out/$name.scn"
    picture "$name" "$size" 300
}
shoot shop_free 1280x720 "store set CashPref 200" "load VehicleSelection" "step 2"
shoot shop_price 1280x720 "store set CashPref 200" "load VehicleSelection" "step 2" \
    "click Canvas/RightButton" "step 2"
shoot shop_bought 1280x720 "store set CashPref 200" "store set Tank3Buy 1" \
    "load VehicleSelection" "step 2" "click Canvas/RightButton" "step 2" \
    "click Canvas/RightButton" "step 2"
free="$out/shop_free.png"
check count "$free" yellow 550 225 80 90 ">=" 3000           # the yellow cab of the first machine
# The shop's floor is two triangles that reach far into the fog: near the front it is its own
# dark grey, not the fog's colour (the fog goes by each pixel's distance, not its corners').
check differs "$free" 20 420 160 280 204 214 224 ">=" 40000
check count "$free" yellow 860 541 180 64 ">=" 8000          # SELECT reacts
check count "$out/shop_price.png" yellow 550 225 80 90 "<=" 300   # the orange SPRINTER
check count "$out/shop_price.png" yellow 860 541 180 64 "<=" 500  # SELECT dimmed, not owned
check changed "$free" "$out/shop_bought.png" 550 225 80 90 ">=" 3000  # the green LONG REACH
check count "$out/shop_bought.png" yellow 860 541 180 64 ">=" 8000  # bought: SELECT reacts
