# The content checker on a copy of the clean fixture content: clean passes, a warning alone passes, seeded
# errors fail with one file:line line each, and tables read from another folder are named by their own path.
source "$(dirname "$0")/lib.sh"

cp -r "$SRC/tests/fixtures/check_content/assets" "$WORK/assets"
cfg="$WORK/assets/Config"

# No window and no sound device: drivers that do not exist would make either fail to open.
check() {
  set +e
  SDL_VIDEODRIVER=none SDL_AUDIODRIVER=none "$RPG" --check-content --assets "$WORK/assets" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt"
  code=$?
  set -e
}
expect_line() {
  grep -qxF "$1" "$WORK/out.txt" || fail "missing line: $1 (got: $(cat "$WORK/out.txt"))"
}

check
[ "$code" -eq 0 ] || fail "clean content exited $code: $(cat "$WORK/out.txt")"
[ ! -s "$WORK/out.txt" ] || fail "clean content printed faults: $(cat "$WORK/out.txt")"

sed -i 's|<soundId>1</soundId>|<soundId>0</soundId>|' "$cfg/Map.xml"
check
[ "$code" -eq 0 ] || fail "a warning alone exited $code"
expect_line 'Config/Map.xml:2: warning: soundId 0 keeps whatever music played before, even a paused battle track'

sed -i 's|<strWords>2001</strWords>|<strWords>2050</strWords>|' "$cfg/Story.xml"
sed -i 's|Img/Head/npc_001|../x|' "$cfg/StoryNpc.xml"
sed -i '/<row id="130">/d' "$cfg/Sound.xml"
rm "$WORK/assets/Img/Monster/slime_02.png"
sed -i 's|<object id="1" name="1"|<object id="1" name="7"|' "$WORK/assets/Prefabs/Map/Town.tmx"
trigger_line=$(grep -n 'name="7"' "$WORK/assets/Prefabs/Map/Town.tmx" | cut -d: -f1)
check
[ "$code" -eq 1 ] || fail "seeded errors exited $code"
expect_line 'Config/Story.xml:2: error: strWords 2050 has no LanguageText row'
expect_line 'Config/StoryNpc.xml:2: error: headIcon "../x": "../x" is refused (leaves the asset root)'
expect_line 'Config/Sound.xml:1: error: Sound has no row 130 (buttons)'
expect_line 'Config/Monster.xml:2: error: res "slime": Img/Monster/slime_02.png does not exist'
expect_line "Prefabs/Map/Town.tmx:$trigger_line: error: story trigger 7 has no MapStory row"
[ "$(wc -l <"$WORK/out.txt")" -eq 6 ] || fail "more lines than seeded faults: $(cat "$WORK/out.txt")"
grep -qxF 'rpg: content check: 5 errors, 1 warning' "$WORK/err.txt" || fail "no count: $(cat "$WORK/err.txt")"

# --config reads the tables elsewhere; a table that does not load is one error with the loader's line.
cp -r "$cfg" "$WORK/tables"
printf '<root>\n<row id="1"><speakerId>x</speakerId></row>\n</root>\n' >"$WORK/tables/Story.xml"
check --config "$WORK/tables"
[ "$code" -eq 1 ] || fail "a broken table exited $code"
expect_line "$WORK/tables/Story.xml:2: error: <speakerId> \"x\": not a number"
echo OK
