/*
 * Reads files into memory, parses them as XML and turns attributes into checked values. The text
 * from readFile goes into a Document, whose parse has to run before there are nodes to read. The
 * attribute helpers take the document along with the node, so that a bad value ends in
 * Document::fail and then failAt, which throws a Failure with name and line. The document keeps
 * its text because lines are counted in it from byte offsets.
 */
#include "engine/tiled_document.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "engine/resource_paths.h"

namespace engine::tiled::reading {

namespace {

// Keeps a hostile file from exhausting memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

std::string describe(pugi::xml_node node, const char* name, std::string_view value) {
  return std::string("<") + node.name() + "> " + name + "=" + quote(value);
}

// Works in long long so that large values are refused instead of wrapping: width="3000000000"
// parses, then fails against INT_MAX. Both limits are inclusive. A missing attribute returns the
// fallback without a range check, or fails when there is none.
long long readInt(const Document& doc, pugi::xml_node node, const char* name,
                  std::optional<long long> fallback, long long min, long long max) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) {
    if (fallback) return *fallback;
    doc.fail(node, std::string("<") + node.name() + "> has no '" + name + "'");
  }
  long long value = 0;
  if (!parseNumber(std::string_view(attr.value()), value))
    doc.fail(node, describe(node, name, attr.value()) + " is not a whole number");
  if (value < min || value > max) doc.fail(node, describe(node, name, attr.value()) + " is out of range");
  return value;
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path, std::string& why) {
  std::error_code ec;
  // A directory also ends here, with the same message as a missing file.
  if (!fs::is_regular_file(path, ec)) {
    why = "no such file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // Checked before the buffer is allocated. A file of exactly 67108864 bytes still passes.
  if (ec || size > kMaxFileBytes) {
    why = ec ? ec.message() : "file is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A file that cannot be opened or has shrunk since it was measured fails here, so a short text
  // is never returned. An empty file reads as an empty text.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    why = "read failed";
    return std::nullopt;
  }
  return text;
}

std::string quote(std::string_view value) {
  constexpr std::size_t kShown = 80;
  return "'" + std::string(value.substr(0, kShown)) + (value.size() > kShown ? "...'" : "'");
}

Document::Document(std::string name, fs::path dir, fs::path root, std::string text)
    : name_(std::move(name)), dir_(std::move(dir)), root_(std::move(root)), text_(std::move(text)) {}

pugi::xml_node Document::parse(const char* rootName) {
  // load_buffer parses a copy, so text_ stays as written and offsets into it still match.
  const pugi::xml_parse_result result = xml_.load_buffer(text_.data(), text_.size());
  if (!result) failAt(static_cast<std::size_t>(result.offset), result.description());
  pugi::xml_node root = xml_.document_element();
  if (std::string_view(root.name()) != rootName)
    fail(root, std::string("the root element is <") + root.name() + ">, expected <" + rootName + ">");
  return root;
}

// The written form is checked first, because joining an absolute path would replace dir_. From
// maps/town, "../tiles/a.png" becomes maps/tiles/a.png, which must then lie inside root_.
fs::path Document::resolve(pugi::xml_node node, std::string_view relative, const char* what) const {
  std::string why = paths::writtenRefusal(relative);
  const fs::path file = why.empty() ? (dir_ / fs::path(relative)).lexically_normal() : fs::path();
  if (why.empty()) why = paths::outsideRoot(file, root_);
  if (!why.empty()) fail(node, std::string(what) + " path " + quote(relative) + " is refused (" + why + ")");
  return file;
}

void Document::failAt(std::size_t offset, const std::string& what, std::size_t extraLines) const {
  offset = std::min(offset, text_.size());
  const auto line =
      1 + extraLines + std::size_t(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(offset), '\n'));
  throw Failure{name_ + ":" + std::to_string(line) + ": " + what};
}

void Document::fail(pugi::xml_node node, const std::string& what) const {
  failAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug())), what);
}

// --- attributes -----------------------------------------------------------------------------------------

bool parseFloat(std::string_view text, double& out) {
  return parseNumber(text, out) && std::isfinite(out);
}

int optionalInt(const Document& doc, pugi::xml_node node, const char* name, int fallback, int min) {
  return static_cast<int>(readInt(doc, node, name, fallback, min, INT_MAX));
}

int requiredInt(const Document& doc, pugi::xml_node node, const char* name, int min) {
  return static_cast<int>(readInt(doc, node, name, std::nullopt, min, INT_MAX));
}

float floatAttr(const Document& doc, pugi::xml_node node, const char* name, float fallback) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return fallback;
  double value = 0;
  // The limit lies well below the largest float, so the cast cannot overflow.
  if (!parseFloat(attr.value(), value) || std::abs(value) > 1e30)
    doc.fail(node, describe(node, name, attr.value()) + " is not a number");
  return static_cast<float>(value);
}

bool boolAttr(const Document& doc, pugi::xml_node node, const char* name, bool fallback) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return fallback;
  const std::string_view value = attr.value();
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  doc.fail(node, describe(node, name, value) + " is not 0 or 1");
}

// Flag bits make gids exceed int: 2147483649 is gid 1 with kFlipH set.
std::uint32_t gidAttr(const Document& doc, pugi::xml_node node, std::uint32_t fallback) {
  return static_cast<std::uint32_t>(readInt(doc, node, "gid", fallback, 0, UINT32_MAX));
}

// An attribute that is present but empty still wins over the ones after it.
std::string typeAttr(pugi::xml_node node, const std::string& fallback) {
  if (auto attr = node.attribute("type")) return attr.value();
  if (auto attr = node.attribute("class")) return attr.value();
  return fallback;
}

}  // namespace engine::tiled::reading
