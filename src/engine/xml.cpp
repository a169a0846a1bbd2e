#include "engine/xml.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace engine::xml {

// The parsed tree and the text it was parsed from, in place (node offsets point into it; the parser has cut
// it up, so where lines start is recorded before parsing).
class DocumentData {
 public:
  // Names and values in the tree are pointers into this buffer, so it must not change while `xml`
  // holds nodes.
  std::string text;
  std::vector<std::size_t> lineStarts;  // the offsets where lines 2, 3, ... start
  pugi::xml_document xml;

  int lineAt(std::size_t offset) const {
    return 1 + int(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
  }
  Node node(pugi::xml_node node) const { return Node(this, node.internal_object()); }
};

namespace {

// Comments, processing instructions and top-level text become nodes (fragment mode shows the latter, so it
// can be refused). White space between nodes is dropped: walking those nodes would cost more than the parse.
// An element that holds nothing but white space keeps it as its text. References are decoded by us, because
// the parser keeps unknown entities as text.
constexpr unsigned kParseFlags =
    (pugi::parse_full | pugi::parse_ws_pcdata_single | pugi::parse_fragment) & ~pugi::parse_escapes;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Leaves out the control characters other than tab, line feed and carriage return, the surrogates,
// and U+FFFE and U+FFFF.
bool allowedCharacter(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Multiplying this by a byte value copies the value into all eight bytes of a word.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHigh = 0x8080808080808080u;

// The high bit of every byte of x that is zero.
std::uint64_t zeroBytes(std::uint64_t x) {
  // Adding 0x7F to a byte's low seven bits sets its high bit unless they are all zero, and the sum
  // never exceeds 0xFE, so nothing carries into the next byte. 0x0A gives 0x89 and is not marked;
  // 0x00 gives 0x7F and is.
  return ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh);
}

// Sixteen bytes as one value, compared all at once (the compiler's vector extension: SSE2 on x86, NEON on
// ARM).
using Chunk = unsigned char __attribute__((vector_size(16)));

// Whether the sixteen bytes at `at` start with five three-byte characters led by E1 to EC or EE: the common
// CJK ones, which need no further check (E0 may start an overlong form, ED a surrogate, EF U+FFFE).
bool fiveCommonCjkCharacters(const unsigned char* at) {
  static constexpr Chunk kShape = {0xF0, 0xC0, 0xC0, 0xF0, 0xC0, 0xC0, 0xF0, 0xC0,
                                   0xC0, 0xF0, 0xC0, 0xC0, 0xF0, 0xC0, 0xC0, 0x00};
  static constexpr Chunk kExpected = {0xE0, 0x80, 0x80, 0xE0, 0x80, 0x80, 0xE0, 0x80,
                                      0x80, 0xE0, 0x80, 0x80, 0xE0, 0x80, 0x80, 0x00};
  static constexpr Chunk kLead = {0x0F, 0, 0, 0x0F, 0, 0, 0x0F, 0, 0, 0x0F, 0, 0, 0x0F, 0, 0, 0};
  static constexpr Chunk kNotLead = {0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1};
  Chunk bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const Chunk lead = (bytes & kLead) | kNotLead;  // a lead byte's low half; 1 elsewhere
  const auto good = ((bytes & kShape) == kExpected) & (lead != 0x0) & (lead != 0xD) & (lead != 0xF);
  std::uint64_t halves[2];
  std::memcpy(halves, &good, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t{0};
}

}  // namespace

std::size_t wideCharacters(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && bytes[i] >= 0x80) {
    while (size - i >= 16 && fiveCommonCjkCharacters(bytes + i)) i += 15;
    // A run of three-byte characters (most of CJK).
    for (std::uint32_t x; size - i >= 4 && (std::memcpy(&x, bytes + i, 4), (x & 0xC0C0F0u) == 0x8080E0u);
         i += 3) {
      const std::uint32_t c = ((x & 0x0Fu) << 12) | ((x & 0x3F00u) >> 2) | ((x >> 16) & 0x3Fu);
      if (c < 0x800 || !allowedCharacter(c)) return i;
    }
    if (i == size || bytes[i] < 0x80) break;
    // Any other character, one byte at a time.
    const unsigned char lead = bytes[i];
    int length = 0;
    std::uint32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07u;
    } else {
      return i;
    }
    if (size - i < std::size_t(length)) return i;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = bytes[i + std::size_t(k)];
      if ((next & 0xC0) != 0x80) return i;
      c = (c << 6) | (next & 0x3Fu);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || !allowedCharacter(c)) return i;  // overlong, surrogate, beyond U+10FFFF
    i += std::size_t(length);
  }
  return i;
}

