// The one loader of table text: every table is read by the same rules, driven by its field list.
#pragma once

#include <optional>
#include <string>

#include "game/config/table.h"

namespace game {

// What stopped a table from loading, and where.
struct TableFault {
  int line = 0;
  std::string what;
  bool operator==(const TableFault&) const = default;
};

// Reads one table's text into `table`: a <root> element whose child elements are rows keyed by their `id`
// attribute (rows without one are skipped unread), each row's child elements filling the fields they name
// (unknown ones ignored, a repeated one: the later wins). White space between elements is ignored; anything
// else that is not an element, a number that does not read, or an id used twice is a fault. The rows read
// before a fault stay in the table.
// Plain text (see plain_table.h) is read straight into an empty table; the rest through the general path.
template <class Record>
std::optional<TableFault> readTable(std::string text, Table<Record>& table);

// The general path alone: the document parsed and checked as a tree, the rows read in the same walk.
template <class Record>
std::optional<TableFault> readTableThoroughly(std::string text, Table<Record>& table);

}  // namespace game
