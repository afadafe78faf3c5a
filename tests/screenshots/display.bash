# Sourced by the screenshot tests: use the display in $DISPLAY, or start a private virtual
# one (Xvfb picks a free number itself, so tests running side by side do not collide).
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -z "${DISPLAY:-}" ]; then
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "FAIL no display and no Xvfb for the screenshot test"
        exit 1
    fi
    _dfile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$_dfile" >/dev/null 2>&1 &
    _xvfb_pid=$!
    trap 'kill "$_xvfb_pid" 2>/dev/null || true; rm -f "$_dfile"' EXIT
    for _i in $(seq 100); do
        [ -s "$_dfile" ] && break
        sleep 0.1
    done
    if [ ! -s "$_dfile" ]; then
        echo "FAIL the virtual display did not start"
        exit 1
    fi
    export DISPLAY=":$(tr -d '\n' <"$_dfile")"
fi
