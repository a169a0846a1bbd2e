// The item commands: the item menu hands over a throwable or a usable item, the battle window leads the
// choice of its target (at once when only one fits) and places the command, paying one unit of the item.
#include "game/battle/battle_bag_wnd.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_wnd.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// Read from the bag at each use, so the selection must stay as it is from the choice of the item
// until its command is placed.
int chosenItem() {
  return BagSys::Instance->m_curSelectBagObjId;
}

}  // namespace

void BattleWnd::onBtn02Clicked() {
  SoundSys::Instance->playSoundEffect(130);
  showPropMenu(false);
  // Worked out before the layer changes, so one button both opens and closes the menu; the page
  // goes back to 0 only on opening.
  const bool opening = !(_daoJuLayer && _daoJuLayer->activeSelf());
  showDaoJuLayer(opening);
  if (opening && m_battleBagWnd) m_battleBagWnd->setCurBagPage(0);
}

void BattleWnd::placeItemOrder(int targetIndex, int orderType) {
  SaveSys& save = *SaveSys::Instance;
  const int item = chosenItem();
  // The unit is paid when the command is placed, not when it is played out, and the saturating
  // subtraction keeps the count from wrapping at 0.
  save.setBagObjNum(item, satSub(save.getBagObjNum(item), 1));
  placeOrder(targetIndex, orderType, item);
}

void BattleWnd::onTouZhiSure() {
  hideTargetMarks();
  _bmState = BM_State_TouZhi_Tar;
  showDaoJuLayer(false);
  const OrderType type = throwOrderType(BattleSys::Instance->rules(), chosenItem());
  // This type needs no choice: the command gets the fixed target 4, the middle monster position,
  // and the next hero is asked.
  if (type == Order_Type_06) {
    placeItemOrder(4, type);
    changeNextOrder();
    return;
  }
  if (livingMonsterCount() == 1) {
    setTouZhiTarIndex(firstLivingMonster());
    return;
  }
  // The main buttons stay locked until a target is tapped; changeNextOrder unlocks them.
  setMainButtons(false);
  for (int p = 3; p <= 5; ++p)
    if (actorAt(p) && actorAt(p)->isLiving()) pointAt(p);
}

void BattleWnd::onShiYongSure() {
  hideTargetMarks();
  _bmState = BM_State_ShiYong_Tar;
  showDaoJuLayer(false);
  const OrderType type = useObjectOrderType(BattleSys::Instance->rules(), chosenItem());
  if (type == Order_Type_08) {
    placeItemOrder(0, type);
    changeNextOrder();
    return;
  }
  // The shortcut is for type 09 alone. Type 11 can also go to a fallen hero, so a single living
  // hero does not settle the target.
  if (type == Order_Type_09 && livingHeroCount() == 1) {
    setShiYongTarIndex(firstLivingHero());
    return;
  }
  setMainButtons(false);
  // A reviving item may go to a fallen hero as well.
  for (int p = 0; p <= 2; ++p)
    if (BattleRole* hero = actorAt(p);
        hero && (type == Order_Type_11 ? hero->object().activeSelf() : hero->isLiving()))
      pointAt(p);
}

void BattleWnd::setTouZhiTarIndex(int targetIndex) {
  // The type can be fixed here: onTouZhiSure has already dealt with type 06, and a tap gets this
  // far only with type 07.
  placeItemOrder(targetIndex, Order_Type_07);
  changeNextOrder();
}

void BattleWnd::setShiYongTarIndex(int targetIndex) {
  placeItemOrder(targetIndex, useObjectOrderType(BattleSys::Instance->rules(), chosenItem()));
  changeNextOrder();
}

void BattleWnd::clickedItemTarget(int roleIndex) {
  const BattleRules rules = BattleSys::Instance->rules();
  if (_bmState == BM_State_TouZhi_Tar) {
    if (roleIndex >= 3 && throwOrderType(rules, chosenItem()) == Order_Type_07) setTouZhiTarIndex(roleIndex);
    return;
  }
  // A usable item goes to the heroes' side, so a tap on positions 3 to 5 is ignored and the choice
  // stays open.
  if (roleIndex > 2) return;
  const OrderType type = useObjectOrderType(rules, chosenItem());
  if (type == Order_Type_11 || (type == Order_Type_09 && actorAt(roleIndex)->isLiving()))
    setShiYongTarIndex(roleIndex);
}

}  // namespace game