namespace {

// The offset of the first byte that is not valid UTF-8 or encodes a character XML does not allow; on the way,
// records where lines start, when asked to. Tables are megabytes of mostly ASCII markup and CJK text, so both
// have a fast path.
std::optional<std::size_t> checkCharacters(std::string_view text, std::vector<std::size_t>* lineStarts) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8) {  // eight bytes at a time up to the first non-ASCII one
      std::uint64_t w;
      std::memcpy(&w, bytes + i, 8);
      const std::uint64_t high = w & kHigh;
      const std::uint64_t ascii = high ? (high & (~high + 1)) - 1 : ~std::uint64_t{0};
      if (const std::uint64_t controls = ~(w + 0x60 * kOnes) & kHigh & ascii) {
        const std::uint64_t newlines = zeroBytes(w ^ (0x0A * kOnes)) & controls;
        const std::uint64_t allowed =
            newlines | zeroBytes(w ^ (0x09 * kOnes)) | zeroBytes(w ^ (0x0D * kOnes));
        if (const std::uint64_t bad = controls & ~allowed) return i + std::size_t(std::countr_zero(bad) / 8);
        for (std::uint64_t rest = lineStarts ? newlines : 0; rest; rest &= rest - 1)
          lineStarts->push_back(i + std::size_t(std::countr_zero(rest) / 8) + 1);
      }
      if (!high) {
        i += 8;
        continue;
      }
      i += std::size_t(std::countr_zero(high) / 8);
    } else if (bytes[i] < 0x80) {
      if (bytes[i] < 0x20 && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r') return i;
      if (bytes[i] == '\n' && lineStarts) lineStarts->push_back(i + 1);
      ++i;
      continue;
    }
    const std::size_t run = wideCharacters(text.substr(i));
    if (run == 0) return i;
    i += run;
  }
  return std::nullopt;
}

// Expects a code point that allowedCharacter accepts, which resolveReference ensures. U+00E9, for
// example, becomes C3 A9.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Characters of an entity name or a character reference; anything else ends it.
bool isReferenceChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '_' ||
         c == '-' || c == '.' || c == ':' || (static_cast<unsigned char>(c) & 0x80);
}

// What one "&...;" stands for, or none; `reference` is the text between '&' and ';'.
std::optional<std::uint32_t> resolveReference(std::string_view reference) {
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& [name, c] : kPredefined)
    if (reference == name) return std::uint32_t(c);
  if (reference.size() < 2 || reference[0] != '#') return std::nullopt;
  // Only a small x marks hexadecimal; "#X41" is read as decimal and fails on its X.
  const bool hex = reference[1] == 'x';
  const std::string_view digits = reference.substr(hex ? 2 : 1);
  std::uint32_t c = 0;
  // Parsing into an unsigned number refuses a sign, and a value beyond 32 bits is an error. All
  // the digits must be used up, so "#12z" fails, as does "#x" with none.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !allowedCharacter(c))
    return std::nullopt;
  return c;
}

NodeKind kindOf(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_pcdata:
      return NodeKind::Text;
    case pugi::node_cdata:
      return NodeKind::CData;
    case pugi::node_comment:
      return NodeKind::Comment;
    case pugi::node_pi:
      return NodeKind::ProcessingInstruction;
    default:  // below the document element only elements remain
      return NodeKind::Element;
  }
}

