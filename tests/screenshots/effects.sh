#!/usr/bin/env bash
# Particles are drawn: the same view before any particle is born and after a second and a
# half of play differ where the fire and smoke rise (the right part of the picture, clear of
# the excavator), and nowhere near the excavator, which stands still.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
before="$out/effects_before.png"
after="$out/effects.png"
rm -f "$before" "$after"
"$bin" --scene render_effects --size 1280x720 --frames 0 --screenshot "$before" --data-dir "$data"
"$bin" --scene render_effects --size 1280x720 --frames 90 --screenshot "$after" --data-dir "$data"
check size "$after" 1280 720
check varied "$after" 400
check changed "$after" "$before" 700 0 580 720 ">=" 8000
check changed "$after" "$before" 220 220 260 200 "<=" 300
