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

# The KEYS page: every action with its two keys in two columns; a key being captured is blue
# and reads "PRESS A KEY"; after R is given to "Boom down" the line under the list says what
# moved (R was on "Boom up", which now has F).
shoot settings_keys "click $pages/Tabs/Keys" "step" "click $pages/Keys/BoomDown/Key1"
png="$out/settings_keys.png"
check count "$png" blue 880 127 215 48 ">=" 8000        # the KEYS tab, chosen
check count "$png" blue 366 530 120 16 ">=" 800         # Boom down's first key, waiting
shoot settings_swapped "click $pages/Tabs/Keys" "step" "click $pages/Keys/BoomDown/Key1" "step" \
    "key down R" "step" "key up R"
check count "$out/settings_swapped.png" yellow 515 568 300 18 ">=" 300  # the line under the list
check changed "$out/settings_swapped.png" "$png" 366 490 120 60 ">=" 400

# The pad's focus: a yellow frame round PLAY after the first press of the D-pad.
{
    echo "store set InitialState 1"
    echo "load MainMenu"
    echo "step 2"
    echo "pad connect"
    echo "pad button DpadDown down"
    echo "step"
    echo "pad button DpadDown up"
    echo "step 3"
} >"$out/pad_focus.scn"
picture pad_focus 1280x720 300
check count "$out/pad_focus.png" yellow 440 520 400 160 ">=" 2500  # the frame round PLAY