// Checks what the parser lets through, and decodes references, in one pass over the tree.
class Checker : public pugi::xml_tree_walker {
 public:
  // What is known of the text before the parser cuts it up.
  struct Facts {
    std::size_t byteOrderMark;  // its length, 0 without one
    bool hasReferences;         // without any '&' there is nothing to decode
  };
  Checker(DocumentData& data, Facts facts, NodeVisitor* visitor)
      : data_(data), facts_(facts), visitor_(visitor) {}

  // The first fault, if any.
  std::optional<Error> run() {
    // Runs before the walk, so a document with a wrong outline is refused before the visitor sees
    // any node.
    checkTopLevel();
    if (!error_) data_.xml.traverse(*this);
    return std::move(error_);
  }

 private:
  // Comments and processing instructions may stand anywhere at the top level; the other kinds are
  // restricted here.
  void checkTopLevel() {
    bool seenElement = false;
    bool seenDoctype = false;
    for (pugi::xml_node node : data_.xml.children()) {
      switch (node.type()) {
        case pugi::node_declaration:
          // The node's offset is that of its name, two bytes after "<?": 2 without a byte order
          // mark, 5 with one. A second declaration fails because it is not the first child.
          if (node != data_.xml.first_child() ||
              node.offset_debug() != std::ptrdiff_t(facts_.byteOrderMark + 2))
            return fail(node, "an XML declaration that is not at the very start");
          break;
        case pugi::node_doctype:
          if (seenElement || seenDoctype)
            return fail(node, "a DOCTYPE that does not come before the document element");
          seenDoctype = true;
          break;
        case pugi::node_element:
          if (seenElement) return fail(node, "a second top-level element <" + std::string(node.name()) + ">");
          seenElement = true;
          break;
        case pugi::node_pcdata:
          // References are not decoded yet at this point, so "&#32;" outside the document element
          // counts as text and is refused.
          if (!data_.node(node).isBlankText())
            return fail(node,
                        seenElement ? "text after the document element" : "text before the document element");
          break;
        case pugi::node_cdata:
          return fail(node, "a CDATA section outside the document element");
        default:
          break;
      }
    }
    // Fragment mode lets the parser accept a text without any element, so that is caught here.
    if (!seenElement) error_ = Error{1, "no document element"};
  }

  // Called for parents before their children; returning false ends the walk. When the visitor gets
  // an element, its attributes are already checked and decoded but its children are not, so a
  // visitor should read a text when that text is visited itself.
  bool for_each(pugi::xml_node& node) override {
    const pugi::xml_node_type type = node.type();
    switch (type) {
      case pugi::node_element:
        // The walk itself keeps no stack, but readers of the tree may.
        if (depth() >= kMaxDepth) {
          fail(node, "elements nested more than " + std::to_string(kMaxDepth) + " deep");
          break;
        }
        checkAttributes(node);
        break;
      // CDATA is left out on purpose: an '&' in it stands for itself.
      case pugi::node_pcdata:
        if (facts_.hasReferences)
          decode(node, node.value(),
                 [&](const std::string& text) { node.set_value(text.data(), text.size()); });
        break;
      case pugi::node_comment: {
        const std::string_view text = node.value();
        if (text.find("--") != std::string_view::npos || text.ends_with('-'))
          fail(node, "\"--\" inside a comment");
        break;
      }
      default:
        break;
    }
    // Top-level nodes other than the document element have been checked already and are no one's content.
    if (visitor_ && !error_ && (depth() > 0 || type == pugi::node_element))
      error_ = visitor_->visit(data_.node(node), kindOf(type), depth());
    return !error_;
  }

  void checkAttributes(pugi::xml_node element) {
    pugi::xml_attribute attribute = element.first_attribute();
    if (!attribute) return;
    // A lone attribute cannot be repeated, so the common case collects and sorts nothing.
    const bool several = bool(attribute.next_attribute());
    names_.clear();
    for (; attribute && !error_; attribute = attribute.next_attribute()) {
      const std::string_view value = attribute.value();
      // Looked for before decoding, so a value with "&lt;" passes while a bare '<' is refused.
      if (value.find('<') != std::string_view::npos)
        return fail(element, "'<' in the value of attribute \"" + std::string(attribute.name()) + "\"");
      if (facts_.hasReferences)
        decode(element, value,
               [&](const std::string& text) { attribute.set_value(text.data(), text.size()); });
      if (several) names_.push_back(attribute.name());
    }
    if (names_.size() < 2 || error_) return;
    // Sorting puts equal names side by side, so the repeated name reported is the first in sorted
    // order, not in the text.
    std::sort(names_.begin(), names_.end());
    const auto repeated = std::adjacent_find(names_.begin(), names_.end());
    if (repeated != names_.end()) fail(element, "attribute \"" + std::string(*repeated) + "\" is repeated");
  }

