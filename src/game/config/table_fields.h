// How the table readers fill a record: which field an element names, and a field's value stored by its type.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/xml.h"
#include "game/config/table_schema.h"

namespace game::table_fields {

namespace xml = engine::xml;

// Compares short names byte by byte, cheaper than a call to memcmp for the few bytes of an element name.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// From element name to field index. Rows usually list their fields in declaration order, so the field read
// after the last one matched is tried before the hash lookup (fields no element fills are passed over).
class FieldLookup {
 public:
  explicit FieldLookup(const std::vector<std::string_view>& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].empty()) continue;
      byName_.emplace(elements[i], read_.size());
      read_.push_back({elements[i], i});
    }
  }

  struct Read {
    std::string_view element;
    std::size_t field;
  };

  // The field guessed to come next, for a reader that matches its element itself (and then adds 1 to
  // `expected`); null when the guess is past the last field.
  const Read* guess(std::size_t expected) const {
    return expected < read_.size() ? &read_[expected] : nullptr;
  }

  // The field an element fills, or none; `expected` carries the guess from one element to the next.
  std::optional<std::size_t> find(std::string_view element, std::size_t& expected) const {
    if (expected < read_.size() && sameName(read_[expected].element, element)) return read_[expected++].field;
    const auto found = byName_.find(element);
    if (found == byName_.end()) return std::nullopt;
    expected = found->second + 1;
    return read_[found->second].field;
  }

 private:
  std::vector<Read> read_;  // the fields some element fills, in declaration order
  std::unordered_map<std::string_view, std::size_t> byName_;  // element to its place in read_
};

template <class Record>
const FieldLookup& lookupFor() {
  static const FieldLookup lookup = [] {
    std::vector<std::string_view> elements;
    for (const Field<Record>& field : TableInfo<Record>::fields) elements.push_back(field.element);
    return FieldLookup(elements);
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
    if (!xml::readInt32(text, record.**member, error)) return error;
  } else if (const auto* member = std::get_if<field::Float Record::*>(&field.member)) {
    const std::optional<float> value = xml::parseFloat(text, &error);
    if (!value) return error;
    record.** member = *value;
  } else if constexpr (kHasText<Record>) {
    // Tables without text fields skip this branch at compile time (g++ would warn about the string it never
    // uses).
    (record.*std::get<field::Text Record::*>(field.member)).emplace(text);
  }
  return std::nullopt;
}

}  // namespace game::table_fields
