// The part the buy and sell windows share: the list of bag item cells, the panel of the selected item, the
// quantity with its buttons and the lines of quantity, total and money. A tap on a cell selects through the
// bag system, which hands the selection to the shown shop. A shop is modal and holds the map while it is
// shown and in the frame it closed.
#pragma once

#include <string>
#include <vector>

#include "game/config/config_records.h"
#include "game/party/bag_item.h"
#include "game/story/modal_wnd.h"

namespace game {

class ShopWnd : public ModalWnd {
 public:
  void awake() override;

  // Shows a listed item in the panel with quantity 0. Any other id, -1 included, counts as no selection:
  // the panel hides and the quantity is 0, so a confirm trades nothing.
  void setCurSelectObjId(int objId);
  // Sets the quantity (a negative one reads 0), which buttons may change it, and the three lines.
  void setSelectItemNum(int n);
  void onBtnAddClicked();
  void onBtnReduceClicked();
  virtual void onBtnSureClicked() = 0;
  virtual void onBtnCancleClicked() = 0;

  int getSelectItemId() const { return _selectItemId; }
  int getSelectItemNum() const { return _selectItemNum; }
  // The items of the cells, in list order.
  std::vector<int> listedItems() const;

  int _npcId = 0;
  BagItemList m_curItemList;
  int _selectItemId = -1;
  int _selectItemNum = 0;

 protected:
  // Replaces the cells by cells of these items and selects the first through the bag system, or nothing for
  // an empty list.
  void fillList(const std::vector<int>& itemIds);
  void setLook(int titleText, const char* portrait) const;
  // The selected item's row; only called with a selection.
  const Cfg_BagObj& selectedRow() const;
  void playButtonSound() const;

  virtual int unitPrice(const Cfg_BagObj& item) const = 0;
  virtual int confirmText() const = 0;
  virtual int quantityText() const = 0;
  // Whether the quantity may rise above the current one.
  virtual bool canRaise() const = 0;

 private:
  void setText(const char* name, const std::string& text) const;
  void setInteractable(const char* name, bool interactable) const;
};

}  // namespace game