  // Replaces the references in a text or attribute value (of `node`) with what they stand for.
  template <class Store>
  void decode(pugi::xml_node node, std::string_view text, Store store) {
    std::size_t amp = text.find('&');
    // Nothing is stored in this case, and the value stays as the parser left it.
    if (amp == std::string_view::npos) return;
    std::string decoded(text.substr(0, amp));
    while (amp != std::string_view::npos) {
      std::size_t end = amp + 1;
      while (end < text.size() && isReferenceChar(text[end])) ++end;
      // In "a &lt; b" the '&' is at 2 and the scan stops at the ';' at 5, so the reference is "lt"
      // and the copy below resumes at 6.
      const std::string_view reference = text.substr(amp + 1, end - amp - 1);
      const bool terminated = end < text.size() && text[end] == ';' && !reference.empty();
      const std::optional<std::uint32_t> c = terminated ? resolveReference(reference) : std::nullopt;
      if (!c) {
        const std::string what = !terminated           ? "'&' that starts no reference"
                                 : reference[0] == '#' ? "a character reference &" + std::string(reference) +
                                                             "; to no allowed character"
                                                       : "undeclared entity &" + std::string(reference) + ";";
        // A text's own newlines count from where it starts; an attribute's value has none left.
        const int line = data_.lineAt(std::size_t(std::max<std::ptrdiff_t>(0, node.offset_debug())));
        error_ = Error{line + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(amp), '\n')), what};
        return;
      }
      appendUtf8(decoded, *c);
      // The search goes on in the source, not in the decoded text, so "&amp;lt;" becomes "&lt;"
      // and is not decoded a second time.
      const std::size_t next = text.find('&', end);
      decoded += text.substr(end + 1, next == std::string_view::npos ? next : next - end - 1);
      amp = next;
    }
    // Written only after the loop, because `text` views the very value that is being replaced.
    store(decoded);
  }

  // Overwrites any earlier error, so callers must stop at their first one.
  void fail(pugi::xml_node node, std::string message) {
    error_ = Error{data_.node(node).line(), std::move(message)};
  }

  DocumentData& data_;
  const Facts facts_;
  NodeVisitor* const visitor_;
  std::vector<std::string_view> names_;
  std::optional<Error> error_;
};

}  // namespace

// ---- Attribute

std::string_view Attribute::name() const {
  return pugi::xml_attribute(attribute_).name();
}
std::string_view Attribute::value() const {
  return pugi::xml_attribute(attribute_).value();
}
Attribute Attribute::next() const {
  return Attribute(pugi::xml_attribute(attribute_).next_attribute().internal_object());
}

// ---- Node

NodeKind Node::kind() const {
  // An empty handle answers Element too, through the default case of kindOf.
  return kindOf(pugi::xml_node(node_).type());
}

std::string_view Node::name() const {
  return pugi::xml_node(node_).name();
}

std::string_view Node::value() const {
  return pugi::xml_node(node_).value();
}

bool Node::isBlankText() const {
  return kind() == NodeKind::Text && std::ranges::all_of(value(), isXmlSpace);
}

// An attribute that is present but empty gives an empty view, which differs from none. The view
// points into the document.
std::optional<std::string_view> Node::attribute(std::string_view name) const {
  for (Attribute attribute : attributes())
    if (attribute.name() == name) return attribute.value();
  return std::nullopt;
}

Siblings<Attribute> Node::attributes() const {
  return Siblings<Attribute>(Attribute(pugi::xml_node(node_).first_attribute().internal_object()));
}

