#!/usr/bin/env bash
# Hidden objects and disabled renderers are not drawn; the shown box in the same scene is
# (so the check would see a drawn box), and a see-through marker shows its colour.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
png="$out/hidden_objects.png"
rm -f "$png"
"$bin" --scene render_hidden --size 640x360 --frames 2 --screenshot "$png" --data-dir "$data"
check size "$png" 640 360
check count "$png" blue ">=" 3000     # the shown box
check count "$png" red "<=" 0         # the box on a hidden object
check count "$png" red 0 0 640 360 "<=" 0
check count "$png" green "<=" 0       # the box whose renderer is disabled, and the hidden child
