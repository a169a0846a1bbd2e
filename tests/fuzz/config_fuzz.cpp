// Arbitrary bytes as one table's text (the first byte picks the table): loading must give rows or a fault,
// never crash or hang, and the rows it keeps must be safe to use: each found by its id, its texts readable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "game/config/config_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view table = game::kTableNames[data[0] % game::kTableNames.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  game::ConfigTables tables;
  engine::Log log;
  log.setEcho(false);
  const auto fault = tables.load(
      [&](std::string_view path) -> std::optional<std::string> {
        return path.substr(std::string_view("Config/").size()) == table ? text : "<root/>";
      },
      log);
  if (fault && fault->rfind("Config/" + std::string(table) + ".xml:", 0) != 0) __builtin_trap();

  tables.forEachTable([&]<class Record>(const game::Table<Record>& rows) {
    for (const Record& row : rows) {
      if (tables.table<Record>().find(row.Id) != &row) __builtin_trap();
      for (const game::Field<Record>& field : game::TableInfo<Record>::fields)
        if (const auto* text = std::get_if<game::field::Text Record::*>(&field.member))
          if (const auto& value = row.**text; value && value->find('\0') != std::string::npos)
            __builtin_trap();  // XML has no NUL character: reading every byte of the text checks it
    }
    tables.rowOrDefault<Record>(-1, log);
    return true;
  });
  return 0;
}