Node Node::firstChild() const {
  return Node(document_, pugi::xml_node(node_).first_child().internal_object());
}

Node Node::next() const {
  return Node(document_, pugi::xml_node(node_).next_sibling().internal_object());
}

// A single text or CDATA child is returned as a view into the document, and `scratch` is left
// alone. Otherwise the texts of all descendants are joined in `scratch`: <a>x<b>y</b>z</a> gives
// "xyz". Use the returned view, not `scratch`, and keep both the document and `scratch` unchanged
// while it is in use.
std::string_view Node::innerText(std::string& scratch) const {
  const pugi::xml_node self(node_);
  const pugi::xml_node first = self.first_child();
  const auto isText = [](pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
  };
  if (!first) return {};
  if (isText(first) && !first.next_sibling()) return first.value();
  scratch.clear();
  // Walks the subtree without recursion: down to a first child where there is one, else up to the
  // nearest node with a next sibling. Climbing stops at `self`, so the walk never strays into the
  // siblings of `self`.
  pugi::xml_node node = first;
  while (node != self) {
    if (isText(node)) scratch += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != self && !node.next_sibling()) node = node.parent();
    if (node != self) node = node.next_sibling();
  }
  return scratch;
}

int Node::line() const {
  int skipped = 0;
  if (kind() == NodeKind::Text) {
    const std::string_view text = value();
    const auto blank =
        text.begin() + std::ptrdiff_t(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
    if (blank != text.end()) skipped = int(std::count(text.begin(), blank, '\n'));
  }
  // A node without an offset of its own takes the line of its nearest ancestor that has one.
  for (pugi::xml_node node(node_); node; node = node.parent()) {
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset >= 0) return document_->lineAt(std::size_t(offset)) + skipped;
  }
  return 1;
}

// ---- Document

Document::Document() : data_(std::make_unique<DocumentData>()) {}
Document::~Document() = default;
// Moving hands over the pointer and leaves DocumentData where it is, so nodes taken before the
// move stay usable. The moved-from object has no data and must be assigned to before it is used
// again.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::parse(std::string text) {
  return parseVisiting(std::move(text), nullptr);
}

bool Document::parse(std::string text, NodeVisitor& visitor) {
  return parseVisiting(std::move(text), &visitor);
}

bool Document::parseVisiting(std::string text, NodeVisitor* visitor) {
  DocumentData& data = *data_;
  // The old tree goes before the text it points into is replaced.
  data.xml.reset();
  data.text = std::move(text);
  data.lineStarts.clear();
  error_ = {};
  const std::string_view source = data.text;
  // Taken now because parsing modifies the buffer.
  const Checker::Facts facts{source.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0,
                             source.find('&') != std::string_view::npos};
  // Comes first because the parser takes the bytes as UTF-8 without validating them.
  if (const std::optional<std::size_t> bad = checkCharacters(source, &data.lineStarts)) {
    error_ = {data.lineAt(*bad), "invalid UTF-8 or a character XML does not allow"};
  } else if (const pugi::xml_parse_result result = data.xml.load_buffer_inplace(
                 data.text.data(), data.text.size(), kParseFlags, pugi::encoding_utf8);
             !result) {
    error_ = {data.lineAt(std::size_t(std::max<std::ptrdiff_t>(0, result.offset))), result.description()};
  } else if (std::optional<Error> fault = Checker(data, facts, visitor).run()) {
    error_ = std::move(*fault);
  } else {
    return true;
  }
  // Also drops a tree that parsed but failed the checks, so root() is empty after a failure.
  data.xml.reset();
  return false;
}

Node Document::root() const {
  return data_->node(data_->xml.document_element());
}

bool isWellEncoded(std::string_view text) {
  return !checkCharacters(text, nullptr);
}

unsigned parserOptions() {
  return kParseFlags;
}

// ---- Numbers

std::string_view describe(NumberError error) {
  switch (error) {
    case NumberError::Empty:
      return "empty";
    case NumberError::NotANumber:
      return "not a number";
    case NumberError::DoesNotFit:
      return "does not fit in 32 bits";
  }
  return {};
}

