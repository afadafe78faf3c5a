#!/usr/bin/env bash
# A button's label is drawn inside the rectangle its layout gives. The canvas here works in
# screen pixels: PlayButton spans x 100..400 and y 100..200 from the bottom-left, which is
# rows 520..620 of the picture. A button without a label stays plain, a hidden label is not
# drawn, and a button that cannot be pressed is drawn dimmed.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
png="$out/button_label.png"
rm -f "$png"
"$bin" --scene render_ui --size 1280x720 --frames 2 --screenshot "$png" --data-dir "$data"
check size "$png" 1280 720
# PlayButton: its colour (26, 77, 204) fills most of it, and its label marks the middle.
check count "$png" blue 100 520 300 100 ">=" 20000
check differs "$png" 130 530 240 80 26 77 204 ">=" 400
# The label stays inside its button: the grey around it is untouched.
check differs "$png" 60 480 380 30 128 128 128 "<=" 0
check differs "$png" 60 630 380 30 128 128 128 "<=" 0
# EmptyButton (x 600..900): plain button colour throughout.
check differs "$png" 600 520 300 100 26 77 204 "<=" 40
# LockedButton (y 400..500 from the bottom, rows 220..320): drawn, but not in the full colour.
check count "$png" blue 100 220 300 100 "<=" 0
check differs "$png" 100 220 300 100 128 128 128 ">=" 25000
# HiddenLabel (rows 220..320, x 600..900): nothing drawn.
check differs "$png" 600 220 300 100 128 128 128 "<=" 0
