#!/usr/bin/env bash
# Screens with their ads, reached as a player reaches them (consent given, from the launch):
# the main menu with its banner at the top left over nothing but sky and the orange more-apps
# icon beside MORE GAMES; the vehicle shop with its bottom banner under the panel and the
# native ad under BACK, clear of the arrows and the buttons.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME LINES...: from the launch, after the given lines
    local name="$1"
    shift
    {
        echo "store set ConsentAd 1"
        echo "store set InitialState 1"
        echo "load #0"
        echo "run 6.2"
        printf '%s\n' "$@"
        echo "step 3"
    } >"$out/$name.scn"
    picture "$name" 1280x720 400
}
shoot menu_ads
png="$out/menu_ads.png"
check count "$png" paper 20 10 440 80 ">=" 25000          # the banner, top left
check count "$png" yellow 30 120 50 50 ">=" 800           # the coin, below it
check count "$png" orange 330 580 80 80 ">=" 3000         # the more-apps icon
check count "$png" paper 20 120 440 140 "<=" 200          # nothing of the banner lower down

shoot shop_ads "click Canvas/MainMenuDialogue/PlayButton" "step" \
    "click Canvas/ModeSelection/Panel/MissionsButton" "step 2" "click Canvas/Missions/Mission1" \
    "step 2" "click Canvas/Pickers/Mission1/Levels/Level1" "run 10.2"
png="$out/shop_ads.png"
check count "$png" paper 400 648 480 60 ">=" 18000        # the bottom banner
check count "$png" paper 24 134 340 100 ">=" 14000        # the native ad under BACK
check count "$png" yellow 860 541 180 64 ">=" 8000        # SELECT, above the banner
check count "$png" paper 24 245 340 140 "<=" 200          # the native ad ends above the arrows
