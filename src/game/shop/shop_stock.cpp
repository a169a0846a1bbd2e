/*
 * Works out what a shop lists by filtering. Buying scans the item table by the shopkeeper's
 * column; selling scans the bag and looks each item up in the table.
 */
#include "game/shop/shop_stock.h"

#include <utility>

namespace game {

namespace {

// Every shopkeeper with a stock column, in the table's column order.
constexpr std::pair<int, StockColumn> kColumns[] = {
    {9, &Cfg_BagObj::npc9},     {19, &Cfg_BagObj::npc19},   {27, &Cfg_BagObj::npc27},
    {60, &Cfg_BagObj::npc60},   {58, &Cfg_BagObj::npc58},   {57, &Cfg_BagObj::npc57},
    {70, &Cfg_BagObj::npc70},   {77, &Cfg_BagObj::npc77},   {78, &Cfg_BagObj::npc78},
    {96, &Cfg_BagObj::npc96},   {95, &Cfg_BagObj::npc95},   {105, &Cfg_BagObj::npc105},
    {123, &Cfg_BagObj::npc123}, {125, &Cfg_BagObj::npc125}, {126, &Cfg_BagObj::npc126},
    {138, &Cfg_BagObj::npc138}, {143, &Cfg_BagObj::npc143}, {144, &Cfg_BagObj::npc144},
    {37, &Cfg_BagObj::npc37},
};

}  // namespace

StockColumn stockColumn(int npcId) {
  for (const auto& [id, column] : kColumns)
    if (id == npcId) return column;
  return nullptr;
}

std::vector<int> buyStock(const Table<Cfg_BagObj>& items, int npcId) {
  std::vector<int> stock;
  // A pointer to a member, so one loop serves every shopkeeper: 9 reads item.npc9.
  const StockColumn column = stockColumn(npcId);
  // A null member pointer must not be applied to a row.
  if (!column) return stock;
  for (const Cfg_BagObj& item : items)
    if (item.*column == 1) stock.push_back(item.Id);
  return stock;
}

std::vector<int> sellStock(const Table<Cfg_BagObj>& items, const IntDic& bag) {
  std::vector<int> goods;
  for (const auto& [objId, count] : bag) {
    const Cfg_BagObj* item = items.find(objId);
    // The row is tested before it is read, since the bag may hold an id that the table lacks. An
    // entry with count 0 is left out.
    if (count >= 1 && item && item->is_sell == 1) goods.push_back(objId);
  }
  return goods;
}

}  // namespace game
