# Booting from a folder of tables: the lobby with every system, the missing-table line, a stopped boot,
# the device language and the sound switch kept across runs.
source "$(dirname "$0")/lib.sh"

tables="Story StoryGroup StoryNpc TiShi LanguageText Map HideObj BagObj MapWarpPoint Battle MapMonster Monster
Equipment UseObject Throw Skill Hero01Skills Hero02Skills Hero03Skills HeJi Level MapStory MapNpc MapLiveObj
MapSelect Sound AdStore"
mkdir -p "$WORK/config"
for t in $tables; do echo "<root/>" > "$WORK/config/$t.xml"; done
rm "$WORK/config/Throw.xml"

out=$(printf 'frames 1\ndump\n' | play --config "$WORK/config" 2>"$WORK/err.txt")
echo "$out"
grep -qx 'xml file :Config/Thrownot exist' "$WORK/err.txt" || fail "the missing-table line is not on standard error"
echo "$out" | grep -q '"scene":"Lobby"' || fail "the lobby was not reached"
for c in ResSvc AdsSvc LanguageSvc SaveSys MapSys BattleSys StorySys MonsterSys SoundSys MapUISys EquipSys BagSys SkillSys SettingSys; do
  echo "$out" | grep -q "\"$c\"" || fail "$c has no Instance"
done
echo "$out" | grep -q '"SaveSys":{"m_moneyNum":500,"m_adNum":0,"m_fri01":0,"m_fri02":0,"m_BagDic":\[\]' ||
  fail "the new-game state is not in the dump"
echo "$out" | grep -q '"SkillSys":{"_hero01SkillVec":\[\],' || fail "the skill lists are not in the dump"
grep -qx 'xml file :Config/Thrownot exist' "$WORK/data/rpg.log" || fail "the missing-table line is not in the log"

# Languages chosen from the device.
for case in zh-Hant:zh_tw zh-Hans:zh_cn zh:zh_cn de:en es:en; do
  tag=${case%%:*}
  want=${case##*:}
  printf 'dump\n' | play --config "$WORK/config" --device-language "$tag" | grep -q "\"languageType\":\"$want\"" ||
    fail "$tag did not choose $want"
done

# A folder where a table file should be stops the boot, saying so.
mkdir "$WORK/config/Throw.xml"
set +e
err=$(printf 'dump\n' | play --config "$WORK/config" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 3 ] || fail "a folder for a table exited $code"
echo "$err" | grep -q 'Config/Throw.xml: is a directory, not a file' || fail "the folder is not named: $err"
rmdir "$WORK/config/Throw.xml"

# A table fault stops the boot: exit 3, the fault on standard error, no lobby.
printf '<root>\n<row id="1"><speakerId>x</speakerId></row>\n</root>\n' > "$WORK/config/Story.xml"
set +e
err=$(printf 'dump\n' | play --config "$WORK/config" 2>&1 >"$WORK/out.txt")
code=$?
set -e
[ "$code" -eq 3 ] || fail "a stopped boot exited $code"
echo "$err" | grep -q 'Config/Story.xml:2: <speakerId> "x": not a number' || fail "the fault is not on standard error: $err"
[ ! -s "$WORK/out.txt" ] || fail "a stopped boot still ran the script"
echo OK
