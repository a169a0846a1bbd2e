// Strict XML reading for data the game loads (tables, later save files): a parsed document whose nodes can be
// walked without seeing the parser underneath, and the one reader of numbers stored in such files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace engine::xml {

enum class NodeKind { Element, Text, CData, Comment, ProcessingInstruction };

struct Error {
  int line = 0;  // 1-based
  std::string message;
};

class DocumentData;

// One attribute of an element: a cheap handle, valid until its document is parsed again or destroyed.
class Attribute {
 public:
  Attribute() = default;
  explicit operator bool() const { return attribute_ != nullptr; }
  bool operator==(const Attribute& other) const { return attribute_ == other.attribute_; }
  std::string_view name() const;
  std::string_view value() const;
  Attribute next() const;

 private:
  friend class Node;
  explicit Attribute(pugi::xml_attribute_struct* attribute) : attribute_(attribute) {}
  pugi::xml_attribute_struct* attribute_ = nullptr;
};

// Walks a chain of siblings (children of a node, attributes of an element) with a range-for.
template <class Item>
class Siblings {
 public:
  class iterator {
   public:
    explicit iterator(Item item) : item_(item) {}
    Item operator*() const { return item_; }
    iterator& operator++() {
      item_ = item_.next();
      return *this;
    }
    bool operator==(const iterator& other) const { return item_ == other.item_; }

   private:
    Item item_;
  };
  explicit Siblings(Item first) : first_(first) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(Item()); }

 private:
  Item first_;
};

// One node of a document: a cheap handle, valid until its document is parsed again or destroyed. A null node
// is false.
class Node {
 public:
  Node() = default;
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Node& other) const { return node_ == other.node_; }

  NodeKind kind() const;
  // The element's name, or a processing instruction's target; empty for other kinds.
  std::string_view name() const;
  // The text of a text, CDATA, comment or processing instruction node; empty for an element.
  std::string_view value() const;
  // A text node holding white space only (the whole content of its element).
  bool isBlankText() const;

  std::optional<std::string_view> attribute(std::string_view name) const;
  Siblings<Attribute> attributes() const;

  Node firstChild() const;
  Node next() const;
  Siblings<Node> children() const { return Siblings<Node>(firstChild()); }

  // All text inside: the text and CDATA of every descendant in document order, comments and processing
  // instructions left out. When it is a single piece the view points into the document; otherwise the pieces
  // are joined in `scratch` and the view points there.
  std::string_view innerText(std::string& scratch) const;

  // The line where the node starts; for text, where its first non-blank character stands.
  int line() const;

 private:
  friend class DocumentData;
  Node(const DocumentData* document, pugi::xml_node_struct* node) : document_(document), node_(node) {}

  const DocumentData* document_ = nullptr;
  pugi::xml_node_struct* node_ = nullptr;
};

// A parsed document. Parsing accepts UTF-8 with an optional byte order mark and refuses what is not
// well-formed, including what lenient parsers let through: a repeated attribute, a second top-level element,
// text outside the document element, an entity other than the five predefined ones (a DOCTYPE is allowed but
// never expanded), a bad character reference, invalid UTF-8 or a character XML forbids, and elements nested
// deeper than kMaxDepth (the document element counts as 1), so readers may walk the tree by recursion.
// Comments and processing instructions are kept as nodes, so a reader can reject or skip them. White space
// between nodes is not a node; an element holding nothing but white space keeps it as its text.
inline constexpr int kMaxDepth = 256;

// Sees the nodes of a document as its parse checks them, once each and in document order, so one walk both
// checks a document and reads it: the document element at depth 0, its children at depth 1 and so on, each
// node already checked and its references decoded (the nodes after it not yet). Returning a fault stops the
// parse with it.
class NodeVisitor {
 public:
  virtual std::optional<Error> visit(Node node, NodeKind kind, int depth) = 0;

 protected:
  ~NodeVisitor() = default;
};

class Document {
 public:
  Document();
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Replaces the content with the parsed text; false, with error(), when it is not well-formed.
  bool parse(std::string text);
  // The same, showing the nodes to `visitor` as they are checked; false also when the visitor found a fault.
  bool parse(std::string text, NodeVisitor& visitor);
  const Error& error() const { return error_; }
  // The document element (null before a successful parse).
  Node root() const;

 private:
  bool parseVisiting(std::string text, NodeVisitor* visitor);

  std::unique_ptr<DocumentData> data_;
  Error error_;
};

// UTF-8 without a byte XML refuses (as parse() checks it first), for readers of their own.
bool isWellEncoded(std::string_view text);
// For readers that check as they go: the length of the characters beyond ASCII that `text` starts with, each
// well encoded and one XML allows; 0 when it starts with an ASCII byte or with a faulty sequence.
std::size_t wideCharacters(std::string_view text);

// The options the parser underneath runs with, so a benchmark can time a bare parse done alike.
unsigned parserOptions();

// Numbers in stored files, read the same on every device: optional white space around, an optional sign,
// decimal digits. Floats may add a fraction (or be a fraction alone) and an exponent; no inf, nan,
// hexadecimal or decimal comma. White space alone is empty.
enum class NumberError { Empty, NotANumber, DoesNotFit };
// "empty", "not a number", "does not fit in 32 bits".
std::string_view describe(NumberError error);

std::optional<std::int32_t> parseInt32(std::string_view text, NumberError* error = nullptr);
// The same for readers of many numbers, with no optional to build and unpack (g++ builds one in memory and
// reads it back whole, a stall on every number): true with `value` set, or false, `value` unchanged,
// with `error`.
bool readInt32(std::string_view text, std::int32_t& value, NumberError& error);
// A magnitude beyond single precision does not fit; one too small for it reads as zero.
std::optional<float> parseFloat(std::string_view text, NumberError* error = nullptr);

// Space, tab, line feed and carriage return: XML's white space.
bool isXmlSpace(char c);
std::string_view trimXmlSpace(std::string_view text);

}  // namespace engine::xml
