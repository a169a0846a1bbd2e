/*
 * Shows one selected item in a window that lists bag items: an id found among the cells gets its
 * mark, panel and button, and any other id clears all three.
 */
#include "game/party/bag_list_wnd.h"

#include "engine/widgets.h"
#include "game/config/language_svc.h"

namespace game {

bool BagListWnd::showListedItem(const BagItemList& cells, int objId) const {
  const bool listed = objId != -1 && listsItem(cells, objId);
  // An unlisted id is turned into -1 here so that an earlier mark goes away too.
  markBagItems(cells, listed ? objId : -1);
  if (engine::Object* info = part("Go_ItemInfoLayer")) info->setActive(listed);
  if (engine::Object* button = part("Btn_Use")) button->setActive(listed);
  if (!listed) return false;
  const Cfg_BagObj& row = bagObjRow(objId);
  const LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* name = widget<engine::Text>("Text_Name")) texts.setLanguageText(*name, row.name);
  if (auto* desc = widget<engine::Text>("Text_Desc")) texts.setLanguageText(*desc, row.description);
  if (auto* num = widget<engine::Text>("Text_Num")) texts.setLanguageText(*num, bagCountText(objId));
  return true;
}

}  // namespace game
