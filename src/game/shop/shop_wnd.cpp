/*
 * Keeps the selection, the quantity and the texts of a shop window in step. fillList rebuilds the
 * cells and selects the first, through the bag system when there is one. setCurSelectObjId fills
 * or hides the panel and ends in setSelectItemNum, which the add and reduce buttons also use.
 * Subclasses supply the price, the captions and the limit for raising.
 */
#include "game/shop/shop_wnd.h"

#include <algorithm>

#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/frontend/sound_sys.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/shop_stock.h"

namespace game {

namespace {
constexpr int kPriceLabel = 29;
constexpr int kCloseCaption = 1856;
constexpr int kTotalLabel = 1858;
constexpr int kMoneyLabel = 1859;

// A text "Price" with the number 30 gives "Price: 30".
std::string labelled(int textId, std::int64_t number) {
  return LanguageSvc::Instance->getLanguageString(textId) + ": " + std::to_string(number);
}
}  // namespace

void ShopWnd::awake() {
  WIRE_BUTTON("Btn_Add", onBtnAddClicked);
  WIRE_BUTTON("Btn_Reduce", onBtnReduceClicked);
  WIRE_BUTTON("Btn_Sure", onBtnSureClicked);
  WIRE_BUTTON("Btn_Cancle", onBtnCancleClicked);
  // An empty shop shows no panel, but its close button is labelled all the same.
  if (auto* caption = widget<engine::Text>("Text_BtnCancle"))
    LanguageSvc::Instance->setLanguageText(*caption, kCloseCaption);
}

void ShopWnd::setCurSelectObjId(int objId) {
  // The list test is needed because selectShopItem passes the same id to both shops, and it may be
  // in neither list.
  const bool shown = objId != -1 && listsItem(m_curItemList, objId);
  _selectItemId = shown ? objId : -1;
  if (engine::Object* panel = part("ItemInfoLayer")) panel->setActive(shown);
  markBagItems(m_curItemList, _selectItemId);
  if (shown) {
    const LanguageSvc& texts = *LanguageSvc::Instance;
    const Cfg_BagObj& row = selectedRow();
    if (auto* caption = widget<engine::Text>("Text_BtnSure")) texts.setLanguageText(*caption, confirmText());
    if (auto* caption = widget<engine::Text>("Text_BtnCancle"))
      texts.setLanguageText(*caption, kCloseCaption);
    if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, row.name);
    if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, row.description);
    setText("Text_Price", labelled(kPriceLabel, unitPrice(row)));
  }
  // Comes last, because the total and the button states are worked out from the selection stored
  // above.
  setSelectItemNum(0);
}

void ShopWnd::setSelectItemNum(int n) {
  _selectItemNum = std::max(n, 0);
  setInteractable("Btn_Reduce", _selectItemNum > 0);
  // canRaise reads the quantity just stored: in the sell window, with 3 held, a quantity of 3
  // turns the button off.
  setInteractable("Btn_Add", canRaise());
  // selectedRow needs a selection, so without one the price is 0 and so is the total.
  const int price = _selectItemId == -1 ? 0 : unitPrice(selectedRow());
  setText("Text_Num", std::to_string(_selectItemNum));
  setText("Text_ChangeNum", labelled(quantityText(), _selectItemNum));
  setText("Text_TotalPrice", labelled(kTotalLabel, shopTotal(_selectItemNum, price)));
  setText("Text_TotalMoney", labelled(kMoneyLabel, SaveSys::Instance->getMoneyNum()));
}

void ShopWnd::onBtnAddClicked() {
  playButtonSound();
  setSelectItemNum(satAdd(_selectItemNum, 1));
}

void ShopWnd::onBtnReduceClicked() {
  playButtonSound();
  // At 0 this passes -1, which setSelectItemNum turns back into 0.
  setSelectItemNum(satSub(_selectItemNum, 1));
}

std::vector<int> ShopWnd::listedItems() const {
  std::vector<int> ids;
  // The cells are weak references; one that is gone is skipped, so the result can be shorter than
  // the list.
  for (const engine::Weak<BagItem>& cell : m_curItemList)
    if (const BagItem* item = cell.get()) ids.push_back(item->getItemId());
  return ids;
}

void ShopWnd::fillList(const std::vector<int>& itemIds) {
  // Nothing of the old list stays selected, even if the new selection cannot reach a hidden window.
  _selectItemId = -1;
  // Cleared first, so a window without the content part ends with an empty list and selects -1.
  m_curItemList.clear();
  if (engine::Object* content = part("Go_ScrollViewContent"))
    m_curItemList = createBagItems(*content, itemIds);
  const int first = m_curItemList.empty() ? -1 : m_curItemList.front()->getItemId();
  // Without a bag system nothing would pass the selection on, so the window then selects for
  // itself.
  if (BagSys* bag = BagSys::Instance)
    bag->setCurSelectBagObjId(first);
  else
    setCurSelectObjId(first);
}

void ShopWnd::setLook(int titleText, const char* portrait) const {
  if (auto* title = widget<engine::Text>("Text_Tittle"))
    LanguageSvc::Instance->setLanguageText(*title, titleText);
  if (auto* role = widget<engine::Image>("Img_Role")) role->setSprite(portrait);
}

const Cfg_BagObj& ShopWnd::selectedRow() const {
  ResSvc& res = *ResSvc::Instance;
  return res.rowOrDefault<Cfg_BagObj>(_selectItemId, res.engine()->log());
}

void ShopWnd::playButtonSound() const {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

void ShopWnd::setText(const char* name, const std::string& text) const {
  if (auto* widget = this->widget<engine::Text>(name)) LanguageSvc::Instance->setLanguageText(*widget, text);
}

void ShopWnd::setInteractable(const char* name, bool interactable) const {
  if (auto* button = widget<engine::Button>(name)) button->interactable = interactable;
}

}  // namespace game
