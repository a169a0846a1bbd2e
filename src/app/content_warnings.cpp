// Content the game accepts but that is probably not what the author meant.
#include <map>

#include "app/content_set.h"

namespace app::content {

namespace {

// Every warning here points at a line of the Equipment file. typeLine falls back to the row's own
// line when the row has no type element, so a row that leaves type out still gets a usable place.
void warnEquipment(Content& content) {
  if (!content.usable("Equipment")) return;
  const std::string& file = content.file("Equipment");
  const TableLines& lines = content.lines("Equipment");
  for (const game::Cfg_Equipment& item : content.tables().cfgDic_Equipment) {
    const std::string id = std::to_string(item.Id);
    const int typeLine = lines.field(item.Id, "type");
    if (item.type < 0 || item.type > 7)
      content.warning(
          file, typeLine,
          "type " + std::to_string(item.type) + " is no slot 0 to 7, so item " + id + " cannot be worn");
    // An unusable HeJi table has incomplete rows, and looking ids up in it would blame items whose
    // partner row simply did not load, so the test is skipped then.
    if ((item.type == 0 || item.type == 1) && content.usable("HeJi") && !content.hasRow("HeJi", item.Id))
      content.warning(
          file, typeLine,
          "item " + id + " fits slot 0 or 1 but has no HeJi row, so its combined attack is a plain one");
    // Asks the file's elements, not the loaded record: an isSingle written with any value, even 0,
    // silences the warning. With no element to point at, the row's line is used.
    if (item.type == 4 && !lines.hasField(item.Id, "isSingle"))
      content.warning(file, lines.row(item.Id),
                      "slot 4 item " + id + " has no isSingle, so its normal attack strikes every enemy");
  }
}

// Works for any table whose records have Id and skillId; the table's name comes from its
// TableInfo, so one body serves the three hero tables. Both that table and Skill must be usable,
// as the type is read from the Skill row.
template <class Record>
void warnHeroSkillTypes(Content& content, const game::Table<Record>& rows) {
  const std::string_view table = game::TableInfo<Record>::name;
  if (!content.usable(table) || !content.usable("Skill")) return;
  for (const Record& row : rows) {
    const game::Cfg_Skill* skill = content.tables().cfgDic_Skill.find(row.skillId);
    // Without a Skill row there is no type to judge, so the row is passed over here.
    if (!skill) continue;
    switch (skill->type) {
      case 1:
      case 2:
      case 3:
      case 4:
      case 9:
        break;
      // A skill of type 5, for example, lands here, while 1 to 4 and 9 pass. The warning stands at
      // the hero row's skillId, not at the Skill row, because the same skill may be fine
      // elsewhere.
      default:
        content.warning(content.file(table), content.lines(table).field(row.Id, "skillId"),
                        "skill " + std::to_string(row.skillId) + " has type " + std::to_string(skill->type) +
                            ", which the battle skill menu cannot use");
    }
  }
}

// The MapMonster and Battle halves are independent: an unusable MapMonster table skips only its
// own loop, while an unusable Battle table ends the function, which is why it comes second.
void warnLineUps(Content& content) {
  if (content.usable("MapMonster")) {
    for (const game::Cfg_MapMonster& m : content.tables().cfgDic_MapMonster) {
      // One nonzero candidate in any of the seven places is enough, so a row with only monster_07
      // set passes.
      if (m.monster_01 || m.monster_02 || m.monster_03 || m.monster_04 || m.monster_05 || m.monster_06 ||
          m.monster_07)
        continue;
      content.warning(content.file("MapMonster"), content.lines("MapMonster").row(m.Id),
                      "no candidate in monster_01 to monster_07, so a battle drawing from it is refused");
    }
  }
  if (!content.usable("Battle")) return;
  const std::string& file = content.file("Battle");
  const TableLines& lines = content.lines("Battle");
  for (const game::Cfg_Battle& battle : content.tables().cfgDic_Battle) {
    // Only type 1 rows are held to this; other types may leave all three monsters at 0 without a
    // warning.
    if (battle.type == 1 && !battle.monster_01 && !battle.monster_02 && !battle.monster_03)
      content.warning(
          file, lines.row(battle.Id),
          "the fixed line-up has no monster in monster_01 to monster_03, so the battle is refused");
    const std::pair<const char*, int> prizes[] = {
        {"object_01", battle.object_01}, {"object_02", battle.object_02}, {"object_03", battle.object_03}};
    // Each prize is compared with those before it, so the first use is never blamed. Prizes 5, 0,
    // 5 warn once, at object_03; 5, 5, 5 warn at object_02 and object_03. A 0 is an empty place
    // and never counts as a repeat.
    for (std::size_t i = 1; i < std::size(prizes); ++i) {
      const int item = prizes[i].second;
      bool repeats = false;
      for (std::size_t j = 0; j < i; ++j) repeats |= item != 0 && prizes[j].second == item;
      if (repeats)
        content.warning(file, lines.field(battle.Id, prizes[i].first),
                        std::string(prizes[i].first) + " repeats prize " + std::to_string(item));
    }
  }
}

void warnAdStore(Content& content) {
  if (!content.usable("AdStore")) return;
  std::map<int, int> firstRow;  // objId -> the first row selling it
  for (const game::Cfg_AdStore& good : content.tables().cfgDic_AdStore) {
    // try_emplace leaves an existing entry alone, so every later row is measured against the first
    // one in table order. If rows 1, 2 and 3 share an objId, rows 2 and 3 both name row 1.
    const auto [first, added] = firstRow.try_emplace(good.objId, good.Id);
    if (added) continue;
    content.warning(content.file("AdStore"), content.lines("AdStore").field(good.Id, "objId"),
                    "objId " + std::to_string(good.objId) + " is already sold by row " +
                        std::to_string(first->second) + ", whose price and payout apply");
  }
}

void warnGains(Content& content) {
  if (content.usable("TiShi")) {
    const std::string& file = content.file("TiShi");
    const TableLines& lines = content.lines("TiShi");
    for (const game::Cfg_TiShi& hint : content.tables().cfgDic_TiShi) {
      if (hint.getObjId == 217)
        content.warning(
            file, lines.field(hint.Id, "getObjId"),
            "getObjId 217 puts item 217 in the bag; only hidden objects and theft turn it into money");
      // Both fields at 0 is a hint without a gift and stays silent; only an amount with no item,
      // such as item 0 with 5 pieces, is reported.
      if (hint.getObjId == 0 && hint.getObjNum != 0)
        content.warning(file, lines.field(hint.Id, "getObjNum"),
                        "getObjNum " + std::to_string(hint.getObjNum) + " of item 0 gives nothing");
    }
  }
  if (content.usable("HideObj")) {
    for (const game::Cfg_HideObj& hidden : content.tables().cfgDic_HideObj)
      if (hidden.object_id == 0)
        content.warning(content.file("HideObj"), content.lines("HideObj").field(hidden.Id, "object_id"),
                        "object_id 0: picking it up gives nothing");
  }
}

void warnSilentMaps(Content& content) {
  if (!content.usable("Map")) return;
  for (const game::Cfg_Map& map : content.tables().cfgDic_Map)
    if (map.soundId == 0)
      content.warning(content.file("Map"), content.lines("Map").field(map.Id, "soundId"),
                      "soundId 0 keeps whatever music played before, even a paused battle track");
}

}  // namespace

// The groups share nothing but the fault list, and each checks that its own tables are usable, so
// their order is free and a new one can go anywhere.
void checkWarnings(Content& content) {
  warnEquipment(content);
  warnHeroSkillTypes(content, content.tables().cfgDic_Hero01Skills);
  warnHeroSkillTypes(content, content.tables().cfgDic_Hero02Skills);
  warnHeroSkillTypes(content, content.tables().cfgDic_Hero03Skills);
  warnLineUps(content);
  warnAdStore(content);
  warnGains(content);
  warnSilentMaps(content);
}

}  // namespace app::content
