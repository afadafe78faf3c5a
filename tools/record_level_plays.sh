#!/usr/bin/env bash
# Writes the playthrough scenarios of levels 3 to 11 (tests/scenarios/missions/play_level_NN.scn)
# and the levels lost on time and with two stones on the ground: the route recorder drives the
# level's excavator to its point with the on-screen pedals and steering, then the level's arm
# work (tools/level_plays/*.tail) is played and checked.
# Run it again after moving anything on a level's way; it stops at the first level that fails.
#   tools/record_level_plays.sh [BUILD_DIR] [LEVEL...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/dev}"
shift || true
recorder="$build/tools/route_recorder"
[[ -x "$recorder" ]] || { echo "record_level_plays: build the dev preset first ($recorder)" >&2; exit 1; }
tails="$root/tools/level_plays"
out="$root/tests/scenarios/missions"

# level | arm work | via points | what the player does [| scenario name]
plays=(
  "3|drill_one_cut||Drill level 3 (deep pit): along the diagonal road to the quarry face, into the yellow ring, cut the marked stone."
  "4|rock||Rock level 4 (loading bay): no intro; up the road, turn right into the coned bay, break the big rock with the hammer."
  "5|stones|-6,25|Stone level 5 (forest clearing): no intro; across the clearing into the green ring by the truck, three loads into its bed."
  "6|drill_two_cuts|0,24|Drill level 6 (west gate): up the road, left round the office, into the ring; cut the marked stone, then the second one with TOOL."
  "7|rock|0,36.5 30,36.5|Rock level 7 (worker camp): north round the camp, east along the top road, south to the marked point; break the rock."
  "8|stones||Stone level 8 (boulder canyon): up the canyon through the fence gap into the green ring, three loads into the truck."
  "9|drill_two_cuts|0,14.5 20,14.5|Drill level 9 (switchback): north, east, north again into the ring; cut both marked stones."
  "10|rock||Rock level 10 (stockyard): no intro; along the stock rows to the bay, break the rock within the two minutes."
  "11|stones|0,15 6.8,34.8|Stone level 11 (lakeside): no intro; round the pond's east shore into the green ring, three loads into the truck."
  "5|stones_on_the_ground|-6,25|Stone level 5 lost: into the green ring, then two stones dropped on the pad beside the excavator instead of in the truck; the second one ends the level, unpaid.|lose_stone_level_two_stones_on_the_ground"
  "4|rock_time_up||Rock level 4 lost on time: the player drives to the marked point and never starts the hammer; after 160 s the time-up dialog, unpaid.|lose_rock_level_time_up"
)

want=("$@")
for entry in "${plays[@]}"; do
  IFS='|' read -r level work via text name <<<"$entry"
  if ((${#want[@]})) && [[ ! " ${want[*]} " == *" $level "* ]]; then continue; fi
  args=(--level "$level" --tail "$tails/$work.tail")
  for p in $via; do args+=(--via "$p"); done
  file="$out/${name:-$(printf 'play_level_%02d' "$level")}.scn"
  header="# $text
# Played only with the on-screen buttons and real time, as a player would; written by
# tools/record_level_plays.sh (the route recorder drives, then the level's arm work)."
  echo "record_level_plays: level $level -> ${file#$root/}"
  "$recorder" "${args[@]}" --header "$header" --out "$file.new"
  mv "$file.new" "$file"
done
