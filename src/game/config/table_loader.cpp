#include "game/config/table_loader.h"

#include <string_view>
#include <utility>

#include "engine/xml.h"
#include "game/config/plain_table.h"
#include "game/config/table_fields.h"
#include "game/config/table_schema.h"

namespace game {
namespace {

namespace xml = engine::xml;
using table_fields::lookupFor;
using table_fields::store;

// A value as a fault shows it: quoted, and cut short (at a character boundary) when long.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return '"' + std::string(text) + '"';
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return '"' + std::string(text.substr(0, cut)) + "...\"";
}

std::string numberFault(std::string_view subject, std::string_view value, xml::NumberError error) {
  std::string what(subject);
  if (error != xml::NumberError::Empty) what += ' ' + quoted(xml::trimXmlSpace(value));
  return what + ": " + std::string(xml::describe(error));
}

enum class Child { Element, Blank, Other };

// A child of <root> or of a row: an element, white space between elements, or something that may not stand
// there.
Child classify(xml::Node node, xml::NodeKind kind) {
  if (kind == xml::NodeKind::Element) return Child::Element;
  return kind == xml::NodeKind::Text && xml::trimXmlSpace(node.value()).empty() ? Child::Blank : Child::Other;
}

// A node that stands where only elements may.
xml::Error misplaced(xml::Node node, xml::NodeKind kind, std::string_view where) {
  std::string what;
  switch (kind) {
    case xml::NodeKind::Text:
      what = "text " + quoted(xml::trimXmlSpace(node.value()));
      break;
    case xml::NodeKind::CData:
      what = "a CDATA section";
      break;
    case xml::NodeKind::Comment:
      what = "a comment";
      break;
    case xml::NodeKind::ProcessingInstruction:
      what = "a processing instruction <?" + std::string(node.name()) + "?>";
      break;
    case xml::NodeKind::Element:
      break;
  }
  return {node.line(), what + ' ' + std::string(where)};
}

// Fills the table from the nodes as the parse checks them: <root> at depth 0, rows at 1, fields at 2 and
// the text of a field below it. A row or a field ends where the next node at its depth or above begins.
template <class Record>
class RowReader final : public xml::NodeVisitor {
 public:
  explicit RowReader(Table<Record>& table) : table_(table) {}

  std::optional<xml::Error> visit(xml::Node node, xml::NodeKind kind, int depth) override {
    if (depth > 2) {
      if (field_ && (kind == xml::NodeKind::Text || kind == xml::NodeKind::CData)) addText(node.value());
      return std::nullopt;
    }
    if (std::optional<xml::Error> fault = endField()) return fault;
    if (depth == 2) return beginField(node, kind);
    if (std::optional<xml::Error> fault = endRow()) return fault;
    if (depth == 1) return beginRow(node, kind);
    if (node.name() != "root")
      return xml::Error{node.line(),
                        "the document element is <" + std::string(node.name()) + ">, not <root>"};
    return std::nullopt;
  }

  // Ends the last row, once the whole document has been seen.
  std::optional<xml::Error> finish() {
    if (std::optional<xml::Error> fault = endField()) return fault;
    return endRow();
  }

 private:
  std::optional<xml::Error> beginRow(xml::Node node, xml::NodeKind kind) {
    const Child rowKind = classify(node, kind);
    if (rowKind == Child::Blank || std::exchange(skipNode_, false)) return std::nullopt;
    if (rowKind == Child::Other) return misplaced(node, kind, "under <root>: each row must be an element");
    const std::optional<std::string_view> idText = node.attribute("id");
    if (!idText) return std::nullopt;  // skipped unread: no row is open for its fields
    xml::NumberError error{};
    const std::optional<std::int32_t> id = xml::parseInt32(*idText, &error);
    if (!id) return xml::Error{node.line(), numberFault("id", *idText, error)};
    record_ = Record{};
    record_.Id = *id;
    row_ = node;
    expected_ = 0;
    return std::nullopt;
  }

  std::optional<xml::Error> endRow() {
    if (!row_) return std::nullopt;
    const xml::Node row = std::exchange(row_, xml::Node());
    if (table_.add(std::move(record_))) return std::nullopt;
    return xml::Error{row.line(), "a second row with id " + std::to_string(record_.Id)};
  }

  std::optional<xml::Error> beginField(xml::Node node, xml::NodeKind kind) {
    if (!row_) return std::nullopt;
    const Child childKind = classify(node, kind);
    if (childKind == Child::Blank) return std::nullopt;
    if (childKind == Child::Other)
      return misplaced(node, kind,
                       "in row " + std::to_string(record_.Id) + ": each field must be an element");
    const std::optional<std::size_t> index = lookupFor<Record>().find(node.name(), expected_);
    if (!index) return std::nullopt;  // an element no field reads, text and all
    field_ = &TableInfo<Record>::fields[*index];
    fieldElement_ = node;
    value_ = {};
    pieces_ = 0;
    return std::nullopt;
  }

  // All text inside a field counts, in document order; a single piece is read where it stands.
  void addText(std::string_view text) {
    if (pieces_++ == 0) {
      value_ = text;
      return;
    }
    if (pieces_ == 2) scratch_.assign(value_);
    scratch_ += text;
    value_ = scratch_;
  }

  std::optional<xml::Error> endField() {
    const Field<Record>* field = std::exchange(field_, nullptr);
    if (!field) return std::nullopt;
    const std::optional<xml::NumberError> failure = store(record_, *field, value_);
    if (!failure) return std::nullopt;
    const std::string element = '<' + std::string(fieldElement_.name()) + '>';
    return xml::Error{fieldElement_.line(), numberFault(element, value_, *failure)};
  }

  Table<Record>& table_;
  bool skipNode_ = kSkipsFirstNode<Record>;
  Record record_;
  xml::Node row_;  // the row being read, if any
  std::size_t expected_ = 0;
  const Field<Record>* field_ = nullptr;  // the field being read, if any
  xml::Node fieldElement_;
  std::string_view value_;
  int pieces_ = 0;
  std::string scratch_;
};

}  // namespace

template <class Record>
std::optional<TableFault> readTable(std::string text, Table<Record>& table) {
  if (table.empty()) {
    if (readPlainTable(text, table)) return std::nullopt;
    table = Table<Record>();
  }
  return readTableThoroughly(std::move(text), table);
}

template <class Record>
std::optional<TableFault> readTableThoroughly(std::string text, Table<Record>& table) {
  RowReader<Record> reader(table);
  xml::Document document;
  std::optional<xml::Error> fault;
  if (!document.parse(std::move(text), reader))
    fault = document.error();
  else
    fault = reader.finish();
  if (!fault) return std::nullopt;
  return TableFault{fault->line, std::move(fault->message)};
}

#define RPG_INSTANTIATE_LOADER(Name)                                                        \
  template std::optional<TableFault> readTable(std::string text, Table<Cfg_##Name>& table); \
  template std::optional<TableFault> readTableThoroughly(std::string text, Table<Cfg_##Name>& table);
RPG_CONFIG_TABLES(RPG_INSTANTIATE_LOADER)
#undef RPG_INSTANTIATE_LOADER

}  // namespace game
