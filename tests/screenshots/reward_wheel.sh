#!/usr/bin/env bash
# The reward scene as the player sees it: the lucky wheel in the middle of a turn (its coloured
# sectors blurred round from where it stood, the price taken off the coins), a treasure hunt
# after its last pick (the spots dug, the treasures left showing as gold coins), and the
# exchange panel with the diamonds and gems to trade (blue WATCH VIDEO, red CLOSE).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME GAME LINES...: the reward scene with game GAME after the given lines
    local name="$1" game="$2"
    shift 2
    {
        echo "store set first_time 1"
        echo "store set Coins 1200"
        echo "store set Diamonds 3"
        echo "store set Gems 2"
        echo "set static Coins_manager.MiniGamesIndex $game"
        echo "load SpinWheel"
        echo "run 1"
        echo "click Hud/Welcome/Panel/GoButton"
        echo "step 2"
        printf '%s\n' "$@"
    } >"$out/$name.scn"
    picture "$name" 1280x720 300
}
shoot wheel_standing 0 "step 2"
shoot wheel_mid_spin 0 "click LuckyWheel/UI/SpinButton" "run 1.5"
png="$out/wheel_mid_spin.png"
check count "$png" yellow 460 190 360 360 ">=" 4000     # the sectors and the hub
check changed "$png" "$out/wheel_standing.png" 470 200 340 340 ">=" 30000  # it has turned
check count "$png" yellow 1040 120 60 50 ">=" 300        # the coin of the balance

shoot treasure_hunt 6 "click BigDig/UI/PlayButton" "step 2" \
    "click BigDig/UI/Field/Slot0" "step 2" "click BigDig/UI/Field/Slot1" "step 2" \
    "click BigDig/UI/Field/Slot2" "step 2" "click BigDig/UI/Field/Slot3" "run 0.5"
png="$out/treasure_hunt.png"
check count "$png" yellow 340 140 600 420 ">=" 4000      # gold coins where the treasures were
check count "$png" yellow 600 20 320 50 ">=" 1500        # the game's name

shoot exchange_panel 0 "click Hud/ExchangeButton" "step 3"
png="$out/exchange_panel.png"
check count "$png" yellow 300 130 680 70 ">=" 2000       # the title
check count "$png" blue 320 430 300 120 ">=" 8000        # WATCH VIDEO
check count "$png" red 660 430 300 120 ">=" 8000         # CLOSE
check changed "$png" "$out/wheel_standing.png" 300 150 680 400 ">=" 100000  # the panel is up
