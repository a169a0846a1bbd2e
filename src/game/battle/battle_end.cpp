// The end of a battle on BattleSys: the values the end windows show, the chain of victory windows and the way
// out of a won battle.
#include "game/battle/battle_sys.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/map/map_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

constexpr int kItem88 = 88;

// An id listed twice is booked in full, because the bag count is read again for every entry: 3 in
// the bag and entries of 2 and 1 give 5, then 6.
void bookItems(const std::vector<ItemCount>& items) {
  SaveSys& save = *SaveSys::Instance;
  for (const ItemCount& item : items)
    save.setBagObjNum(item.id, satAdd(save.getBagObjNum(item.id), item.count));
}

// The windows are held weakly: one that no longer exists is skipped, so the show methods below
// need no check of their own.
void showWindow(const engine::Weak<WindowRoot>& window, bool isShow) {
  if (WindowRoot* shown = window.get()) shown->SetWndState(isShow);
}

}  // namespace

void BattleSys::onSuccessRecovery() {
  applyVictoryRecovery(*this);
  for (int hero = 0; hero < kBattleSideSize; ++hero) roleDateChanged(hero);
}

void BattleSys::escapeBattle() {
  keepBattleEquip();
  MapSys::Instance->EnterMap(MapSys::Instance->m_curMapId);
}

void BattleSys::onFailedRecords() {
  keepBattleEquip();
  applyDefeatHp(*this);
}

// Each call rolls afresh and pays at once, so a second call for the same victory would pay a
// second time.
BattleRewards BattleSys::payRewards() {
  BattleRewards rewards = rollRewards(*this, rules());
  shareExp(*this, rewards.exp);
  SaveSys& save = *SaveSys::Instance;
  save.m_moneyNum = satAdd(save.m_moneyNum, rewards.money);
  bookItems(rewards.drops);
  return rewards;
}

int BattleSys::levelUpRoleIndex() const {
  // The game:: prefix selects the free function; the bare name would find this member, which takes
  // no arguments.
  return game::levelUpRoleIndex(*this, rules());
}

LevelUpLines BattleSys::levelUp(int roleIndex) {
  const LevelUpLines lines = applyLevelUp(*this, rules(), roleIndex);
  if (lines.learnSkill != 0)
    if (SkillSys* skills = SkillSys::Instance) skills->setRoleSkillValue(roleIndex, lines.learnSkill, 1);
  // Announced last, so that listeners find both the new level and the learned skill in place.
  roleDateChanged(roleIndex);
  return lines;
}

std::vector<ItemCount> BattleSys::payPrizes(int battleId) {
  const int switch54 = StorySys::Instance ? StorySys::Instance->getStoryDate(54) : 0;
  std::vector<ItemCount> prizes = battlePrizes(rules(), battleId, switch54);
  bookItems(prizes);
  return prizes;
}

bool BattleSys::onCheckLevelUp() {
  const int hero = levelUpRoleIndex();
  if (hero < 0) return false;
  // Stored before the window opens, because the window shows the level of the hero found here.
  m_levelUpRoleIndex = hero;
  showLevelUpWnd(true);
  return true;
}

bool BattleSys::checkSpecialGetObj() {
  // The first prize field alone decides; 0 there means no prize window, whatever the other fields
  // hold.
  if (rules().row<Cfg_Battle>(m_curBattleId).object_01 == 0) return false;
  showBattleGetObjWnd(true);
  return true;
}

void BattleSys::onBattleSuccessEnd() {
  syncHeroDate();
  const SaveSys& save = *SaveSys::Instance;
  const bool wears88 = save.getRoleEquip(2, 0) == kItem88 || save.getRoleEquip(2, 1) == kItem88;
  VictoryExit exit = victoryExit(rules(), m_curBattleId, wears88);
  if (exit.nextBattleId != 0) {
    // A follow-on battle that starts ends the exit here: no map is entered and no story group is
    // set.
    if (enterBattle(exit.nextBattleId)) return;
    // A follow-on battle that cannot start leaves like any other victory.
    exit = VictoryExit{};
    // This runs after the refused enterBattle and relies on m_curBattleId still naming the battle
    // just won.
    if (const int group = rules().row<Cfg_Battle>(m_curBattleId).storyGroupId) exit.storyGroups = {group};
  }
  MapSys& map = *MapSys::Instance;
  if (exit.warp)
    map.WarpMap(exit.warpMapId, exit.warpPos);
  else
    map.EnterMap(map.m_curMapId);
  // The story groups are set after the map call, so they start from the map the party leaves to.
  if (StorySys* story = StorySys::Instance)
    for (int group : exit.storyGroups) story->setCurSoryGroupId(group);
}

void BattleSys::showSuccessWnd(bool isShow) {
  showWindow(m_successWnd, isShow);
}
void BattleSys::showDeadWnd(bool isShow) {
  showWindow(m_deadWnd, isShow);
}
void BattleSys::showLevelUpWnd(bool isShow) {
  showWindow(m_levelUpWnd, isShow);
}
void BattleSys::showBattleGetObjWnd(bool isShow) {
  showWindow(m_battleGetObjWnd, isShow);
}

}  // namespace game
