/*
 * Lists the learned skills of one hero, shows the selected one and casts it on the map.
 * setRoleIndex rebuilds the cells, and the rebuild sets the selection in SkillSys, which calls
 * back into setCurSelectSkillItemId here to mark the cell and fill the panel. The selected id
 * therefore lives in SkillSys, and the cast reads it from there. HP and MP changes go through
 * SaveSys.
 */
#include "game/party/skill_wnd.h"


#include "engine/layout.h"
#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/notice.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

constexpr int kMpLabel = 13;
constexpr int kUseButton = 32;
constexpr int kNoMpNotice = 1836;
constexpr int kUsedNotice = 1842;
constexpr int kSelfHeal = 3;
constexpr int kPartyHeal = 4;

// The skill of row `row` of hero r's table; 0 for a missing row.
int tableSkill(const ConfigTables& tables, engine::Log& log, int roleIndex, int row) {
  switch (roleIndex) {
    case 0:
      return tables.rowOrDefault<Cfg_Hero01Skills>(row, log).skillId;
    case 1:
      return tables.rowOrDefault<Cfg_Hero02Skills>(row, log).skillId;
    case 2:
      return tables.rowOrDefault<Cfg_Hero03Skills>(row, log).skillId;
    default:
      return 0;
  }
}

constexpr int kSkillCounts[] = {Constants::HERO_01_SKILL_COUNT, Constants::HERO_02_SKILL_COUNT,
                                Constants::HERO_03_SKILL_COUNT};

}  // namespace

void SkillWnd::start() {
  if (auto* caption = widget<engine::Text>("Text_BtnUse"))
    LanguageSvc::Instance->setLanguageText(*caption, kUseButton);
  WIRE_BUTTON("Btn_Use", onBtnSureClicked);
}

void SkillWnd::setRoleIndex(int roleIndex) {
  _roleIndex = roleIndex;
  reflushItems();
}

void SkillWnd::reflushItems() {
  engine::Object* content = part("Go_ScrollViewContent");
  // The old cells are destroyed at once, before new ones are added under the same parent, and the
  // weak references to them are dropped with them.
  if (content) content->destroyChildrenImmediate();
  m_curSkillObjList.clear();
  _skillIdVec.clear();
  const SkillSys& skills = *SkillSys::Instance;
  if (_roleIndex >= 0 && _roleIndex < kHeroCount)
    for (int row = 1; row <= kSkillCounts[_roleIndex]; ++row) {
      const int skillId = tableSkill(*ResSvc::Instance, engine()->log(), _roleIndex, row);
      // Walking the table rather than the learned list gives row order whatever the order of
      // learning, and a learned skill that has no row in the hero's table is not listed.
      if (skillId != 0 && skills.getRoleSkillValue(_roleIndex, skillId) == 1) _skillIdVec.push_back(skillId);
    }
  auto& layouts = engine()->service<engine::Layouts>();
  for (int skillId : _skillIdVec) {
    engine::Object* cell = content ? layouts.instantiate(PathDefine::PrebUrl_SkillItem, *content) : nullptr;
    SkillItem* item = cell ? cell->getComponent<SkillItem>() : nullptr;
    if (!item) break;  // no cell template: the list stays empty (logged by the layouts)
    item->setItemId(skillId);
    m_curSkillObjList.emplace_back(item);
  }
  // The selection goes through SkillSys instead of straight to this page, so that the stored id
  // and another shown list change with it.
  SkillSys::Instance->setCurSelectSkillItemId(_skillIdVec.empty() ? -1 : _skillIdVec.front());
}

void SkillWnd::setCurSelectSkillItemId(int itemId) {
  engine::Object* info = part("Go_ItemInfoLayer");
  engine::Object* use = part("Btn_Use");
  // This returns before the table lookup, so -1 is never searched for as a skill id. The cells
  // keep their marks, which does not matter after a rebuild that made none.
  if (itemId == -1) {
    if (info) info->setActive(false);
    if (use) use->setActive(false);
    return;
  }
  for (const auto& cell : m_curSkillObjList)
    if (SkillItem* item = cell.get()) item->m_itemId == itemId ? item->ItemSelect() : item->ItemUnSelect();
  const Cfg_Skill& skill = ResSvc::Instance->rowOrDefault<Cfg_Skill>(itemId, engine()->log());
  if (info) info->setActive(true);
  // Hiding the button is what keeps a skill whose mapUse is not 1 from being cast here;
  // onBtnSureClicked relies on it and does not test mapUse again.
  if (use) use->setActive(skill.mapUse == 1);
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, skill.name);
  if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, skill.desc);
  if (auto* price = widget<engine::Text>("Text_Price"))
    price->text = texts.getLanguageString(kMpLabel) + ": " + std::to_string(skill.costMp);
}

void SkillWnd::onBtnSureClicked() {
  SoundSys::Instance->playSoundEffect(130);
  const int skillId = SkillSys::Instance->getSelectSkillId();
  const int caster = MapUISys::Instance->m_curHeadIndex;
  SaveSys& save = *SaveSys::Instance;
  if (caster < 0 || caster >= kHeroCount) return;
  const Cfg_Skill& skill = ResSvc::Instance->rowOrDefault<Cfg_Skill>(skillId, engine()->log());
  HeroInfo& hero = save.m_heroInfoArray[caster];
  // The cost is tested before anything changes. With 10 MP a skill costing 10 can be cast and
  // leaves 0; with 9 MP only the notice appears.
  if (hero.m_curMp < skill.costMp) return showNotice(*engine(), kNoMpNotice);
  save.setRoleCurMp(caster, satSub(hero.m_curMp, skill.costMp));
  // Takes a hero index so that both kinds of healing share it. The current HP is read anew for
  // each hero: 40 HP and an hpChange of 30 pass 70 to setRoleCurHp.
  auto heal = [&save, &skill](int h) {
    save.setRoleCurHp(h, satAdd(save.m_heroInfoArray[h].m_curHp, skill.hpChange));
  };
  if (skill.type == kSelfHeal) heal(caster);
  // A party heal is paid for once, by the caster, and then reaches each hero who is present, the
  // caster included if present.
  if (skill.type == kPartyHeal)
    for (int h = 0; h < kHeroCount; ++h)
      if (save.isHeroPresent(h)) heal(h);
  showNotice(*engine(), kUsedNotice);
}

}  // namespace game
