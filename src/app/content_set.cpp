/*
 * Loads the config tables and keeps, for each, its rows, the path to show and the source lines of
 * its rows and fields, so that checks can place their faults. The constructor does the loading; a
 * file that is missing, unreadable or refused by the reader gets a fault and leaves its table
 * unusable. Checks ask usable before they rely on a table's rows, then look up rows and resources
 * and add faults to one shared list. takeFaults sorts that list, drops repeats and empties it, so
 * it belongs after the checks.
 */
#include "app/content_set.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "engine/resources.h"
#include "engine/xml.h"
#include "game/config/table_loader.h"

namespace app::content {

namespace fs = std::filesystem;
namespace xml = engine::xml;

void TableLines::read(std::string text, bool skipFirstNode) {
  xml::Document document;
  // On a parse failure no rows are recorded, and lookups give root_ as it stood; load takes the
  // fault itself from readTable.
  if (!document.parse(std::move(text))) return;
  const xml::Node root = document.root();
  root_ = root.line();
  for (const xml::Node node : root.children()) {
    if (node.kind() == xml::NodeKind::Text && node.isBlankText()) continue;
    // std::exchange clears the flag at the first node that is not blank text, whatever its kind,
    // so just that node is dropped. Blank text has to be passed over before this, or it would use
    // the flag up.
    if (std::exchange(skipFirstNode, false) || node.kind() != xml::NodeKind::Element) continue;
    const std::optional<std::string_view> idText = node.attribute("id");
    const std::optional<std::int32_t> id = idText ? xml::parseInt32(*idText) : std::nullopt;
    if (!id) continue;
    // A repeated id is the loader's fault; the first row keeps the place.
    auto [place, added] = rows_.try_emplace(*id);
    if (!added) continue;
    place->second.line = node.line();
    for (const xml::Node child : node.children())
      if (child.kind() == xml::NodeKind::Element)
        place->second.fields.emplace_back(child.name(), child.line());
  }
}

int TableLines::row(int id) const {
  const auto found = rows_.find(id);
  return found == rows_.end() ? root_ : found->second.line;
}

const std::pair<std::string, int>* TableLines::find(int id, std::string_view element) const {
  const auto found = rows_.find(id);
  if (found == rows_.end()) return nullptr;
  const auto& fields = found->second.fields;
  // Searches from the back, so an element that occurs twice in a row yields its last line.
  const auto last =
      std::find_if(fields.rbegin(), fields.rend(), [&](const auto& f) { return f.first == element; });
  return last == fields.rend() ? nullptr : &*last;
}

// Falls back from the field to the row, and from there to the root, so callers need not test what
// exists.
int TableLines::field(int id, std::string_view element) const {
  const auto* found = find(id, element);
  return found ? found->second : row(id);
}

bool TableLines::hasField(int id, std::string_view element) const {
  return find(id, element) != nullptr;
}

namespace {

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that opens but is empty gives an empty text, which load can tell from one that does not
  // open.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Content::Content(const fs::path& assets, const fs::path& configDir) : assets_(assets) {
  std::error_code ec;
  canonicalAssets_ = fs::weakly_canonical(assets_, ec);
  engine_.log().setEcho(false);
  engine_.service<engine::Resources>().setRoot(assets_);
  const fs::path tablesDir = configDir.empty() ? assets_ / "Config" : configDir;
  tables_.forEachTable([&]<class Record>(game::Table<Record>&) {
    load<Record>(tablesDir);
    return true;
  });
}

template <class Record>
void Content::load(const fs::path& configDir) {
  const std::string name(game::TableInfo<Record>::name);
  const fs::path path = configDir / (name + ".xml");
  // Made before the first early return, so that source finds the table even when its file is
  // missing.
  Source& source = sources_[name];
  source.file = shown(path);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error(source.file, 1, "the table file is missing");
    return;
  }
  std::optional<std::string> text = readFile(path);
  if (!text) {
    error(source.file, 1, "the table file cannot be read");
    return;
  }
  // Takes a copy and comes first, because the text is moved into readTable next.
  source.lines.read(*text, game::kSkipsFirstNode<Record>);
  if (const std::optional<game::TableFault> fault =
          game::readTable(std::move(*text), tables_.table<Record>())) {
    error(source.file, fault->line, fault->what);
    return;
  }
  // The early returns above skip this, and that is what makes the checks pass over a table that
  // failed.
  source.usable = true;
}

