#include "game/config/plain_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/xml.h"
#include "game/config/table_fields.h"
#include "game/config/table_schema.h"

namespace game {
namespace {

namespace xml = engine::xml;

// What a byte may be in the plain form: part of a name, white space (XML's, without the carriage return,
// which the general path turns into a line feed) or a byte that ends plain text.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kSpace = 4, kTextEnd = 8 };
constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> classes{};
  const auto mark = [&](char from, char to, unsigned char what) {
    for (int c = from; c <= to; ++c) classes[std::size_t(c)] |= what;
  };
  mark('a', 'z', kNameStart | kNameChar);
  mark('A', 'Z', kNameStart | kNameChar);
  mark('_', '_', kNameStart | kNameChar);
  mark(':', ':', kNameStart | kNameChar);
  mark('0', '9', kNameChar);
  mark('-', '.', kNameChar);
  mark(' ', ' ', kSpace);
  mark('\t', '\n', kSpace);
  mark('<', '<', kTextEnd);
  mark('&', '&', kTextEnd);
  mark('\r', '\r', kTextEnd);
  return classes;
}();

enum class TagEnd { Open, SelfClosed, Declaration };  // ">", "/>", "?>"

// Reads the plain form front to back; each reading member returns false (or none) at anything outside it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool atEnd() const { return at_ == end_; }
  bool startsWith(std::string_view s) const {
    return std::size_t(end_ - at_) >= s.size() && std::equal(s.begin(), s.end(), at_);
  }
  bool skip(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool skip(std::string_view s) {
    if (!startsWith(s)) return false;
    at_ += s.size();
    return true;
  }
  void skipSpace() {
    while (at_ != end_ && is(*at_, kSpace)) ++at_;
  }

  // An element or attribute name; empty when none starts here.
  std::string_view name() {
    const char* start = at_;
    if (at_ != end_ && is(*at_, kNameStart))
      while (++at_ != end_ && is(*at_, kNameChar)) {
      }
    return {start, std::size_t(at_ - start)};
  }

  // A comment, which may not hold "--".
  bool comment() {
    if (!skip("<!--")) return false;
    const std::string_view rest(at_, std::size_t(end_ - at_));
    const std::size_t end = rest.find("--");
    if (end == std::string_view::npos || rest.compare(end, 3, "-->") != 0) return false;
    at_ += end + 3;
    return true;
  }

  // White space and comments, as may stand around the document element.
  bool skipMiscellany() {
    for (skipSpace(); startsWith("<!--"); skipSpace())
      if (!comment()) return false;
    return true;
  }

  // A tag's attributes, each set apart by white space and named once, up to the tag's end; calls
  // onAttribute(name, value) for each.
  template <class OnAttribute>
  std::optional<TagEnd> attributes(OnAttribute&& onAttribute) {
    if (skip('>')) return TagEnd::Open;  // most tags have no attributes
    std::array<std::string_view, 8> seen;
    std::size_t count = 0;
    for (;;) {
      const char* before = at_;
      skipSpace();
      if (skip('>')) return TagEnd::Open;
      if (skip("/>")) return TagEnd::SelfClosed;
      if (skip("?>")) return TagEnd::Declaration;
      if (at_ == before || count == seen.size()) return std::nullopt;
      const std::string_view attribute = name();
      std::string_view value;
      if (attribute.empty() || !skip('=') || !quoted(value)) return std::nullopt;
      for (std::size_t i = 0; i < count; ++i)
        if (table_fields::sameName(seen[i], attribute)) return std::nullopt;
      seen[count++] = attribute;
      onAttribute(attribute, value);
    }
  }

  // Text up to the next '<'.
  bool text(std::string_view& out) {
    const char* start = at_;
    for (std::uint64_t word; end_ - at_ >= 8 && (std::memcpy(&word, at_, 8), !endsText(word));) at_ += 8;
    while (at_ != end_ && !is(*at_, kTextEnd)) ++at_;
    if (at_ != end_ && *at_ != '<') return false;
    out = {start, std::size_t(at_ - start)};
    return true;
  }

  // The rest of an end tag once "</" is read.
  bool endTag(std::string_view element) {
    if (std::size_t(end_ - at_) < element.size() || !table_fields::sameName({at_, element.size()}, element))
      return false;
    at_ += element.size();
    if (at_ != end_ && is(*at_, kNameChar)) return false;  // a longer name
    skipSpace();
    return skip('>');
  }

 private:
  static bool is(char c, unsigned char what) { return kByteClass[static_cast<unsigned char>(c)] & what; }

  // Whether any of eight bytes ends plain text, the bytes tested all at once.
  static bool endsText(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    const auto hasZeroByte = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHigh) != 0; };
    return hasZeroByte(word ^ ('<' * kOnes)) || hasZeroByte(word ^ ('&' * kOnes)) ||
           hasZeroByte(word ^ ('\r' * kOnes));
  }

  bool quoted(std::string_view& out) {
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
    const char quote = *at_++;
    const char* start = at_;
    while (at_ != end_ && *at_ != quote) ++at_;
    if (at_ == end_) return false;
    out = {start, std::size_t(at_++ - start)};
    return out.find_first_of("<&\t\n\r") == std::string_view::npos;
  }

  const char* at_;
  const char* end_;
};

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
    const std::optional<std::int32_t> id = xml::parseInt32(*idText);
    if (!id || !(row = table->addRow(*id))) return false;
  }
  const table_fields::FieldLookup& lookup = table_fields::lookupFor<Record>();
  if (*end == TagEnd::SelfClosed) return true;
  std::size_t expected = 0;
  for (in.skipSpace(); !in.skip("</"); in.skipSpace()) {
    if (!in.skip('<')) return false;
    const std::string_view field = in.name();
    const std::optional<TagEnd> fieldEnd = in.attributes(ignore);
    if (field.empty() || !fieldEnd || *fieldEnd == TagEnd::Declaration) return false;
    std::string_view value;
    if (*fieldEnd == TagEnd::Open && !(in.text(value) && in.skip("</") && in.endTag(field))) return false;
    if (!row) continue;
    const std::optional<std::size_t> index = lookup.find(field, expected);
    if (index && table_fields::store(*row, TableInfo<Record>::fields[*index], value)) return false;
  }
  return in.endTag(element);
}

}  // namespace

template <class Record>
bool readPlainTable(std::string_view text, Table<Record>& table) {
  if (!xml::isWellEncoded(text)) return false;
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
