#!/usr/bin/env bash
# The first scene: the first consent panel shows its picture (the excavator on the quarry road)
# over the card with the box and PRIVACY POLICY; ticking brings the second panel (the crane)
# with a yellow tick and the green OK; OK shows the splash (the yellow name over its picture).
# The privacy screen shows the deciphered text, a page at a time, with its buttons.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
shoot() {  # shoot NAME LINES...: the first scene after the given lines
    local name="$1"
    shift
    {
        echo "load #0"
        echo "step 2"
        printf '%s\n' "$@"
        echo "step 3"
    } >"$out/$name.scn"
    picture "$name" 1280x720 400
}
shoot consent_untick
png="$out/consent_untick.png"
check count "$png" yellow 840 90 300 200 ">=" 400       # the arm of picture 1's excavator
check count "$png" blue 200 520 360 110 ">=" 8000        # PRIVACY POLICY
check count "$png" green 720 520 360 110 "<=" 100        # no OK before the tick

shoot consent_tick "click Canvas/ConsentUntick/Card/TickBox"
png="$out/consent_tick.png"
check count "$png" green 720 520 360 110 ">=" 12000      # OK
check count "$png" yellow 200 430 120 120 ">=" 2000      # the ticked box
check changed "$png" "$out/consent_untick.png" 0 0 1280 360 ">=" 100000

shoot splash "click Canvas/ConsentUntick/Card/TickBox" "step" "click Canvas/ConsentTick/Card/OkButton"
png="$out/splash.png"
check count "$png" yellow 300 80 680 150 ">=" 8000       # the name on the band
check count "$png" green 0 0 1280 720 "<=" 100           # the consent panels are gone

shoot privacy "click Canvas/ConsentUntick/Card/PrivacyButton" "step 2" "click Canvas/Privacy/Panel/NextButton"
png="$out/privacy.png"
check count "$png" yellow 400 0 480 90 ">=" 2000         # PRIVACY POLICY
check count "$png" green 900 580 300 120 ">=" 6000       # CLOSE
check count "$png" red 500 580 360 120 ">=" 6000         # WITHDRAW CONSENT
