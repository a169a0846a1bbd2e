#include "game/save/hero_info.h"

namespace game {

namespace {

// Whether the digit at `place` (1000 poison .. 1 sleep) of a status code is exactly 1. The remainder takes
// the code's sign, so a negative code names nothing.
bool namesStatus(int code, int place) {
  const int remainder = code % (place * 10);
  return remainder >= place && remainder < 2 * place;
}

}  // namespace

int mianYiNumOf(const std::array<int, kEquipSlotCount>& equipIds, const ConfigTables& tables,
                engine::Log& log) {
  int result = 10000;
  for (int place : {1000, 100, 10, 1}) {
    for (int equipId : equipIds) {
      if (equipId != 0 && namesStatus(tables.rowOrDefault<Cfg_Equipment>(equipId, log).mianYi, place)) {
        result += place;
        break;
      }
    }
  }
  return result;
}

}  // namespace game
