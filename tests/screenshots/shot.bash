# Sourced first by every screenshot test as `source "$(dirname "$0")/shot.bash" "$@"`: the
# game binary in $bin, the output folder in $out (made), the scripts' folder in $here, a data
# directory of the script's own in $data (the tests run side by side, and one profile is open
# in one copy of the game at a time), a display (display.bash) and `check`, the picture checks
# of png_check.py.
bin="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
data="$out/data_$(basename "$0" .sh)"
# The player's settings of the machine never reach the pictures: a settings folder of its own.
export XDG_CONFIG_HOME="$out/config_$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
source "$here/display.bash"
check() { python3 "$here/png_check.py" "$@"; }
# picture NAME WxH COLOURS: plays $out/NAME.scn in the window at that size with a profile of
# its own, writes its last frame to $out/NAME.png, and checks the size and that it holds at
# least COLOURS different colours (a blank or half-drawn window has few).
picture() {
    local name="$1" size="$2" colours="$3"
    rm -f "$out/$name.png"
    "$bin" --size "$size" --autoplay "$out/$name.scn" --screenshot "$out/$name.png" \
        --data-dir "${data}_$name" >/dev/null
    check size "$out/$name.png" "${size%x*}" "${size#*x}"
    check varied "$out/$name.png" "$colours"
}
