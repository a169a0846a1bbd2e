// What the shops list and what a trade costs: a shopkeeper's stock from the item table's stock columns, and
// the goods the player may sell.
#pragma once

#include <cstdint>
#include <vector>

#include "game/config/config_tables.h"
#include "game/save/save_date.h"

namespace game {

// The item table's stock column of shopkeeper `npcId`, or null for a shopkeeper without one.
using StockColumn = std::int32_t Cfg_BagObj::*;
StockColumn stockColumn(int npcId);

// The items whose column for the shopkeeper reads 1, in table order; nothing for a shopkeeper without one.
std::vector<int> buyStock(const Table<Cfg_BagObj>& items, int npcId);
// The items held at least once that the shops buy (`is_sell` 1), in bag order.
std::vector<int> sellStock(const Table<Cfg_BagObj>& items, const IntDic& bag);

// Quantity times unit price, in 64 bits: no quantity the buttons can reach makes it wrap.
constexpr std::int64_t shopTotal(int quantity, int unitPrice) {
  return std::int64_t{quantity} * unitPrice;
}

}  // namespace game
