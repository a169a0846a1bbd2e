/*
 * Writes the live save, skill and bag state as JSON, one named member for each system, into an
 * object the caller has already opened. Each function returns before writing its key when its
 * system has no instance, so the output stays well formed and the member is simply absent. The
 * state is only read, through const pointers.
 */
#include "game/party/party_dump.h"

#include "game/party/bag_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// A template because the lists differ in type: the skill lists are vectors, while the immunities
// and worn items are fixed arrays.
template <class List>
void writeList(engine::JsonWriter& json, const char* key, const List& values) {
  json.key(key).beginArray();
  for (int v : values) json.value(v);
  json.endArray();
}

}  // namespace

void dumpSaveSys(engine::JsonWriter& json) {
  const SaveSys* save = SaveSys::Instance;
  if (!save) return;
  json.key("SaveSys").beginObject();
  json.key("m_moneyNum").value(save->m_moneyNum).key("m_adNum").value(save->m_adNum);
  json.key("m_fri01").value(save->m_fri01).key("m_fri02").value(save->m_fri02);
  json.key("m_BagDic").beginArray();
  // Each entry becomes an [id, count] pair in an array, which keeps the bag's own order; an object
  // keyed by id would not promise that. Counts of 0 are written too: 5 with count 2, then 3 with
  // count 0, gives [[5,2],[3,0]].
  for (const auto& [id, count] : save->m_BagDic) json.beginArray().value(id).value(count).endArray();
  json.endArray();
  writeList(json, "m_GetHideObjList", save->m_GetHideObjList);
  json.key("m_heroInfoArray").beginArray();
  // The position in this array is the hero index; no index is written.
  for (const HeroInfo& hero : save->m_heroInfoArray) {
    json.beginObject();
    json.key("m_Lv").value(hero.m_Lv).key("m_Exp").value(hero.m_Exp);
    json.key("m_curHp").value(hero.m_curHp).key("m_maxHp").value(hero.m_maxHp);
    json.key("m_curMp").value(hero.m_curMp).key("m_maxMp").value(hero.m_maxMp);
    json.key("m_at").value(hero.m_at).key("m_df").value(hero.m_df).key("m_shenFa").value(hero.m_shenFa);
    json.key("m_lingLi").value(hero.m_lingLi).key("m_xingYun").value(hero.m_xingYun);
    writeList(json, "m_mianYi", hero.m_mianYi);
    writeList(json, "m_equipId", hero.m_equipId);
    json.endObject();
  }
  json.endArray();
  json.key("m_heroMoveDistance").value(save->m_heroMoveDistance);
  json.endObject();
}

void dumpSkillSys(engine::JsonWriter& json) {
  const SkillSys* skills = SkillSys::Instance;
  if (!skills) return;
  json.key("SkillSys").beginObject();
  writeList(json, "_hero01SkillVec", skills->_hero01SkillVec);
  writeList(json, "_hero02SkillVec", skills->_hero02SkillVec);
  writeList(json, "_hero03SkillVec", skills->_hero03SkillVec);
  json.key("m_curSelectSkillItemId").value(skills->m_curSelectSkillItemId);
  json.endObject();
}

void dumpBagSys(engine::JsonWriter& json) {
  const BagSys* bag = BagSys::Instance;
  if (!bag) return;
  json.key("BagSys").beginObject().key("m_curSelectBagObjId").value(bag->m_curSelectBagObjId).endObject();
}

}  // namespace game
