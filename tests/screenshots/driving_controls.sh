#!/usr/bin/env bash
# Three level areas with the on-screen driving controls (touch mode, 1280x720): the pedals
# bottom-right, the steering bottom-left with its wheel picture, drill and reset above the
# pedals, each in its own colour where the layout puts it. Then one at 4:3, where the two
# clusters are made smaller to stay apart.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
for level in 0 6 11; do
    data="$out/data_driving_$level"
    rm -rf "$data"
    mkdir -p "$data"
    python3 - "$data/settings.sqlite" "$level" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)")
db.execute("INSERT OR REPLACE INTO settings(key, int_value) VALUES('LevelOpen', ?)", (int(sys.argv[2]),))
db.commit()
PY
    png="$out/driving_area_$level.png"
    rm -f "$png"
    "$bin" --scene drive_areas --size 1280x720 --frames 40 --touch --screenshot "$png" --data-dir "$data" >/dev/null
    check size "$png" 1280 720
    check varied "$png" 400
    # DRIVE pedal (green, x 1080..1250, rows 420..690): its colour fills it but for the arrow
    # and the label.
    check differs "$png" 1080 420 170 270 58 137 59 "<=" 14000
    # BRAKE pedal (dark red, x 675..825, rows 535..690).
    check differs "$png" 675 535 150 155 123 34 35 "<=" 9000
    # RESET (blue circle) and DRILL (orange circle) above the pedals.
    check count "$png" blue 1135 255 115 115 ">=" 5000
    check count "$png" yellow 965 245 135 135 ">=" 7000
    # The steering wheel's orange hub between LEFT and RIGHT.
    check count "$png" yellow 250 550 90 80 ">=" 500
done
# At 4:3 (1024x768) the steering and the pedals would run into each other (BRAKE over RIGHT):
# they are scaled down to fit, so the RIGHT button (x 322..470, rows 585..731) shows nothing of
# the brake's dark red, and the whole DRIVE pedal is on the screen.
png="$out/driving_area_6_43.png"
rm -f "$png"
"$bin" --scene drive_areas --size 1024x768 --frames 40 --touch --screenshot "$png" \
    --data-dir "$out/data_driving_6" >/dev/null
check size "$png" 1024 768
check differs "$png" 322 585 148 146 123 34 35 ">=" 21500
check differs "$png" 860 510 130 225 58 137 59 "<=" 13000