// Narrower than std::isspace: form feed and vertical tab do not count, and the locale plays no
// part.
bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimXmlSpace(std::string_view text) {
  while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t countDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - from;
}

// Up to nine digits and nothing else, as most stored numbers are, read at once; false for any other text.
bool readFewDigits(std::string_view text, std::int32_t& out) {
  if (text.empty() || text.size() > 9) return false;
  std::int32_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

template <class T>
std::optional<T> failWith(NumberError* out, NumberError error) {
  // Callers that do not need the reason pass null.
  if (out) *out = error;
  return std::nullopt;
}

}  // namespace

bool readInt32(std::string_view text, std::int32_t& out, NumberError& error) {
  if (readFewDigits(text, out)) return true;
  const auto fail = [&](NumberError why) {
    error = why;
    return false;
  };
  text = trimXmlSpace(text);
  if (text.empty()) return fail(NumberError::Empty);
  const bool negative = text[0] == '-';
  if (text[0] == '+' || negative) text.remove_prefix(1);
  if (text.empty()) return fail(NumberError::NotANumber);
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) return fail(NumberError::NotANumber);
    value = std::min(value * 10 + std::uint64_t(c - '0'), limit + 1);  // capped: any count of digits is read
  }
  if (value > limit) return fail(NumberError::DoesNotFit);
  out = negative ? std::int32_t(-std::int64_t(value)) : std::int32_t(value);
  return true;
}

std::optional<std::int32_t> parseInt32(std::string_view text, NumberError* error) {
  std::int32_t value;
  NumberError why{};
  if (readInt32(text, value, why)) return value;
  if (error) *error = why;
  return std::nullopt;
}

// Digits may be missing on one side of the point but not on both: "1." and ".5" are numbers, "."
// is not.
std::optional<float> parseFloat(std::string_view text, NumberError* error) {
  text = trimXmlSpace(text);
  if (text.empty()) return failWith<float>(error, NumberError::Empty);
  // The grammar is checked here, since from_chars would also take "inf", "nan" or a bare "1e".
  std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
  const std::size_t integerStart = at;
  const std::size_t integerDigits = countDigits(text, at);
  at += integerDigits;
  std::size_t fractionDigits = 0;
  if (at < text.size() && text[at] == '.') {
    fractionDigits = countDigits(text, ++at);
    at += fractionDigits;
  }
  const std::size_t mantissaEnd = at;
  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negativeExponent = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentDigits = countDigits(text, at);
    if (exponentDigits == 0) return failWith<float>(error, NumberError::NotANumber);
    // Capped so that a very long exponent cannot overflow; a million is already far outside
    // float's range.
    for (char c : text.substr(at, exponentDigits))
      exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000);
    if (negativeExponent) exponent = -exponent;
    at += exponentDigits;
  }
  if ((integerDigits == 0 && fractionDigits == 0) || at != text.size())
    return failWith<float>(error, NumberError::NotANumber);

  const std::string_view number = text.substr(text[0] == '+' ? 1 : 0);  // from_chars takes '-' only
  float value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc() && end == number.data() + number.size()) return value;
  // from_chars reports too large and too small with the same error and leaves `value` unset, so
  // the direction is worked out from the text.
  const std::string_view mantissa = text.substr(integerStart, mantissaEnd - integerStart);
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (ec != std::errc::result_out_of_range || first == std::string_view::npos)
    return failWith<float>(error, NumberError::NotANumber);
  // Out of range either way: the decimal exponent of the first significant digit tells too large from too
  // small.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  // "123e40" has its first digit three places before the point: 40 + 3 - 1 = 42, too large. In
  // "0.001e-50" that digit is at 4 and the point at 1: -50 - 3 = -53, too small.
  const std::int64_t magnitude =
      exponent + (first < point ? std::int64_t(point - first) - 1 : -std::int64_t(first - point));
  if (magnitude >= 0) return failWith<float>(error, NumberError::DoesNotFit);
  // A number too small for a float is accepted as zero and keeps its sign.
  return text[0] == '-' ? -0.0f : 0.0f;
}

}  // namespace engine::xml
