#!/usr/bin/env bash
# Makes the packaged privacy text from its readable source, tools/privacy_policy.txt:
# enciphers it with the build's pass phrase (content/privacy/cipher.json) into
# content/<GameId>UserContent.txt, then deciphers the result and compares it with the source.
#
#   tools/make_privacy_text.sh [--out FILE] [CONTENT_CIPHER]
#
# CONTENT_CIPHER is the tool (default build/dev/tools/content_cipher: build it with the dev
# preset first). Each run draws a new salt and IV, so the file changes even when the text did
# not; commit it only with a change of the text or the pass phrase.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_id="Digsite"  # the identifier that the first scene's GameId object stores
source="$root/tools/privacy_policy.txt"
settings="$root/content/privacy/cipher.json"
out="$root/content/${game_id}UserContent.txt"
tool="$root/build/dev/tools/content_cipher"

if [ "${1:-}" = "--out" ]; then
  out="$2"
  shift 2
fi
[ $# -gt 0 ] && tool="$1"
if [ ! -x "$tool" ]; then
  echo "make_privacy_text: no content_cipher at $tool (cmake --build --preset dev --target content_cipher)" >&2
  exit 1
fi

# The phrase goes from the settings file to the tool without being printed.
pass="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["passPhrase"])' "$settings")"

tmp="$(mktemp "${out}.XXXXXX")"
back="$(mktemp)"
trap 'rm -f "$tmp" "$back"' EXIT
"$tool" encrypt "$pass" < "$source" > "$tmp"
"$tool" decrypt "$pass" < "$tmp" > "$back"
if ! cmp -s "$source" "$back"; then
  echo "make_privacy_text: $out would not decipher to $source; left unchanged" >&2
  exit 1
fi
mv "$tmp" "$out"
echo "make_privacy_text: wrote $out ($(wc -c < "$out") bytes) from $source"
