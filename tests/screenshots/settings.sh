#!/usr/bin/env bash
# The settings screen over the main menu: the SOUND page with its three volume sliders (the
# yellow fills, the blue tab, RESET PROGRESS in red, BACK in blue); the CONTROLS page with the
# picture of the arm's stick pattern beside the rows (ISO, then SAE: the boom and the stick
# change sticks, so the picture's labels change).
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME LINES...: the settings screen after the given lines
    local name="$1"
    shift
    {
        echo "store set InitialState 1"
        echo "load MainMenu"
        echo "step 2"
        echo "click Canvas/MainMenuDialogue/SettingsButton"
        echo "step 2"
        printf '%s\n' "$@"
        echo "step 3"
    } >"$out/$name.scn"
    picture "$name" 1280x720 300
}
shoot settings_sound
png="$out/settings_sound.png"
check count "$png" yellow 575 222 430 16 ">=" 3000      # the master volume's fill
check count "$png" blue 190 127 200 48 ">=" 8000        # the SOUND tab, chosen
check count "$png" red 242 562 254 66 ">=" 10000        # RESET PROGRESS
check count "$png" blue 830 556 224 72 ">=" 10000       # BACK
check count "$png" yellow 520 55 240 45 ">=" 2500       # the title

pages="Canvas/SettingsScreen/Screen/Panel"
shoot settings_iso "click $pages/Tabs/Controls"
png="$out/settings_iso.png"
check count "$png" blue 655 127 200 48 ">=" 8000        # the CONTROLS tab, chosen
check count "$png" green 504 426 148 38 ">=" 4000       # vibration ON
check count "$png" yellow 890 216 160 24 ">=" 300       # "ISO PATTERN"
check changed "$png" "$out/settings_sound.png" 776 205 386 340 ">=" 20000

shoot settings_sae "click $pages/Tabs/Controls" "step" \
    "click $pages/Controls/controls.armPattern/Next"
check changed "$out/settings_sae.png" "$png" 776 290 386 200 ">=" 400
