/*
 * Fills the battle's skill menu and checks the chosen skill's cost. setRoleIndex rebuilds the list
 * from the hero's skill table, then selects the first entry through SkillSys, which holds the
 * current choice. setCurSelectSkillItemId draws that choice: highlight, name, description and
 * cost. The use button reads the choice back from SkillSys, compares its cost with the MP of the
 * participant whose order is being given, and passes control to the battle window.
 */
#include "game/battle/battle_skill_wnd.h"

#include "engine/layout.h"
#include "game/battle/battle_sys.h"
#include "game/battle/battle_wnd.h"
#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/skill_sys.h"

namespace game {

namespace {

constexpr int kNotEnoughMp = 1836;

// The learned skills of rows 1 .. rowCount of a hero's table, in row order, as the map's skill page lists
// them.
template <class Record>
std::vector<int> learnedInTable(int roleIndex, int rowCount) {
  // Table rows count from 1, hence the inclusive loop. A skill is listed only if its value for
  // this hero is exactly 1.
  ResSvc& res = *ResSvc::Instance;
  std::vector<int> skills;
  for (int row = 1; row <= rowCount; ++row) {
    const int skillId = res.rowOrDefault<Record>(row, res.engine()->log()).skillId;
    if (SkillSys::Instance->getRoleSkillValue(roleIndex, skillId) == 1) skills.push_back(skillId);
  }
  return skills;
}

// Each hero has a table type of its own, so the index selects the template instance as well as the
// row count. Any other index yields an empty list.
std::vector<int> battleSkills(int roleIndex) {
  switch (roleIndex) {
    case 0:
      return learnedInTable<Cfg_Hero01Skills>(0, Constants::HERO_01_SKILL_COUNT);
    case 1:
      return learnedInTable<Cfg_Hero02Skills>(1, Constants::HERO_02_SKILL_COUNT);
    case 2:
      return learnedInTable<Cfg_Hero03Skills>(2, Constants::HERO_03_SKILL_COUNT);
    default:
      return {};
  }
}

}  // namespace

void BattleSkillWnd::awake() {
  WIRE_BUTTON("Btn_Use", onBtnSureClicked);
  // The window's own object acts as the mask: a click on it closes the menu.
  WIRE_BUTTON(&object(), onBtnMaskClicked);
}

void BattleSkillWnd::start() {
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* title = widget<engine::Text>("Text_Tittle")) texts.setLanguageText(*title, 34);
  if (auto* sure = widget<engine::Text>("Text_Sure")) texts.setLanguageText(*sure, 32);
}

// Must be called for each hero whose menu is opened, since the list is rebuilt only from here.
void BattleSkillWnd::setRoleIndex(int roleIndex) {
  _roleIndex = roleIndex;
  ReflushItems();
}

void BattleSkillWnd::ReflushItems() {
  // Emptied before the cells are destroyed, so it never lists the cells of the previous hero.
  m_curSkillObjList.clear();
  engine::Object* content = part("scrollContent");
  // Without the content node the list stays empty and the selection in SkillSys is left as it was.
  if (!content) return;
  content->destroyChildrenImmediate();
  auto& layouts = engine()->service<engine::Layouts>();
  // An empty result selects -1 below, which hides the details and the use button.
  const std::vector<int> skills = battleSkills(_roleIndex);
  for (int skillId : skills)
    if (engine::Object* cell = layouts.instantiate("Prefabs/Item/Item_Skill", *content))
      if (auto* item = cell->getComponent<SkillItem>()) {
        item->setItemId(skillId);
        m_curSkillObjList.push_back(item);
      }
  // The menu is shown before it is filled, so the selection reaches it through SkillSys.
  SkillSys::Instance->setCurSelectSkillItemId(skills.empty() ? -1 : skills.front());
}

// -1 means no selection: both parts are hidden and the old texts stay unchanged behind them.
void BattleSkillWnd::setCurSelectSkillItemId(int itemId) {
  const bool any = itemId != -1;
  if (engine::Object* info = part("Go_ItemInfoLayer")) info->setActive(any);
  if (engine::Object* use = part("Btn_Use")) use->setActive(any);
  if (!any) return;
  for (const engine::Weak<SkillItem>& cell : m_curSkillObjList) {
    SkillItem* item = cell.get();
    // The list holds weak references, so a cell destroyed since the last refill reads as null and
    // is passed over.
    if (!item) continue;
    if (item->getItemId() == itemId)
      item->ItemSelect();
    else
      item->ItemUnSelect();
  }
  ResSvc& res = *ResSvc::Instance;
  // Costs and texts come from the Skill table by skill id, not from the hero's table that supplied
  // the list.
  const Cfg_Skill& skill = res.rowOrDefault<Cfg_Skill>(itemId, res.engine()->log());
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, skill.name);
  if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, skill.desc);
  if (auto* cost = widget<engine::Text>("Text_Cost"))
    texts.setLanguageText(*cost, texts.getLanguageString(13) + ": " + std::to_string(skill.costMp));
}

void BattleSkillWnd::onBtnSureClicked() {
  SoundSys::Instance->playSoundEffect(130);
  BattleSys& battle = *BattleSys::Instance;
  ResSvc& res = *ResSvc::Instance;
  const Cfg_Skill& skill =
      res.rowOrDefault<Cfg_Skill>(SkillSys::Instance->m_curSelectSkillItemId, res.engine()->log());
  // Equal MP is enough: a cost of 20 passes with 20 MP and fails with 19. Nothing is deducted
  // here; on failure the hint appears and the menu stays open for another choice.
  if (battle.getRoleCurMp(battle.getCurOrderIndex()) < skill.costMp) {
    MapUISys::Instance->showTiShiWnd(true);
    MapUISys::Instance->setTiShiWords(LanguageSvc::Instance->getLanguageString(kNotEnoughMp));
    return;
  }
  // The battle window hides the menu once it takes the skill; a skill it cannot aim keeps the menu open.
  if (BattleWnd* wnd = battle._battleWnd.get()) wnd->onSkillSure();
}

// Only hides the window. The selection in SkillSys stays, and no order is changed here.
void BattleSkillWnd::onBtnMaskClicked() {
  object().setActive(false);
}

}  // namespace game
