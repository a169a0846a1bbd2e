# A save edited by hand to name what does not exist (an item, a worn item and a skill without rows, a level
# far past the table, two billion of one thing) loads, and the monkey plays on it with every invariant kept.
source "$(dirname "$0")/lib.sh"

{
  start_new_game
  save_to_slot 1
} | play >/dev/null 2>&1 || fail "the game did not save"
save="$WORK/data/byXML1.txt"
[ -f "$save" ] || fail "slot 1 was not written"
sed -i -e '0,/<m_Lv>[0-9]*</s//<m_Lv>9999</' -e '0,/<m_equipId>0</s//<m_equipId>99999</' \
  -e 's|<Hero02SkillId>40<|<Hero02SkillId>99999<|' \
  -e '0,/<_hero01SkillVec>/s//<bagDate><objId>99999<\/objId><objNum>5<\/objNum><\/bagDate><bagDate><objId>1<\/objId><objNum>2000000000<\/objNum><\/bagDate><_hero01SkillVec>/' \
  "$save"
grep -q '<objId>99999</objId>' "$save" || fail "the save was not edited"

out=$({
  echo "frames 3"
  echo "press LobbyWnd onBtnOldClicked"
  echo "frames 2"
  echo "press SaveWnd/SaveItem[0] onItemClicked"
  echo "seconds 2"
  echo "dump"
  echo "monkey 5 3000"
} | play 2>&1) || fail "the monkey run on the edited save failed: $out"
echo "$out" | grep -q '"m_BagDic":\[\[99999,5\],\[1,2000000000\]' || fail "the edited save was not loaded: $out"
echo "$out" | grep -q '"m_Lv":9999,' || fail "the edited level was not loaded: $out"
echo "$out" | grep -q '^monkey: seed 5, 3000 frames;' || fail "no summary of the monkey run: $out"
