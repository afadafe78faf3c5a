#!/usr/bin/env bash
# Checks the content_cipher tool as make_privacy_text.sh and a developer use it: round trips,
# a fresh salt and IV each time, and for every bad input exit status 1, exactly one line on
# stderr, nothing on stdout and the pass phrase nowhere in the output.
#   tools/content_cipher_test.sh CONTENT_CIPHER
set -uo pipefail
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pass="Quarry7Loader2Xq"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME MODE PASS INPUT_FILE: leaves out/err/status in $work/NAME.*
run() {
  "$tool" "$2" "$3" < "$4" > "$work/$1.out" 2> "$work/$1.err"
  echo $? > "$work/$1.status"
}

expect_ok() {  # NAME
  [ "$(cat "$work/$1.status")" = 0 ] || fail "$1: exit status $(cat "$work/$1.status"): $(cat "$work/$1.err")"
  [ -s "$work/$1.err" ] && fail "$1: wrote to stderr: $(cat "$work/$1.err")"
}

expect_failure() {  # NAME WORD: status 1, one stderr line containing WORD, empty stdout
  local status lines
  status="$(cat "$work/$1.status")"
  lines="$(wc -l < "$work/$1.err")"
  [ "$status" = 1 ] || fail "$1: exit status $status, expected 1"
  [ "$lines" = 1 ] || fail "$1: $lines lines on stderr, expected 1: $(cat "$work/$1.err")"
  grep -q -- "$2" "$work/$1.err" || fail "$1: stderr does not say '$2': $(cat "$work/$1.err")"
  [ -s "$work/$1.out" ] && fail "$1: wrote to stdout on failure"
  grep -q -- "$pass" "$work/$1.err" && fail "$1: the pass phrase is in the error line"
  grep -q -- "Phrase9xyz" "$work/$1.err" && fail "$1: the wrong pass phrase is in the error line"
}

# Round trips: a text with multi-byte characters and no final line break, and an empty one.
printf 'Bagger – Kipper – Kran\nÜberlast: 3 t\n\tEnde' > "$work/plain.txt"
: > "$work/empty.txt"
for name in plain empty; do
  run "$name.enc" encrypt "$pass" "$work/$name.txt"
  expect_ok "$name.enc"
  run "$name.dec" decrypt "$pass" "$work/$name.enc.out"
  expect_ok "$name.dec"
  cmp -s "$work/$name.txt" "$work/$name.dec.out" || fail "$name: the round trip changed the text"
done

# The packaged form: one Base64 line of salt + IV + whole 32-byte blocks.
[ "$(wc -l < "$work/plain.enc.out")" = 1 ] || fail "packaged: not one line"
grep -qvE '^[A-Za-z0-9+/]+={0,2}$' "$work/plain.enc.out" && fail "packaged: not one Base64 line"
bytes="$(base64 -d < "$work/plain.enc.out" | wc -c)"
plain_bytes="$(wc -c < "$work/plain.txt")"
[ "$bytes" = $((64 + (plain_bytes / 32 + 1) * 32)) ] || fail "packaged: $bytes bytes for $plain_bytes of text"
[ "$(base64 -d < "$work/empty.enc.out" | wc -c)" = 96 ] || fail "packaged: the empty text is not one block"
grep -q -- "$pass" "$work/plain.enc.out" && fail "packaged: holds the pass phrase"

# A fresh salt and IV: the same text enciphers differently each time.
run again encrypt "$pass" "$work/plain.txt"
cmp -s "$work/plain.enc.out" "$work/again.out" && fail "two encryptions gave the same text"

# Bad inputs, each with the word its error line must hold.
packaged="$(cat "$work/plain.enc.out")"
base64 -d < "$work/plain.enc.out" | head -c 64 | base64 -w0 > "$work/cut_head.txt"  # salt + IV
base64 -d < "$work/plain.enc.out" | head -c $((bytes - 5)) | base64 -w0 > "$work/cut_bytes.txt"
base64 -d < "$work/plain.enc.out" | head -c $((bytes - 32)) | base64 -w0 > "$work/cut_block.txt"
printf '%s' "${packaged:0:101}" > "$work/cut_odd.txt"  # cut inside a group of four characters
printf 'this is not Base64 at all!' > "$work/words.txt"
printf '\xff\xfe' > "$work/binary.txt"
printf '\xc3\x28 not UTF-8' > "$work/latin.txt"
: > "$work/nothing.txt"
while read -r name mode phrase input word; do
  run "$name" "$mode" "$phrase" "$work/$input"
  expect_failure "$name" "$word"
done <<CASES
wrong_phrase decrypt Wrong0Phrase9xyz plain.enc.out wrong
cut_head decrypt $pass cut_head.txt truncated
cut_bytes decrypt $pass cut_bytes.txt blocks
cut_block decrypt $pass cut_block.txt damaged
cut_odd decrypt $pass cut_odd.txt Base64
words decrypt $pass words.txt Base64
binary decrypt $pass binary.txt Base64
nothing decrypt $pass nothing.txt truncated
not_utf8 encrypt $pass latin.txt UTF-8
CASES

# A wrong pass phrase fails the padding check, or (about once in 256) the UTF-8 check after
# it: never text.
for i in 1 2 3 4 5 6 7 8; do
  run "wrong$i" decrypt "Wrong${i}Phrase9xyz" "$work/plain.enc.out"
  expect_failure "wrong$i" "wrong pass phrase"
done

# Usage errors never echo the arguments, since one of them may be the pass phrase.
"$tool" "$pass" encrypt < "$work/plain.txt" > "$work/swapped.out" 2> "$work/swapped.err"
echo $? > "$work/swapped.status"
expect_failure swapped usage
"$tool" > "$work/bare.out" 2> "$work/bare.err" < /dev/null
echo $? > "$work/bare.status"
expect_failure bare usage
run empty_phrase encrypt "" "$work/plain.txt"
expect_failure empty_phrase "pass phrase"

if [ "$failures" -gt 0 ]; then
  echo "content_cipher_test: $failures failures"
  exit 1
fi
echo "content_cipher_test: all checks passed"
