// The victory's windows: rewards, level-ups and prizes, each closed by a tap that opens the next.
#include "engine/layout.h"
#include "game/battle/battle_end_wnds.h"
#include "game/battle/battle_sys.h"
#include "game/config/language_svc.h"
#include "game/party/skill_item.h"
#include "game/story/get_obj_item.h"

namespace game {

namespace {

// Shared by the reward window's caption over the drops and the prize window's title.
constexpr int kObtainedText = 1821;

// A null widget is skipped, so a layout without that text leaves the rest of the window to be
// filled.
void setText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

std::string label(int textId) {
  return LanguageSvc::Instance->getLanguageString(textId);
}

// After a victory window's tap: the next level-up, the prizes, or the way out.
void nextVictoryStep() {
  BattleSys& battle = *BattleSys::Instance;
  // The order matters: a true result ends the step, so prizes wait until no level-up is left.
  // LevelUpWnd's tap comes back here, which lets several level-ups follow one another.
  if (battle.onCheckLevelUp()) return;
  if (battle.checkSpecialGetObj()) return;
  battle.onBattleSuccessEnd();
}

}  // namespace

void fillItemList(engine::Object* layer, const std::vector<ItemCount>& items) {
  if (!layer) return;
  // Rows from an earlier fill go first, so filling the same layer again doesn't pile them up; an
  // empty list just leaves the layer empty.
  layer->destroyChildrenImmediate();
  auto& layouts = layer->engine()->service<engine::Layouts>();
  for (const ItemCount& item : items)
    if (engine::Object* row = layouts.instantiate("Prefabs/Item/GetObjItem", *layer))
      if (auto* cell = row->getComponent<GetObjItem>()) cell->initItem(item.id, item.count);
}

void SuccessWnd::awake() {
  WIRE_BUTTON("SuccessWnd", onWndClicked);
}

void SuccessWnd::InitWnd() {
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* title = widget<engine::Text>("Text_Tittle")) texts.setLanguageText(*title, 1837);
  if (auto* caption = widget<engine::Text>("Text_GetObj")) texts.setLanguageText(*caption, kObtainedText);
  // Called once and kept, because the experience, the money and the drops are all read from this
  // one result.
  const BattleRewards rewards = BattleSys::Instance->payRewards();
  // Composed text is assigned directly, not through setLanguageText, so LanguageSvc doesn't
  // rewrite it on a change of language.
  setText(widget<engine::Text>("Text_Exp"), label(11) + "：+" + std::to_string(rewards.exp));
  setText(widget<engine::Text>("Text_Gold"), label(20) + "：+" + std::to_string(rewards.money));
  if (engine::Object* caption = part("Text_GetObj")) caption->setActive(!rewards.drops.empty());
  fillItemList(part("go_GetObjLayer"), rewards.drops);
}

void SuccessWnd::onWndClicked() {
  BattleSys::Instance->showSuccessWnd(false);
  nextVictoryStep();
}

void LevelUpWnd::awake() {
  WIRE_BUTTON("LevelUpWnd", onWndClicked);
}

void LevelUpWnd::InitWnd() {
  setRoleIndex(BattleSys::Instance->m_levelUpRoleIndex);
}

void LevelUpWnd::setRoleIndex(int roleIndex) {
  // Text ids 1 to 3 belong to hero indexes 0 to 2, so index 2 takes label(3) followed by
  // label(1838); any other index gives a blank title.
  setText(widget<engine::Text>("Text_Tittle"),
          roleIndex >= 0 && roleIndex <= 2 ? label(1 + roleIndex) + label(1838) : std::string());
  const LevelUpLines lines = BattleSys::Instance->levelUp(roleIndex);
  // Each row joins a widget name, its label's text id and the change to show: an attack going from
  // 10 to 12 puts label(14) in bold, then "10  →  12".
  const std::pair<const char*, std::pair<int, StatChange>> rows[] = {
      {"Text_Hp", {12, lines.hp}},         {"Text_Mp", {13, lines.mp}},
      {"Text_At", {14, lines.at}},         {"Text_Df", {15, lines.df}},
      {"Text_ShenFa", {16, lines.shenFa}}, {"Text_LingLi", {17, lines.lingLi}},
      {"Text_JiYun", {18, lines.xingYun}}};
  for (const auto& [name, line] : rows)
    setText(widget<engine::Text>(name), "<b>" + label(line.first) + "：</b>" +
                                            std::to_string(line.second.before) + "  →  " +
                                            std::to_string(line.second.after));
  // Set both ways, so a frame hidden for one hero's level-up shows again when the next one learns
  // a skill.
  if (engine::Object* frame = part("Img_Frame03")) frame->setActive(lines.learnSkill != 0);
  if (lines.learnSkill == 0) return;
  if (auto* caption = widget<engine::Text>("Text_NewSkill"))
    LanguageSvc::Instance->setLanguageText(*caption, 1839);
  if (auto* image = widget<engine::Image>("Img_Icon")) image->setSprite(skillIconPath(lines.learnSkill));
}

void LevelUpWnd::onWndClicked() {
  BattleSys::Instance->showLevelUpWnd(false);
  nextVictoryStep();
}

void BattleGetObjWnd::awake() {
  WIRE_BUTTON("BattleGetObjWnd", onWndClicked);
}

void BattleGetObjWnd::InitWnd() {
  setBattleId(BattleSys::Instance->m_curBattleId);
}

void BattleGetObjWnd::setBattleId(int battleId) {
  fillItemList(part("go_GetObjLayer"), BattleSys::Instance->payPrizes(battleId));
  if (auto* title = widget<engine::Text>("Text_Tittle"))
    LanguageSvc::Instance->setLanguageText(*title, kObtainedText);
}

void BattleGetObjWnd::onWndClicked() {
  BattleSys::Instance->showBattleGetObjWnd(false);
  // Prizes are the last step, so this goes straight to the end; nextVictoryStep would run the
  // level-up and prize checks again.
  BattleSys::Instance->onBattleSuccessEnd();
}

}  // namespace game
