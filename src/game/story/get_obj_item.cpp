/*
 * Builds the count text and the icon path of an item from its table row. initItem puts both into
 * the children of a list entry and skips a child that is absent.
 */
#include "game/story/get_obj_item.h"

#include "engine/engine.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

const Cfg_BagObj& itemRow(int objId) {
  ResSvc& res = *ResSvc::Instance;
  return res.rowOrDefault<Cfg_BagObj>(objId, res.engine()->log());
}

}  // namespace

std::string itemCountText(int objId, int objNum) {
  return LanguageSvc::Instance->getLanguageString(itemRow(objId).name) + "x" + std::to_string(objNum);
}

std::string itemIconPath(int objId) {
  // The column may be unset; the caller then gets an empty string and needs no test of its own.
  return itemRow(objId).res.value_or("");
}

void GetObjItem::initItem(int objId, int objNum) {
  engine::Object& self = object();
  if (engine::Object* icon = self.findDescendant("Img_Icon"))
    if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(itemIconPath(objId));
  if (engine::Object* name = self.findDescendant("Text_Name"))
    if (auto* text = name->getComponent<engine::Text>()) text->text = itemCountText(objId, objNum);
}

}  // namespace game
