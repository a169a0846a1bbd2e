/*
 * Builds the cells of an item list and keeps their selection marks in step with a chosen item id.
 * createBagItems fills a content object with one cell per id and returns weak references to them.
 * A click only passes the cell's id to BagSys; the marks change when markBagItems is run over the
 * list. The row and count helpers need ResSvc, LanguageSvc and SaveSys to exist already.
 */
#include "game/party/bag_item.h"

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/party/bag_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {
constexpr int kCountLabel = 1822;
}  // namespace

const Cfg_BagObj& bagObjRow(int objId) {
  ResSvc& res = *ResSvc::Instance;
  return res.rowOrDefault<Cfg_BagObj>(objId, res.engine()->log());
}

std::string bagCountText(int objId) {
  return LanguageSvc::Instance->getLanguageString(kCountLabel) + ": " +
         std::to_string(SaveSys::Instance->getBagObjNum(objId));
}

void BagItem::awake() {
  object().getOrAddComponent<engine::Button>().setHandler("onItemClicked", [this] { onItemClicked(); });
}

void BagItem::setItemId(int itemId) {
  m_itemId = itemId;
  if (engine::Object* icon = object().findDescendant("Img_Icon"))
    if (auto* image = icon->getComponent<engine::Image>())
      image->setSprite(bagObjRow(itemId).res.value_or(""));
}

void BagItem::ItemSelect() {
  showSelectMark(true);
}

void BagItem::ItemUnSelect() {
  showSelectMark(false);
}

void BagItem::onItemClicked() {
  BagSys::Instance->setCurSelectBagObjId(m_itemId);
}

void BagItem::showSelectMark(bool isShown) const {
  if (engine::Object* mark = object().findDescendant("Img_Select")) mark->setActive(isShown);
}

BagItemList createBagItems(engine::Object& content, const std::vector<int>& ids) {
  // The old cells go first, so weak references kept from an earlier call turn empty.
  content.destroyChildrenImmediate();
  BagItemList cells;
  engine::Engine& engine = *content.engine();
  auto& layouts = engine.service<engine::Layouts>();
  for (int id : ids) {
    engine::Object* entry = layouts.instantiate(PathDefine::PrebUrl_BagItem, content);
    BagItem* cell = entry ? entry->getComponent<BagItem>() : nullptr;
    if (!cell) {
      engine.log().warnOnce("bag:item", "layout",
                            std::string(PathDefine::PrebUrl_BagItem) + " has no BagItem");
      // Every id uses the same layout, so the next one would fail too; the cells made so far are
      // still returned.
      break;
    }
    cell->setItemId(id);
    cell->ItemUnSelect();
    cells.emplace_back(cell);
  }
  return cells;
}

// Cells sharing objId are all marked, and an id that no cell holds clears every mark.
void markBagItems(const BagItemList& cells, int objId) {
  for (const engine::Weak<BagItem>& cell : cells)
    if (BagItem* item = cell.get()) item->getItemId() == objId ? item->ItemSelect() : item->ItemUnSelect();
}

// Cells destroyed since the list was built do not count.
bool listsItem(const BagItemList& cells, int objId) {
  for (const engine::Weak<BagItem>& cell : cells)
    if (const BagItem* item = cell.get(); item && item->getItemId() == objId) return true;
  return false;
}

}  // namespace game
