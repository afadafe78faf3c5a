#!/usr/bin/env bash
# The shaders are written for phones too: with a GLES 3.0 context (DIGSITE_GL=es) the showroom
# draws, and comes out like the desktop GL picture made in the same run.
set -euo pipefail
source "$(dirname "$0")/shot.bash" "$@"
es="$out/gles_showroom.png"
gl="$out/gl_showroom.png"
rm -f "$es" "$gl"
DIGSITE_GL=es "$bin" --scene showroom --size 960x540 --frames 3 --screenshot "$es" --data-dir "$data" | tee "$out/gles.log"
if ! grep -q "renderer: OpenGL ES" "$out/gles.log"; then
    echo "FAIL no GLES context here"
    exit 1
fi
"$bin" --scene showroom --size 960x540 --frames 3 --screenshot "$gl" --data-dir "$data"
check size "$es" 960 540
check varied "$es" 400
check count "$es" yellow ">=" 8000
# Up to 2 % of the pixels may differ (precision of the two shader dialects).
check changed "$es" "$gl" 0 0 960 540 "<=" 10368
