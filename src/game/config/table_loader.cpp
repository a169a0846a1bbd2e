#include "game/config/table_loader.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/xml.h"
#include "game/config/table_schema.h"

namespace game {
namespace {

namespace xml = engine::xml;

// From element name to field index. Rows usually list their fields in declaration order, so the field after
// the last one matched is tried before the hash lookup.
class FieldLookup {
 public:
  explicit FieldLookup(std::vector<std::string_view> elements) : elements_(std::move(elements)) {
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (!elements_[i].empty()) byName_.emplace(elements_[i], i);
  }

  // The field an element fills, or none; `expected` carries the guess from one element to the next.
  std::optional<std::size_t> find(std::string_view element, std::size_t& expected) const {
    if (expected < elements_.size() && elements_[expected] == element) return expected++;
    const auto found = byName_.find(element);
    if (found == byName_.end()) return std::nullopt;
    expected = found->second + 1;
    return found->second;
  }

 private:
  std::vector<std::string_view> elements_;
  std::unordered_map<std::string_view, std::size_t> byName_;
};

template <class Record>
const FieldLookup& lookupFor() {
  static const FieldLookup lookup = [] {
    std::vector<std::string_view> elements;
    for (const Field<Record>& field : TableInfo<Record>::fields) elements.push_back(field.element);
    return FieldLookup(std::move(elements));
  }();
  return lookup;
}

template <class Record>
constexpr bool kHasText = [] {
  for (const Field<Record>& field : TableInfo<Record>::fields)
    if (field.type() == FieldType::Text) return true;
  return false;
}();

// Converts a field's text by its type; the reason when it does not read.
template <class Record>
std::optional<xml::NumberError> store(Record& record, const Field<Record>& field, std::string_view text) {
  xml::NumberError error{};
  if (const auto* member = std::get_if<field::Int Record::*>(&field.member)) {
    const std::optional<std::int32_t> value = xml::parseInt32(text, &error);
    if (!value) return error;
    record.** member = *value;
  } else if (const auto* member = std::get_if<field::Float Record::*>(&field.member)) {
    const std::optional<float> value = xml::parseFloat(text, &error);
    if (!value) return error;
    record.** member = *value;
  } else if constexpr (kHasText<Record>) {
    // Tables without text fields skip this branch at compile time (g++ would warn about the string it never uses).
    (record.*std::get<field::Text Record::*>(field.member)).emplace(text);
  }
  return std::nullopt;
}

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
Child classify(xml::Node node) {
  const xml::NodeKind kind = node.kind();
  if (kind == xml::NodeKind::Element) return Child::Element;
  return kind == xml::NodeKind::Text && xml::trimXmlSpace(node.value()).empty() ? Child::Blank : Child::Other;
}

// A node that stands where only elements may.
TableFault misplaced(xml::Node node, std::string_view where) {
  std::string what;
  switch (node.kind()) {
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

}  // namespace

template <class Record>
std::optional<TableFault> readTable(std::string text, Table<Record>& table) {
  xml::Document document;
  if (!document.parse(std::move(text))) return TableFault{document.error().line, document.error().message};
  const xml::Node root = document.root();
  if (root.name() != "root")
    return TableFault{root.line(), "the document element is <" + std::string(root.name()) + ">, not <root>"};

  std::size_t rows = 0;
  for (const xml::Node row : root.children()) rows += row.kind() == xml::NodeKind::Element;
  table.reserve(table.size() + rows);

  const FieldLookup& lookup = lookupFor<Record>();
  std::string scratch;
  bool skipNode = kSkipsFirstNode<Record>;
  for (const xml::Node row : root.children()) {
    const Child rowKind = classify(row);
    if (rowKind == Child::Blank || std::exchange(skipNode, false)) continue;
    if (rowKind == Child::Other) return misplaced(row, "under <root>: each row must be an element");
    const std::optional<std::string_view> idText = row.attribute("id");
    if (!idText) continue;
    xml::NumberError error{};
    const std::optional<std::int32_t> id = xml::parseInt32(*idText, &error);
    if (!id) return TableFault{row.line(), numberFault("id", *idText, error)};

    Record record;
    record.Id = *id;
    std::size_t expected = 0;
    for (const xml::Node child : row.children()) {
      const Child childKind = classify(child);
      if (childKind == Child::Blank) continue;
      if (childKind == Child::Other)
        return misplaced(child, "in row " + std::to_string(*id) + ": each field must be an element");
      const std::optional<std::size_t> index = lookup.find(child.name(), expected);
      if (!index) continue;
      const std::string_view value = child.innerText(scratch);
      if (const auto failure = store(record, TableInfo<Record>::fields[*index], value))
        return TableFault{child.line(), numberFault('<' + std::string(child.name()) + '>', value, *failure)};
    }
    if (!table.add(std::move(record)))
      return TableFault{row.line(), "a second row with id " + std::to_string(*id)};
  }
  return std::nullopt;
}

#define RPG_INSTANTIATE_LOADER(Name) \
  template std::optional<TableFault> readTable(std::string text, Table<Cfg_##Name>& table);
RPG_CONFIG_TABLES(RPG_INSTANTIATE_LOADER)
#undef RPG_INSTANTIATE_LOADER

}  // namespace game
