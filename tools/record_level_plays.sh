#!/usr/bin/env bash
# Writes the playthrough scenarios of levels 3 to 11 (tests/scenarios/missions/play_level_NN.scn)
# and the levels lost on time and with two stones on the ground: the route recorder drives the
# level's excavator to its point with the on-screen pedals and steering, then the level's arm
# work (tools/level_plays/*.tail) is played and checked. The truck levels of mission 2
# ("level6".."level10", tests/scenarios/missions/play_truck_level6.scn ...) are scenes of their own:
# the recorder drives the truck with the arrow keys to the ParkingPoint, the tail parks (and
# tips) it.
# The crane levels of mission 3 ("level11".."level15", play_crane_level11.scn ...) are driven
# the same way to their three places; at the yard and the wall the recorder taps the target
# where the screen shows it, at the beam it presses LIFT.
# Run it again after moving anything on a level's way; it stops at the first level that fails.
#   tools/record_level_plays.sh [BUILD_DIR] [LEVEL...]   (a mission-1 index, or a truck scene: level7)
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

# truck level (scene number) | tail | corners and recorder options | what the player does
# [| scenario name]
truck_plays=(
  "6|truck_park||Truck level 6 (haul road): straight up the road between the drums onto the green ring; parked, the level ends."
  "7|truck_tip|0,38|Truck level 7 (tipping pad): north, right at the cabins, onto the ring on the pad; parked, DUMP tips the load."
  "8|truck_tip|0,36|Truck level 8 (quarry floor): north between the barriers, left past the boulders onto the ring by the spoil heap; DUMP."
  "9|truck_park|0,22 20,22|Truck level 9 (switchback): north, right, left again between the fences onto the ring in the yard."
  "10|truck_tip_last|0,30 44,30|Truck level 10 (long haul, the last of mission 2): north, right along the pond, left up to the crusher bay; DUMP."
  "6|truck_hazard|-5.5,40 --until-game-over|Truck level 6 lost on a hazard: the truck drifts left into a drum by the road; game over at once, unpaid.|lose_truck_level_on_a_hazard"
  "6|truck_time_up|--approach 20 --stop -12|Truck level 6 lost on time: the truck stops short of the green ring and waits; after 120 s the time-up dialog, unpaid.|lose_truck_level_time_up"
  "6|truck_leave_point|--stop -6|Truck level 6: on the ring, driven on before the bar is full, the bar empties; back onto the ring it fills from nothing.|truck_leaving_the_point_empties_the_bar"
  "16|truck_load|--point Site/Yard/LoadingPoint|Truck level 16 (mission 4, loading road): up the road onto the green mark beside the excavator; LOAD, the rock lands in the bed.|play_truck_level16"
  "17|truck_load|0,30 --point Site/Yard/LoadingPoint|Truck level 17 (mission 4, gravel yard): north, right at the barriers along the yard road onto the mark; LOAD.|play_truck_level17"
  "18|truck_load|0,36 --point Site/Yard/LoadingPoint|Truck level 18 (mission 4, pit loading): north between the barriers, left at the rock pile onto the mark; LOAD.|play_truck_level18"
  "19|truck_load|0,22 20,22 --point Site/Yard/LoadingPoint|Truck level 19 (mission 4, fenced lane): north, right, north again between the fences onto the mark; LOAD.|play_truck_level19"
  "20|truck_load_last|0,30 44,30 --point Site/Yard/LoadingPoint|Truck level 20 (mission 4, the last): north, right along the pond, left up to the crusher yard's mark; LOAD.|play_truck_level20"
  "16|truck_load_missed|--point Site/Yard/LoadingPoint --stop -9|Truck level 16 lost: the truck stops short of the mark, LOAD drops the rock on the road; the clock runs out, unpaid.|lose_load_level_rock_on_the_road"
  "7|truck_dump_twice|0,38|Truck level 7: DUMP pressed twice tips the bed once, and the level ends 5 s after the first press.|truck_dump_pressed_twice"
)

