#!/usr/bin/env bash
# level0's work view at 1280x720 on mission 1's level 2: at the marked point before and after
# VIEW (the drive of scenarios/level/work_camera.scn). VIEW's label stands over DRILL, left of
# TOOL, in both; the work view is another picture, from beside the arm, the hammer and the rock
# in it.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
play="$here/../scenarios/level/work_camera.scn"
awk '/WorkCamera.on false/ {exit} !/^expect/ {print}' "$play" >"$out/work_point_0.scn"
cp "$out/work_point_0.scn" "$out/work_view_0.scn"
printf 'click DrivingControls/View\nrun 1\n' >>"$out/work_view_0.scn"
picture work_point_0 1280x720 300
picture work_view_0 1280x720 300
check count "$out/work_point_0.png" white 975 185 100 35 ">=" 150
check count "$out/work_view_0.png" white 975 185 100 35 ">=" 150
check changed "$out/work_point_0.png" "$out/work_view_0.png" 380 100 560 400 ">=" 60000