const Content::Source& Content::source(std::string_view table) const {
  const auto found = sources_.find(table);
  // Only the checker's own rules name tables: a wrong name is a bug in them, not in the content.
  if (found == sources_.end()) throw std::logic_error("no table named " + std::string(table));
  return found->second;
}

bool Content::usable(std::string_view table) const {
  return source(table).usable;
}

const std::string& Content::file(std::string_view table) const {
  return source(table).file;
}

const TableLines& Content::lines(std::string_view table) const {
  return source(table).lines;
}

// A name that matches no table gives false here, whereas source throws for it.
bool Content::hasRow(std::string_view table, int id) const {
  bool found = false;
  tables_.forEachTable([&]<class Record>(const game::Table<Record>& rows) {
    if (game::TableInfo<Record>::name != table) return true;
    found = rows.contains(id);
    return false;
  });
  return found;
}

std::string Content::refusal(std::string_view resourcePath) {
  return engine::Resources::refusal(resourcePath);
}

bool Content::exists(std::string_view resourcePath, std::string_view endings) {
  return engine_.service<engine::Resources>().exists(resourcePath, endings);
}

std::string Content::shown(const fs::path& file) const {
  std::error_code ec;
  const fs::path relative = fs::weakly_canonical(file, ec).lexically_relative(canonicalAssets_);
  // A file under the assets is shown relative to them, such as Config/Map.xml. A relative path
  // that starts with ".." lies outside, and the file is then shown as it was given.
  if (!ec && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
  return file.generic_string();
}

void Content::error(std::string file, int line, std::string message) {
  faults_.push_back({std::move(file), line, Severity::Error, std::move(message)});
}

void Content::warning(std::string file, int line, std::string message) {
  faults_.push_back({std::move(file), line, Severity::Warning, std::move(message)});
}

std::vector<ContentFault> Content::takeFaults() {
  // Faults on one line keep the order the checks found them in.
  std::stable_sort(faults_.begin(), faults_.end(), [](const auto& a, const auto& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  std::set<std::string> seen;
  std::vector<ContentFault> faults;
  // Faults that format to the same text are kept once: two templates that share an external
  // tileset both report its missing picture at the same place. The text is built before the fault
  // is moved.
  for (ContentFault& fault : faults_)
    if (seen.insert(formatFault(fault)).second) faults.push_back(std::move(fault));
  // Clears out the moved-from faults, so a later call returns only what was added since.
  faults_.clear();
  return faults;
}

void reportMissingRows(Content& content, std::string_view table, int first, int last, std::string_view why,
                       const std::string& file, int line) {
  // The counter is 64-bit so that stepping past a `last` of INT_MAX does not overflow.
  for (std::int64_t id = first; id <= last; ++id) {
    if (content.hasRow(table, int(id))) continue;
    // Joins neighbouring gaps into one fault: with 2, 3 and 5 missing from 1 to 5 there are two,
    // "rows 2 to 3" and "row 5".
    std::int64_t end = id;
    while (end < last && !content.hasRow(table, int(end + 1))) ++end;
    const std::string ids =
        end == id ? "row " + std::to_string(id) : "rows " + std::to_string(id) + " to " + std::to_string(end);
    content.error(file, line, std::string(table) + " has no " + ids + " (" + std::string(why) + ")");
    id = end;
  }
}

}  // namespace app::content
