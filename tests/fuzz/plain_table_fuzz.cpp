// Arbitrary bytes as one table's text (the first byte picks the table), read by the plain reader and by the
// general path alone: whatever the plain reader takes, the general path must take too, to the same rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "game/config/config_tables.h"
#include "game/config/plain_table.h"
#include "game/config/table_loader.h"

namespace {

template <class Record>
void expectReadAlike(const std::string& text) {
  game::Table<Record> plain, general;
  if (!game::readPlainTable(text, plain)) return;
  if (game::readTableThoroughly(text, general) || plain.size() != general.size()) __builtin_trap();
  for (auto p = plain.begin(), g = general.begin(); p != plain.end(); ++p, ++g) {
    if (p->Id != g->Id) __builtin_trap();
    for (const game::Field<Record>& field : game::TableInfo<Record>::fields)
      std::visit(
          [&](auto member) {
            if (!((*p).*member == (*g).*member)) __builtin_trap();
          },
          field.member);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pick = data[0] % game::kTableNames.size();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t index = 0;
  game::ConfigTables().forEachTable([&]<class Record>(const game::Table<Record>&) {
    if (index++ == pick) expectReadAlike<Record>(text);
    return true;
  });
  return 0;
}
