// The battle panel: the values of the hero being commanded, redrawn whenever they change.
#include <cstdlib>

#include "game/battle/battle_wnd.h"
#include "game/config/language_svc.h"

namespace game {

namespace {

// Id of the language text shown in place of a mark when the hero is immune.
constexpr int kImmuneText = 1832;

// Widget names for one changeable value: sign shows the direction of the change, count the size of
// its keep number.
struct StatRow {
  const char* sign;
  const char* count;
};

struct StatusRow {
  const char* sign;
  const char* count;
  // Index passed to getMianYi to ask about immunity to this status.
  int mianYiIndex;
};

}  // namespace

void BattleWnd::onRoleDateChange(int rolePosIndex) {
  // Changes to monsters, or to a hero other than the one being commanded, need no redraw.
  if (rolePosIndex <= 2 && rolePosIndex == _orderIndex) reflushRoleDate();
}

void BattleWnd::reflushRoleDate() {
  BattleSys& battle = *BattleSys::Instance;
  const int hero = _orderIndex;
  const RoleBaseInfo r = battle.getRoleInfo(hero);
  // A widget that is not found is skipped, so a panel lacking one label still fills the others.
  const auto set = [this](const char* name, const std::string& value) {
    if (auto* text = widget<engine::Text>(name)) text->text = value;
  };
  set("Text_HpNum", std::to_string(r._curHp) + "/" + std::to_string(r._maxHp));
  set("Text_MpNum", std::to_string(r._curMp) + "/" + std::to_string(r._maxMp));
  set("Text_AtNum", std::to_string(r._iAt + r._atAddNum));
  set("Text_DfNum", std::to_string(r._iDf + r._dfAddNum));
  set("Text_SpdNum", std::to_string(r._iShenFa + r._shenAddNum));

  // An attack change of -5 with a keep of 3 shows the down arrow and 3; the size of the change
  // itself is seen in the total above.
  const std::pair<StatRow, std::pair<int, int>> stats[] = {
      {{"Text_UpAt02", "Text_UpAt03"}, {r._atAddNum, r._atAddKeep}},
      {{"Text_UpDf02", "Text_UpDf03"}, {r._dfAddNum, r._dfAddKeep}},
      {{"Text_UpSpd02", "Text_UpSpd03"}, {r._shenAddNum, r._shenAddKeep}}};
  for (const auto& [row, change] : stats) {
    set(row.sign, change.first > 0 ? "↑" : change.first == 0 ? "--" : "↓");
    set(row.count, std::to_string(std::abs(change.second)));
  }

  LanguageSvc& texts = *LanguageSvc::Instance;
  const std::pair<StatusRow, std::pair<int, int>> statuses[] = {
      {{"Text_Du02", "Text_Du03", 0}, {r._duAddNum, r._duAddKeep}},
      {{"Text_Luan02", "Text_Luan03", 1}, {r._luanAddNum, r._luanAddKeep}},
      {{"Text_Feng02", "Text_Feng03", 2}, {r._fengAddNum, r._fengAddKeep}},
      {{"Text_Mian02", "Text_Mian03", 3}, {r._mianAddNum, r._mianAddKeep}}};
  for (const auto& [row, status] : statuses) {
    const bool immune = battle.getMianYi(hero, row.mianYiIndex) == 1;
    // Set both ways on each redraw, because the next hero shown may not be immune and needs the
    // count back.
    if (engine::Object* count = part(row.count)) count->setActive(!immune);
    if (immune) {
      if (auto* sign = widget<engine::Text>(row.sign)) texts.setLanguageText(*sign, kImmuneText);
      continue;
    }
    // A plain mark: the text no longer follows the language.
    if (auto* sign = widget<engine::Text>(row.sign))
      texts.setLanguageText(*sign, status.first == 1 ? "√" : "×");
    set(row.count, std::to_string(std::abs(status.second)));
  }

  // Indexed by hero: the text id first, then the portrait. The picture numbers do not follow the
  // hero order: hero 1 uses menu_head_03 and hero 2 menu_head_02.
  static constexpr std::pair<int, const char*> kHeads[] = {
      {1, "Img/UI/Map/menu_head_01"}, {2, "Img/UI/Map/menu_head_03"}, {3, "Img/UI/Map/menu_head_02"}};
  // Keeps the index inside kHeads; for any other value the name and portrait stay unchanged.
  if (hero < 0 || hero > 2) return;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, kHeads[hero].first);
  if (auto* head = widget<engine::Image>("Img_headIcon")) head->setSprite(kHeads[hero].second);
}

}  // namespace game
