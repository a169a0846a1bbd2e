// The 27 data tables of the game, read once at boot and only looked up afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log.h"
#include "game/config/config_records.h"
#include "game/config/table.h"
#include "game/config/table_schema.h"

namespace game {

// What a reader found at a table's path: the text, nothing (there is no such table), or why what stands
// there cannot be read (a directory, no permission).
struct TableText {
  TableText(std::optional<std::string> found = std::nullopt) : text(std::move(found)) {}  // NOLINT: implicit
  std::optional<std::string> text;
  std::string unreadable;
};

// Gives the text of a table by its resource path ("Config/Story").
using TableReader = std::function<TableText(std::string_view path)>;

class ConfigTables {
 public:
  // cfgDic_Story ... cfgDic_AdStore: every table, empty until loaded.
#define RPG_TABLE_MEMBER(Name) Table<Cfg_##Name> cfgDic_##Name;
  RPG_CONFIG_TABLES(RPG_TABLE_MEMBER)
#undef RPG_TABLE_MEMBER

  // GetCfg_Story(id) ... GetCfg_AdStore(id): the row, or null when the table has none with that id.
#define RPG_TABLE_LOOKUP(Name)                    \
  const Cfg_##Name* GetCfg_##Name(int id) const { \
    return cfgDic_##Name.find(id);                \
  }
  RPG_CONFIG_TABLES(RPG_TABLE_LOOKUP)
#undef RPG_TABLE_LOOKUP

  template <class Record>
  Table<Record>& table() {
    return tableOf(*this, static_cast<Record*>(nullptr));
  }
  template <class Record>
  const Table<Record>& table() const {
    return tableOf(*this, static_cast<Record*>(nullptr));
  }

  // For callers that read fields straight away: the row, or a default one (0 in every number, no text) when
  // there is none, logging "content: <Table> has no row <id>" once per table and id.
  template <class Record>
  const Record& rowOrDefault(int id, engine::Log& log) const {
    if (const Record* row = table<Record>().find(id)) return *row;
    const std::string message = std::string(TableInfo<Record>::name) + " has no row " + std::to_string(id);
    log.warnOnce("content: " + message, "content", message);
    static const Record kDefault{};
    return kDefault;
  }

  // Calls f(table) for each table in load order while it returns true; false when one stopped the walk.
  template <class F>
  bool forEachTable(F&& f) {
    return visitTables(*this, f);
  }
  template <class F>
  bool forEachTable(F&& f) const {
    return visitTables(*this, f);
  }

  // Loads one table from "Config/<Table>". A missing table logs "xml file :<path>not exist" (an error, so
  // also on standard error) and stays empty; an unreadable one or any other fault is logged as an error and
  // returned as "Config/<Table>.xml:<line>: <what is wrong>".
  template <class Record>
  std::optional<std::string> loadTable(const TableReader& reader, engine::Log& log);

  // Loads every table in order, going on past missing ones and stopping at the first fault, which is returned
  // (the faulty table keeps the rows read before it; the later tables stay empty). None when all loaded.
  std::optional<std::string> load(const TableReader& reader, engine::Log& log);

 private:
#define RPG_TABLE_OF(Name)                        \
  static auto& tableOf(auto& self, Cfg_##Name*) { \
    return self.cfgDic_##Name;                    \
  }
  RPG_CONFIG_TABLES(RPG_TABLE_OF)
#undef RPG_TABLE_OF

  template <class Self, class F>
  static bool visitTables(Self& self, F& f) {
#define RPG_VISIT_TABLE(Name) &&f(self.cfgDic_##Name)
    return true RPG_CONFIG_TABLES(RPG_VISIT_TABLE);
#undef RPG_VISIT_TABLE
  }
};

}  // namespace game
