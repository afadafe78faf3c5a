#!/usr/bin/env bash
# The main menu keeps the title's look: the yellow machines on the quarry road under the yellow
# name, the green PLAY at the bottom, RATE US (orange) and MORE GAMES (blue) to its left, EXIT
# (red) in the corner, the coins in view. EXIT brings the question over a dimmed menu: YES in
# red, NO in green, and PLAY gone from under it.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME LINES...: the main menu after the given lines
    local name="$1"
    shift
    {
        echo "store set InitialState 1"
        echo "store set CashPref 1250"
        echo "load MainMenu"
        echo "step 2"
        printf '%s\n' "$@"
        echo "step 3"
    } >"$out/$name.scn"
    picture "$name" 1280x720 400
}
shoot main_menu
png="$out/main_menu.png"
check count "$png" yellow 0 290 1280 200 ">=" 6000       # the machines
check count "$png" yellow 440 90 400 80 ">=" 4000        # the name
check count "$png" green 470 545 340 110 ">=" 20000      # PLAY
check count "$png" red 1100 25 150 60 ">=" 4000          # EXIT
check count "$png" blue 40 585 260 70 ">=" 8000          # MORE GAMES
check count "$png" yellow 30 120 50 50 ">=" 800          # the coin of the balance, under the banner

shoot exit_dialog "click Canvas/MainMenuDialogue/ExitButton"
png="$out/exit_dialog.png"
check count "$png" red 360 430 260 80 ">=" 12000         # YES
check count "$png" green 660 430 260 80 ">=" 12000       # NO
check count "$png" yellow 380 150 520 50 ">=" 3000       # the question
check count "$png" green 470 545 340 50 "<=" 200         # PLAY is hidden
check changed "$png" "$out/main_menu.png" 240 100 800 460 ">=" 150000
