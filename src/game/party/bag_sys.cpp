/*
 * Passes one bag selection on to the windows that list items, and applies an item to a hero
 * outside battle. InitSys fills the table of list windows that setCurSelectBagObjId walks; other
 * windows join or leave it through setSelectionList. useProp works on the live hero records of
 * SaveSys, then redraws the hero sheet and relists the bag page.
 */
#include "game/party/bag_sys.h"

#include <string>

#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/core/windows.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_item.h"
#include "game/party/choose_equip_wnd.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

constexpr int kItemUsedSound = 129;
constexpr int kFullHpItemId = 181;
constexpr int kFullMpItemId = 164;
constexpr int kFirstUsableType = 18;
constexpr int kLastUsableType = 21;
enum UseType { Use_OneHero = 1, Use_Party = 2 };

bool isUsable(const Cfg_BagObj& row) {
  return row.type >= kFirstUsableType && row.type <= kLastUsableType;
}

const Cfg_UseObject& useRow(int objId) {
  ResSvc& res = *ResSvc::Instance;
  return res.rowOrDefault<Cfg_UseObject>(objId, res.engine()->log());
}

// Restores HP by `hp`, then MP by `mp`, each held within 0 .. its maximum.
void restore(SaveSys& save, int heroIndex, const Cfg_UseObject& use) {
  // A reference, so the MP line reads the record as the HP call left it. With 90 of 100 HP, a
  // restore of 50 ends at 100.
  const HeroInfo& hero = save.m_heroInfoArray[heroIndex];
  save.setRoleCurHp(heroIndex, satAdd(hero.m_curHp, use.hp));
  save.setRoleCurMp(heroIndex, satAdd(hero.m_curMp, use.mp));
}

}  // namespace

bool canUseFromBag(int objId) {
  // Returns before the type and the UseObject row are read, so the tables cannot hide the warp
  // item.
  if (objId == kWarpItemId) return true;
  return isUsable(bagObjRow(objId)) && useRow(objId).battleUseOnly == 0;
}

void BagSys::InitSys() {
  publishInstance();
  m_curSelectBagObjId = -1;
  BagWnd* bag = windowOnRoot<BagWnd>(object(), "BagWnd");
  m_bagWnd = bag;
  // The callbacks capture raw window pointers. setCurSelectBagObjId resolves the weak reference
  // stored beside each one before calling it, so a callback must always be paired with its own
  // window.
  setSelectionList(BagList::BagWnd, bag, [bag](int id) { bag->setCurSelectBagObjId(id); });
  MapUISys* ui = MapUISys::Instance;
  ChooseEquipWnd* chooser = ui ? ui->m_chooseEquipWnd.get() : nullptr;
  // Without a map UI or chooser the pointer is null, and setSelectionList then drops the callback
  // that would dereference it.
  setSelectionList(BagList::ChooseEquipWnd, chooser,
                   [chooser](int id) { chooser->setCurSelectBagObjId(id); });
  for (auto [list, shop] :
       {std::pair<BagList, ShopWnd*>{BagList::BuyWnd, ui ? ui->m_buyWnd.get() : nullptr},
        std::pair<BagList, ShopWnd*>{BagList::SellWnd, ui ? ui->m_sellWnd.get() : nullptr}})
    setSelectionList(list, shop, [shop = shop](int id) { shop->setCurSelectObjId(id); });
}

void BagSys::showBagWnd(bool isShow) {
  if (BagWnd* page = m_bagWnd.get()) page->SetWndState(isShow);
}

void BagSys::setCurSelectBagObjId(int objId) {
  // Stored before the lists are told, so a callback that asks for the selection gets the new one.
  // Hidden windows are skipped and do not catch up by themselves.
  m_curSelectBagObjId = objId;
  for (const SelectionList& list : m_selectionLists) {
    const WindowRoot* wnd = list.wnd.get();
    if (wnd && wnd->object().activeInHierarchy()) list.show(objId);
  }
}

void BagSys::setSelectionList(BagList list, WindowRoot* wnd, std::function<void(int)> show) {
  m_selectionLists[static_cast<std::size_t>(list)] = {wnd, wnd ? std::move(show) : nullptr};
}

void BagSys::useProp(int roleIndex, int propId) {
  SaveSys& save = *SaveSys::Instance;
  if (roleIndex < 0 || roleIndex >= kHeroCount || !isUsable(bagObjRow(propId))) return;
  // The last check before anything changes: past this point the unit is spent.
  if (save.getBagObjNum(propId) < 1) {
    engine()->log().warning("bag", "item " + std::to_string(propId) + " not used: the bag holds none");
    return;
  }
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(kItemUsedSound);
  save.setBagObjNum(propId, satSub(save.getBagObjNum(propId), 1));

  const Cfg_UseObject& use = useRow(propId);
  HeroInfo& hero = save.m_heroInfoArray[roleIndex];
  // Bonuses come before the restore, so it fills up to the raised maximum: at 90 of 100 HP, an
  // item giving 20 maximum HP and 50 HP ends at 120, not 100.
  applyStatBonus(statsOf(hero), use);
  // A lowered maximum takes the current value down with it.
  save.setRoleCurHp(roleIndex, hero.m_curHp);
  save.setRoleCurMp(roleIndex, hero.m_curMp);

  if (use.type == Use_OneHero) {
    // These two items are told by id, and their row's HP and MP amounts are not used.
    if (propId == kFullHpItemId)
      save.setRoleCurHp(roleIndex, hero.m_maxHp);
    else if (propId == kFullMpItemId)
      save.setRoleCurMp(roleIndex, hero.m_maxMp);
    else
      restore(save, roleIndex, use);
  } else if (use.type == Use_Party) {
    // Only the restore reaches the whole party; the stat bonus above went to roleIndex alone.
    for (int i = 0; i < kHeroCount; ++i)
      if (save.isHeroPresent(i)) restore(save, i, use);
  }

  // Redraws the hero the sheet is showing, who need not be roleIndex.
  if (MapUISys* ui = MapUISys::Instance)
    if (HeroInfoWnd* sheet = ui->m_heroInfoWnd.get()) sheet->reflushHeroInfo(ui->m_curHeadIndex);
  // Relisting drops an item whose count fell to 0 and moves the selection to the first item.
  if (BagWnd* page = m_bagWnd.get()) page->ReflushBagPage(page->getCurBagPage());
}

}  // namespace game
