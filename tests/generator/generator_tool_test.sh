#!/usr/bin/env bash
# generator_tool_test.sh FLYOVER-GEN -- the tool under a file size limit keeps the earlier pair and
# leaves no temporary file; a folder it can never write is reported before any generating.
set -euo pipefail
gen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$gen" --size 256x256 --seed 1 --out "$work/maps" >/dev/null
before=$(cd "$work/maps" && sha256sum height.tga albedo.tga)

# 512 KiB: the new height map (262 162 bytes) fits, the colour map (786 450 bytes) does not.
status=0
(ulimit -f 512 && exec "$gen" --size 512x512 --seed 2 --out "$work/maps") >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status under a file size limit, expected 1: $(cat "$work/err")"
grep -qx "flyover-gen: cannot write $work/maps/albedo.tga (File too large)" "$work/err" ||
  fail "unexpected error: $(cat "$work/err")"
[ "$(cd "$work/maps" && sha256sum height.tga albedo.tga)" = "$before" ] || fail "the earlier pair changed"
[ "$(ls -A "$work/maps")" = "$(printf 'albedo.tga\nheight.tga')" ] || fail "left behind: $(ls -A "$work/maps")"

# /proc takes no new files, even from root.
status=0
"$gen" --size 2048x2048 --out /proc/flyover >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status for an unwritable folder, expected 1"
grep -q "^flyover-gen: cannot create /proc/flyover" "$work/err" || fail "unexpected error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "it generated before finding the folder unwritable: $(cat "$work/out")"
echo "ok"