# crane level (scene number) | tail | corners (--then starts the next place's) and options |
# what the player does [| scenario name]
crane_plays=(
  "11|crane_lift|--then --via 10,40 --via 30,46|Crane level 11 (wall to build): up the road into the yard, lift the panel, round to the new wall, set it in the gap, then lift the steel beam."
  "12|crane_lift|--then --via 12,38 --via 22,52|Crane level 12 (over the blocks): lift the panel, round the east end of the long fence, set the panel over the row of blocks into its gap, then west to the steel beam."
  "13|crane_lift|--then --via 12,36 --via 36,36 --approach 36 --then --via 54,86|Crane level 13 (tight place): lift the panel, line up far back and drive straight into the narrow lane between the barriers, set the panel, then east and north to the beam."
  "14|crane_lift|--then --via -10,40 --via -30,40|Crane level 14 (power lines): lift the panel, west to the wall, set it, then north to the beam beside the line of poles, clear of them."
  "15|crane_lift_last|--from-menu --then --via 12,38 --via 40,40 --via 46,60 --via 60,80 --then --via 78,114|Crane level 15 (long carry, the last of mission 3): the panel carried along the winding road to the far wall, then the beam; opened from the mission selection, the win opens the next mission."
  "11|crane_hazard|--stages 1 --via -6,12 --until-game-over|Crane level 11 lost on a hazard: the crane swerves left into a drum by the road; game over at once, unpaid.|lose_crane_level_on_a_hazard"
  "14|crane_hazard|--stages 1 --via 6.5,20 --until-game-over|Crane level 14 lost on a power-line pole: the crane drifts right off the road into a pole; game over at once, unpaid.|lose_crane_level_on_a_pole"
  "11|crane_time_up|--stages 1 --approach 20 --stop -14|Crane level 11 lost on time: the crane stops short of the yard's outline and waits; after 180 s the time-up dialog, unpaid.|lose_crane_level_time_up"
  "11|crane_yard_edges|--stages 1 --edges|Crane level 11 at the yard: the frozen crane does not drive off; TURN and BOOM dragged past their ends stop there (the parts too) and come back; a tap beside the panel does nothing, a second tap during the lift does nothing; then it drives on.|crane_yard_taps_and_freeze"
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

for entry in "${truck_plays[@]}"; do
  IFS='|' read -r level work via text name <<<"$entry"
  if ((${#want[@]})) && [[ ! " ${want[*]} " == *" level$level "* ]]; then continue; fi
  if ((level > 15)); then key="mission4=$((level - 15))"; else key="mission2=$((level - 5))"; fi
  args=(--scene "level$level" --key "$key" --tail "$tails/$work.tail")
  for p in $via; do
    if [[ "$p" == --* || "$p" =~ ^-?[0-9.]+$ || "$p" == Site/* ]]; then args+=("$p"); else args+=(--via "$p"); fi
  done
  file="$out/${name:-play_truck_level$level}.scn"
  header="# $text
# Played only with the arrow keys, the on-screen buttons and real time, as a player would;
# written by tools/record_level_plays.sh (the route recorder drives, then the level's tail)."
  echo "record_level_plays: level$level -> ${file#$root/}"
  "$recorder" "${args[@]}" --header "$header" --out "$file.new"
  mv "$file.new" "$file"
done

for entry in "${crane_plays[@]}"; do
  IFS='|' read -r level work via text name <<<"$entry"
  if ((${#want[@]})) && [[ ! " ${want[*]} " == *" level$level "* ]]; then continue; fi
  args=(--scene "level$level" --key "mission3=$((level - 10))" --crane --tail "$tails/$work.tail")
  for p in $via; do args+=("$p"); done
  file="$out/${name:-play_crane_level$level}.scn"
  header="# $text
# Played only with the arrow keys, taps at the targets' places on the 1280x720 screen, the
# on-screen buttons and real time, as a player would; written by tools/record_level_plays.sh."
  echo "record_level_plays: level$level -> ${file#$root/}"
  "$recorder" "${args[@]}" --header "$header" --out "$file.new"
  mv "$file.new" "$file"
done
