#!/usr/bin/env bash
# Renders the consent and splash pictures from the first scene itself (its quarry and machines,
# the canvas switched off) and packages them as content/DigsiteUserSplash.jpg,
# DigsiteConsentS1.jpg and DigsiteConsentS2.jpg. The files hold PNG data: no JPEG encoder is
# installed here, and the picture loader reads the content whatever the name's extension.
# Usage: bash tools/make_consent_pictures.sh [path/to/digsite]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/dev/app/digsite}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/tests/screenshots/display.bash"
shoot() {  # shoot FILE LINES...
    local file="$1"
    shift
    {
        echo "store set ConsentAd 0"
        echo "load Splash"
        echo "set Canvas Canvas.enabled false"
        printf '%s\n' "$@"
        echo "step 3"
    } >"$work/shot.scn"
    "$bin" --size 1024x600 --autoplay "$work/shot.scn" --screenshot "$work/shot.png" \
        --data-dir "$work/data" >/dev/null
    cp "$work/shot.png" "$root/content/$file"
}
shoot DigsiteUserSplash.jpg
shoot DigsiteConsentS1.jpg "move MainCamera -2 3.0 -21" "set MainCamera Transform.localEulerAngles 9 -42 0"
shoot DigsiteConsentS2.jpg "move MainCamera 8 3 -17" "set MainCamera Transform.localEulerAngles 10 20 0"
