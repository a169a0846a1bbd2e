// The byte-level reading under the plain table reader: names, tags, attributes, comments and text as the
// plain form writes them, each byte checked as it is read (encoding included), so no separate pass over the
// text is needed.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/xml.h"
#include "game/config/table_fields.h"

namespace game::plain {

// What an ASCII byte may be in the plain form: part of a name, white space (XML's, without the carriage
// return, which the general path turns into a line feed) or a printable character other than '<' and '&'.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kSpace = 4, kPrintable = 8 };
constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> classes{};
  const auto mark = [&](int from, int to, unsigned char what) {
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
  mark(0x20, 0x7F, kPrintable);
  classes['<'] &= ~kPrintable;
  classes['&'] &= ~kPrintable;
  return classes;
}();

enum class TagEnd { Open, SelfClosed, Declaration };  // ">", "/>", "?>"

// Reads the plain form front to back; each reading member returns false (or none) at anything outside it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool atEnd() const { return at_ == end_; }
  bool startsWith(std::string_view s) const {
    return std::size_t(end_ - at_) >= s.size() && table_fields::sameName({at_, s.size()}, s);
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

  // "<element>" just so: how most fields start.
  bool startTag(std::string_view element) {
    const std::size_t size = element.size();
    if (std::size_t(end_ - at_) < size + 2 || at_[0] != '<' || at_[size + 1] != '>' ||
        !table_fields::sameName({at_ + 1, size}, element))
      return false;
    at_ += size + 2;
    return true;
  }

  // A comment, which may not hold "--".
  bool comment() {
    if (!skip("<!--")) return false;
    const std::string_view rest = this->rest();
    const std::size_t end = rest.find("--");
    if (end == std::string_view::npos || rest.compare(end, 3, "-->") != 0 ||
        !engine::xml::isWellEncoded(rest.substr(0, end)))
      return false;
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
    struct Name {  // left uninitialized: zeroing a row of string views costs more than reading most tags
      const char* at;
      std::size_t size;
    } seen[8];
    std::size_t count = 0;
    for (;;) {
      const char* before = at_;
      skipSpace();
      if (skip('>')) return TagEnd::Open;
      if (skip("/>")) return TagEnd::SelfClosed;
      if (skip("?>")) return TagEnd::Declaration;
      if (at_ == before || count == std::size(seen)) return std::nullopt;
      const std::string_view attribute = name();
      std::string_view value;
      if (attribute.empty() || !skip('=') || !quoted(value)) return std::nullopt;
      for (std::size_t i = 0; i < count; ++i)
        if (table_fields::sameName({seen[i].at, seen[i].size}, attribute)) return std::nullopt;
      seen[count++] = {attribute.data(), attribute.size()};
      onAttribute(attribute, value);
    }
  }

  // Text up to the next '<': no reference, carriage return or other control than tab and line feed.
  bool text(std::string_view& out) {
    const char* start = at_;
    for (skipAsciiText(); at_ != end_ && *at_ != '<'; skipAsciiText())
      if (!skipWideCharacters()) return false;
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

  std::string_view rest() const { return {at_, std::size_t(end_ - at_)}; }

  // Characters beyond ASCII, checked; false when none (or a faulty one) starts here.
  bool skipWideCharacters() {
    const std::size_t length = engine::xml::wideCharacters(rest());
    at_ += length;
    return length != 0;
  }

  // Sixteen bytes as one value, compared all at once (the compiler's vector extension: SSE2 on x86, NEON on
  // ARM).
  using Chunk = signed char __attribute__((vector_size(16)));

  // ASCII text, sixteen bytes at a time: printable characters, tab and line feed, but no '<' or '&'.
  void skipAsciiText() {
    const char* at = at_;  // a local, which the compiler need not store back after every chunk
    for (; end_ - at >= 16; at += 16) {
      Chunk bytes;
      std::memcpy(&bytes, at, sizeof bytes);
      // Bytes beyond ASCII are negative, so "below a space" also takes them.
      const Chunk stops =
          ((bytes < ' ') & (bytes != '\t') & (bytes != '\n')) | (bytes == '<') | (bytes == '&');
      std::uint64_t halves[2];
      std::memcpy(halves, &stops, sizeof halves);
      if (halves[0] | halves[1]) {
        at_ = at + (halves[0] ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1])) / 8;
        return;
      }
    }
    while (at != end_ && (is(*at, kPrintable) || *at == '\t' || *at == '\n')) ++at;
    at_ = at;
  }

  // An attribute value in double or single quotes: printable characters and checked ones beyond ASCII; no
  // '<', reference, tab or line break.
  bool quoted(std::string_view& out) {
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
    const char quote = *at_++;
    const char* start = at_;
    while (at_ != end_ && *at_ != quote)
      if (is(*at_, kPrintable))
        ++at_;
      else if (!skipWideCharacters())
        return false;
    if (at_ == end_) return false;
    out = {start, std::size_t(at_++ - start)};
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace game::plain
