/*
 * Fills the tables from a reader: load walks them in load order and hands each to loadTable, which
 * logs a missing table but reports no fault for it, so only unreadable or faulty text ends the
 * walk.
 */
#include "game/config/config_tables.h"

#include <utility>

#include "game/config/table_loader.h"

namespace game {

template <class Record>
std::optional<std::string> ConfigTables::loadTable(const TableReader& reader, engine::Log& log) {
  const std::string path = "Config/" + std::string(TableInfo<Record>::name);
  TableText found = reader(path);
  std::string message;
  if (!found.text && found.unreadable.empty()) {
    log.raw("xml file :" + path + "not exist", engine::LogLevel::Error);
    return std::nullopt;
  }
  if (!found.text) {
    message = path + ".xml: " + found.unreadable;
  } else {
    const std::optional<TableFault> fault = readTable(std::move(*found.text), table<Record>());
    if (!fault) return std::nullopt;
    message = path + ".xml:" + std::to_string(fault->line) + ": " + fault->what;
  }
  log.error("config", message);
  return message;
}

#define RPG_INSTANTIATE_LOAD(Name) \
  template std::optional<std::string> ConfigTables::loadTable<Cfg_##Name>(const TableReader&, engine::Log&);
// The template's body is visible only in this source file, so every record's version is
// instantiated here for callers elsewhere; a new table gets its own through the table list.
RPG_CONFIG_TABLES(RPG_INSTANTIATE_LOAD)
#undef RPG_INSTANTIATE_LOAD

std::optional<std::string> ConfigTables::load(const TableReader& reader, engine::Log& log) {
  std::optional<std::string> fault;
  forEachTable([&]<class Record>(Table<Record>&) {
    fault = loadTable<Record>(reader, log);
    return !fault;
  });
  return fault;
}

}  // namespace game
