#include "game/config/plain_table.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/xml.h"
#include "game/config/plain_scanner.h"
#include "game/config/table_fields.h"
#include "game/config/table_schema.h"

namespace game {
namespace {

namespace xml = engine::xml;
using plain::Scanner;
using plain::TagEnd;

void ignore(std::string_view, std::string_view) {}

// One row, added to `table` and filled in place when it has an id (a fault on the way leaves the whole table
// to the general path); a row without one, or LanguageText's first (when `table` is null), is only checked.
template <class Record>
bool readRow(Scanner& in, Table<Record>* table) {
  if (!in.skip('<')) return false;
  const std::string_view element = in.name();
  std::optional<std::string_view> idText;
  const std::optional<TagEnd> end = in.attributes([&](std::string_view attribute, std::string_view value) {
    if (attribute == "id") idText = value;
  });
  if (element.empty() || !end || *end == TagEnd::Declaration) return false;
  Record* row = nullptr;  // the row being filled: none for a row only checked
  if (table && idText) {
    std::int32_t id = 0;
    xml::NumberError error{};
    if (!xml::readInt32(*idText, id, error) || !(row = table->addRow(id))) return false;
  }
  const table_fields::FieldLookup& lookup = table_fields::lookupFor<Record>();
  if (*end == TagEnd::SelfClosed) return true;
  std::size_t expected = 0;
  for (in.skipSpace(); !in.skip("</"); in.skipSpace()) {
    // Most rows list their fields in order, each written "<field>": the one expected next is tried first.
    const table_fields::FieldLookup::Read* guess = row ? lookup.guess(expected) : nullptr;
    std::string_view field;
    std::optional<std::size_t> index;
    TagEnd fieldEnd = TagEnd::Open;
    if (guess && in.startTag(guess->element)) {
      field = guess->element;
      index = guess->field;
      ++expected;
    } else {
      if (!in.skip('<')) return false;
      field = in.name();
      const std::optional<TagEnd> tagEnd = in.attributes(ignore);
      if (field.empty() || !tagEnd || *tagEnd == TagEnd::Declaration) return false;
      fieldEnd = *tagEnd;
      if (row) index = lookup.find(field, expected);
    }
    std::string_view value;
    if (fieldEnd == TagEnd::Open && !(in.text(value) && in.skip("</") && in.endTag(field))) return false;
    if (index && table_fields::store(*row, TableInfo<Record>::fields[*index], value)) return false;
  }
  return in.endTag(element);
}

}  // namespace

template <class Record>
bool readPlainTable(std::string_view text, Table<Record>& table) {
  Scanner in(text);
  if (in.skip("<?xml")) {
    bool named = false;  // a declaration without attributes is left to the general path
    if (in.attributes([&](std::string_view, std::string_view) { named = true; }) != TagEnd::Declaration ||
        !named)
      return false;
  }
  if (!in.skipMiscellany() || !in.skip('<') || in.name() != "root") return false;
  const std::optional<TagEnd> rootEnd = in.attributes(ignore);
  if (!rootEnd || *rootEnd == TagEnd::Declaration) return false;
  if (*rootEnd == TagEnd::Open) {
    bool skipNode = kSkipsFirstNode<Record>;
    for (in.skipSpace(); !in.skip("</"); in.skipSpace()) {
      const bool skipped = std::exchange(skipNode, false);
      if (skipped && in.startsWith("<!--")) {
        if (!in.comment()) return false;
      } else if (!readRow(in, skipped ? nullptr : &table)) {
        return false;
      }
    }
    if (!in.endTag("root")) return false;
  }
  return in.skipMiscellany() && in.atEnd();
}

#define RPG_INSTANTIATE_PLAIN_READER(Name) \
  template bool readPlainTable(std::string_view text, Table<Cfg_##Name>& table);
RPG_CONFIG_TABLES(RPG_INSTANTIATE_PLAIN_READER)
#undef RPG_INSTANTIATE_PLAIN_READER

}  // namespace game
