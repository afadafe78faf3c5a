# Sourced first by every screenshot test as `source "$(dirname "$0")/shot.bash" "$@"`: the
# game binary in $bin, the output folder in $out (made), the scripts' folder in $here, a
# display (display.bash) and `check`, the picture checks of png_check.py.
bin="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
source "$here/display.bash"
check() { python3 "$here/png_check.py" "$@"; }
