#!/usr/bin/env bash
# A picture of each vehicle on the quarry floor: the right size, not blank, and the vehicle's
# own paint fills a good part of the middle of the picture (so a vehicle that is not drawn,
# or drawn black, fails).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
for v in excavator:yellow:20000 truck:yellow:20000 crane:yellow:12000 tank:olive:20000; do
    name="${v%%:*}"
    rest="${v#*:}"
    paint="${rest%%:*}"
    least="${rest##*:}"
    png="$out/vehicle_$name.png"
    rm -f "$png"
    "$bin" --scene "showroom_$name" --size 1280x720 --frames 3 --screenshot "$png" --data-dir "$data"
    check size "$png" 1280 720
    check varied "$png" 200
    check count "$png" "$paint" 320 120 640 480 ">=" "$least"
done
png="$out/showroom.png"
"$bin" --scene showroom --size 1280x720 --frames 3 --screenshot "$png" --data-dir "$data"
check size "$png" 1280 720
check varied "$png" 400
check count "$png" yellow ">=" 15000
check count "$png" olive ">=" 3000
