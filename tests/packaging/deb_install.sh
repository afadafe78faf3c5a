#!/usr/bin/env bash
# The Debian package of a build tree, installed without root: builds it with cpack, checks
# that it depends only on packages Debian has (where the apt lists are there to ask), unpacks
# it with dpkg -x into a throw-away root, moves that root elsewhere (the game must find its
# content wherever it was installed), and plays from the unpacked tree: `digsite --version`
# and a headless scenario that needs the installed content.
#   tests/packaging/deb_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL $*"
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb="$(ls "$work"/out/digsite_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no digsite_*.deb in the cpack output"
echo "ok built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "ok Depends: $depends"
for want in libsdl2 libbullet fonts-dejavu-core; do
    grep -q "$want" <<<"$depends" || fail "the package does not depend on $want"
done
# Every name in Depends (alternatives too) is a Debian package, when the apt lists can say.
if apt-cache show dpkg >/dev/null 2>&1; then
    for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep -v '^$'); do
        apt-cache show "$name" >/dev/null 2>&1 || fail "$name is not a Debian package"
    done
    echo "ok every dependency is a Debian package"
fi

dpkg -x "$deb" "$work/root"
for f in usr/bin/digsite usr/share/digsite/content/scenes/build.json \
    usr/share/applications/digsite.desktop usr/share/icons/hicolor/256x256/apps/digsite.png; do
    [ -e "$work/root/$f" ] || fail "$f is not in the package"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$work/root/usr/share/applications/digsite.desktop" ||
        fail "the menu entry does not validate"
fi
# Moved after unpacking: nothing may point back at the place it was made or unpacked.
mv "$work/root" "$work/moved"
root="$work/moved"

version="$(env -u DIGSITE_CONTENT "$root/usr/bin/digsite" --version)"
expected="digsite $(dpkg-deb -f "$deb" Version)"
[ "$version" = "$expected" ] || fail "--version says \"$version\", wanted \"$expected\""
echo "ok $version"

# A scene only the installed content has: a game that read the source tree's would not find it.
cat >"$root/usr/share/digsite/content/scenes/install_probe.json" <<'SCENE'
{"objects": [{"name": "InstalledContent"}]}
SCENE
home="$work/home"
mkdir -p "$home"
result="$(cd "$work" && env -u DIGSITE_CONTENT HOME="$home" XDG_DATA_HOME="$home/data" \
    SDL_AUDIODRIVER=dummy "$root/usr/bin/digsite" --headless --scenario "$here/installed.scn" 2>&1)" ||
    { echo "$result"; fail "the installed game failed its scenario"; }
grep -q "FAIL" <<<"$result" && { echo "$result"; fail "the installed game failed its scenario"; }
echo "ok installed game: $(tail -n 1 <<<"$result")"
