// The content under check: the tables as the game loads them, where each row stands in its file, and the
// asset root that resource paths resolve against. The check groups read it and add their faults to it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/content_check.h"
#include "engine/engine.h"
#include "game/config/config_tables.h"

namespace app::content {

// Where the rows of one table file and their field elements stand.
class TableLines {
 public:
  // Reads the rows of a table text the way the loader walks them (skipping the first node where it does).
  void read(std::string text, bool skipFirstNode);

  // The line of <root>; 1 when unknown.
  int root() const { return root_; }
  // The row's line, or root() when the file has no such row.
  int row(int id) const;
  // The line of the row's element (the last one, which the loader keeps), or row(id) when it has none.
  int field(int id, std::string_view element) const;
  bool hasField(int id, std::string_view element) const;

 private:
  struct Row {
    int line = 0;
    std::vector<std::pair<std::string, int>> fields;  // element name and line, in file order
  };
  const std::pair<std::string, int>* find(int id, std::string_view element) const;

  int root_ = 1;
  std::unordered_map<int, Row> rows_;
};

class Content {
 public:
  Content(const std::filesystem::path& assets, const std::filesystem::path& configDir);

  const game::ConfigTables& tables() const { return tables_; }

  // True when the table loaded without a fault; checks that need a table skip it otherwise, since its fault
  // is already reported and its rows are incomplete.
  bool usable(std::string_view table) const;
  bool hasRow(std::string_view table, int id) const;
  // The table's file as shown in faults, and its lines.
  const std::string& file(std::string_view table) const;
  const TableLines& lines(std::string_view table) const;

  // Why a resource path is refused, or empty.
  static std::string refusal(std::string_view resourcePath);
  // Whether the resource exists with one of the endings ("png", "ogg|wav").
  bool exists(std::string_view resourcePath, std::string_view endings);
  const std::filesystem::path& assets() const { return assets_; }
  // A file as faults name it: relative to the asset root when below it, else as given.
  std::string shown(const std::filesystem::path& file) const;

  // Text ids that rows name: checkReferences gathers them, checkTexts checks their languages.
  void nameText(int id) { namedTexts_.insert(id); }
  const std::set<int>& namedTexts() const { return namedTexts_; }

  void error(std::string file, int line, std::string message);
  void warning(std::string file, int line, std::string message);
  // The faults so far, sorted by file and line, repeats dropped.
  std::vector<ContentFault> takeFaults();

 private:
  struct Source {
    std::string file;
    TableLines lines;
    bool usable = false;
  };
  template <class Record>
  void load(const std::filesystem::path& configDir);
  const Source& source(std::string_view table) const;

  std::filesystem::path assets_;
  std::filesystem::path canonicalAssets_;
  engine::Engine engine_;  // for its resource lookup, the one the game uses
  game::ConfigTables tables_;
  std::map<std::string, Source, std::less<>> sources_;
  std::set<int> namedTexts_;
  std::vector<ContentFault> faults_;
};

// The check groups, in the order they run.
void checkReferences(Content& content);  // ids, texts and resources that rows name (content_references.cpp)
void checkTexts(Content& content);       // texts the code shows, and all five languages (content_texts.cpp)
void checkFixedIds(Content& content);    // rows the rules need (content_fixed_ids.cpp)
void checkMaps(Content& content);        // map templates and their elements (content_maps.cpp)
void checkWarnings(Content& content);    // legal content that is probably not meant (content_warnings.cpp)

// Reports the ids first..last that `table` lacks as errors at file:line, one per run of consecutive ids:
// "<table> has no rows 4 to 6 (<why>)".
void reportMissingRows(Content& content, std::string_view table, int first, int last, std::string_view why,
                       const std::string& file, int line);

}  // namespace app::content
