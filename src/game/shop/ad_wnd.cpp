/*
 * Sells goods for the points in SaveSys::m_adNum and starts the advertisements that earn them. A
 * selection goes to BagSys when it exists, and the callback registered by InitWnd hands it to
 * setCurSelectObjId, which marks the cell and fills the texts; buying then reads the selected item
 * back. Store rows are looked up by item id, with row 0 meaning none. The cool-down lives in
 * MapUISys, and update copies it to the watch button.
 */
#include "game/shop/ad_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/party/bag_sys.h"
#include "game/save/notice.h"
#include "game/save/save_sys.h"
#include "game/shop/ads_svc.h"

namespace game {

namespace {

constexpr int kPriceLabel = 29;
constexpr int kCooldownLabel = 1879;
constexpr int kTitle = 1880;
constexpr int kBuyButton = 1881;
constexpr int kPoints = 1882;
constexpr int kWatchButton = 1883;
constexpr int kTips = 1884;
constexpr int kNotEnoughPoints = 1885;
constexpr int kBought = 1886;

// Rows 1 and 2 sell money, whatever item stands for them in the list.
constexpr int kPurseRow = 1;
constexpr int kPurseMoney = 10000;
constexpr int kChestRow = 2;
constexpr int kChestMoney = 50000;

// The full-width colon the store puts after its labels.
constexpr const char* kColon = "\xEF\xBC\x9A";

std::string text(int textId) {
  return LanguageSvc::Instance->getLanguageString(textId);
}

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

// Selecting through BagSys keeps its m_curSelectBagObjId in step with the marked cell, because
// onBtnBuyClicked prefers that field; without a BagSys the store marks the item itself.
void selectThroughBag(AdWnd& store, int objId) {
  if (BagSys* bag = BagSys::Instance)
    bag->setCurSelectBagObjId(objId);
  else
    store.setCurSelectObjId(objId);
}

}  // namespace

int cooldownSeconds(float seconds) {
  // NaN and the infinities read 0; NaN would otherwise pass the clamp and reach a cast that is
  // undefined for it.
  if (!std::isfinite(seconds)) return 0;
  const double nearest = std::nearbyint(static_cast<double>(seconds));  // ties to even
  // The clamp comes before the cast, as converting a double outside the range of int is undefined:
  // 40000 seconds read 32767.
  return static_cast<int>(std::clamp<double>(nearest, INT16_MIN, INT16_MAX));
}

void AdWnd::awake() {
  WIRE_BUTTON("Btn_Buy", onBtnBuyClicked);
  WIRE_BUTTON("Btn_Ad", onBtnAdClicked);
  WIRE_BUTTON("Btn_Close", onBtnCloseClicked);
}

void AdWnd::update(float /*dt*/) {
  refreshWatchButton();
}

void AdWnd::InitWnd() {
  if (!m_built) {
    m_built = true;
    if (BagSys* bag = BagSys::Instance)
      bag->setSelectionList(BagList::AdWnd, this, [this](int objId) { setCurSelectObjId(objId); });
    const LanguageSvc& language = *LanguageSvc::Instance;
    const std::pair<const char*, int> labels[] = {{"Text_Tittle", kTitle},
                                                  {"Text_BtnBuy", kBuyButton},
                                                  {"Text_BtnAd", kWatchButton},
                                                  {"Text_Tips", kTips}};
    for (const auto& [name, textId] : labels)
      if (auto* label = widget<engine::Text>(name)) language.setLanguageText(*label, textId);
    // This comes after setSelectionList because it already selects the first cell through the bag.
    ReflushStore();
  }
  reflushWnd();
  refreshWatchButton();
  // An item the store does not list, or the initial -1, finds row 0 and gives way to the first
  // cell; an empty list gives -1, which empties the texts.
  int marked = m_markedObjId;
  if (getStoreIdFrameObjId(marked) == 0)
    marked = m_curItemList.empty() || !m_curItemList.front() ? -1 : m_curItemList.front()->getItemId();
  selectThroughBag(*this, marked);
}

void AdWnd::ReflushStore() {
  m_curItemList.clear();
  engine::Object* content = part("Go_ScrollViewContent");
  if (!content) return;
  std::vector<int> ids;
  for (const Cfg_AdStore& row : ResSvc::Instance->cfgDic_AdStore) ids.push_back(row.objId);
  m_curItemList = createBagItems(*content, ids);
  selectThroughBag(*this, m_curItemList.empty() ? -1 : m_curItemList.front()->getItemId());
}

void AdWnd::reflushWnd() {
  const int points = SaveSys::Instance ? SaveSys::Instance->m_adNum : 0;
  setText("Text_TotalMoney", text(kPoints) + kColon + std::to_string(points));
}

void AdWnd::setCurSelectObjId(int objId) {
  const int row = getStoreIdFrameObjId(objId);
  m_markedObjId = row == 0 ? -1 : objId;
  markBagItems(m_curItemList, m_markedObjId);
  if (row == 0) {
    for (const char* name : {"Text_Name", "Text_Price", "Text_Desc"}) setText(name, "");
    return;
  }
  ResSvc& res = *ResSvc::Instance;
  const Cfg_AdStore& goods = *res.GetCfg_AdStore(row);
  setText("Text_Name", text(bagObjRow(objId).name));
  setText("Text_Desc", text(goods.desc));
  setText("Text_Price", text(kPriceLabel) + ": " + std::to_string(goods.price) + text(kPoints));
}

int AdWnd::getStoreIdFrameObjId(int ObjId) const {
  for (const Cfg_AdStore& row : ResSvc::Instance->cfgDic_AdStore)
    if (row.objId == ObjId) return row.Id;
  return 0;
}

void AdWnd::onBtnBuyClicked() {
  SaveSys* save = SaveSys::Instance;
  const int objId = BagSys::Instance ? BagSys::Instance->m_curSelectBagObjId : m_markedObjId;
  const int row = getStoreIdFrameObjId(objId);
  if (!save || row == 0) return;  // nothing of the store is selected
  const int price = ResSvc::Instance->GetCfg_AdStore(row)->price;
  // A price equal to the points is accepted: 5 points buy goods at 5 and leave 0.
  if (save->m_adNum < price) {
    showNotice(*engine(), kNotEnoughPoints);
    return;
  }
  save->m_adNum = satSub(save->m_adNum, price);
  reflushWnd();
  showNotice(*engine(), kBought);
  // Only goods from the other rows enter the bag, one per purchase; with 10000 money in hand, row
  // 2 leaves 60000.
  if (row == kPurseRow)
    save->m_moneyNum = satAdd(save->m_moneyNum, kPurseMoney);
  else if (row == kChestRow)
    save->m_moneyNum = satAdd(save->m_moneyNum, kChestMoney);
  else
    save->setBagObjNum(objId, satAdd(save->getBagObjNum(objId), 1));
}

void AdWnd::onBtnAdClicked() {
  playButtonSound();
  // The cool-down starts with the press and not with the reward, so closing the advertisement
  // early does not shorten it.
  if (MapUISys* ui = MapUISys::Instance) ui->m_showAdTimer = Constants::AD_SHOW_CD;
  // At once, so a second press in this very frame finds the button closed.
  refreshWatchButton();
  if (AdsSvc* ads = AdsSvc::Instance) ads->ShowRewardedAd(AdUnitType_FreeGold);
}

void AdWnd::onBtnCloseClicked() {
  playButtonSound();
  if (AdsSvc* ads = AdsSvc::Instance) ads->showAdWnd(false);
}

// The button follows the raw timer while the text shows the rounded one, so 0.4 seconds left read
// 0s with the button still closed. Without a MapUISys the timer counts as 0 and the button is
// open.
void AdWnd::refreshWatchButton() {
  const float timer = MapUISys::Instance ? MapUISys::Instance->m_showAdTimer : 0;
  const bool ready = timer <= 0;
  if (auto* watch = widget<engine::Button>("Btn_Ad")) watch->interactable = ready;
  engine::Object* cd = part("Text_Cd");
  if (!cd) return;
  cd->setActive(!ready);
  if (!ready)
    setText("Text_Cd", text(kCooldownLabel) + kColon + std::to_string(cooldownSeconds(timer)) + "s");
}

void AdWnd::setText(const char* name, const std::string& value) const {
  if (auto* label = widget<engine::Text>(name)) label->text = value;
}

}  // namespace game
