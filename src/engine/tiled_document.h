// Engine-private to the map loader: one XML file of a map (the map, a tileset, a template) and the checked
// reading of its attributes. Every failure throws Failure, naming the file and line.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/parse_number.h"

namespace engine::tiled::reading {

namespace fs = std::filesystem;

struct Failure {
  std::string message;
};

// The whole file, or nullopt with the reason in `why`; files past a size limit are refused.
std::optional<std::string> readFile(const fs::path& path, std::string& why);

// A value quoted in an error, cut short so a hostile file cannot make the message huge.
std::string quote(std::string_view value);

// One parsed XML file; it keeps its text so errors can name a line.
class Document {
 public:
  Document(std::string name, fs::path dir, fs::path root, std::string text);

  // Parses and checks the root element's name.
  pugi::xml_node parse(const char* rootName);

  // A file the document names (what: "tileset", "image", "template"), relative to the document. A path
  // that is absolute, odd, or leads out of the root, through ".." or a symbolic link, is refused.
  fs::path resolve(pugi::xml_node node, std::string_view relative, const char* what) const;
  const fs::path& root() const { return root_; }

  // extraLines: lines past the offset, for errors found inside a parsed text value.
  [[noreturn]] void failAt(std::size_t offset, const std::string& what, std::size_t extraLines = 0) const;
  [[noreturn]] void fail(pugi::xml_node node, const std::string& what) const;

 private:
  std::string name_;
  fs::path dir_;
  fs::path root_;
  std::string text_;
  pugi::xml_document xml_;
};

// --- attributes -----------------------------------------------------------------------------------------

// A finite number.
bool parseFloat(std::string_view text, double& out);

int optionalInt(const Document& doc, pugi::xml_node node, const char* name, int fallback, int min = INT_MIN);
int requiredInt(const Document& doc, pugi::xml_node node, const char* name, int min);
float floatAttr(const Document& doc, pugi::xml_node node, const char* name, float fallback);
bool boolAttr(const Document& doc, pugi::xml_node node, const char* name, bool fallback);
std::uint32_t gidAttr(const Document& doc, pugi::xml_node node, std::uint32_t fallback);
// Tiled 1.9 renamed "type" to "class".
std::string typeAttr(pugi::xml_node node, const std::string& fallback);

}  // namespace engine::tiled::reading
