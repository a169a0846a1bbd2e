// Texts: every text the code shows has a row, and every text shown (by the code or named by a row) reads in
// all five languages.
#include <set>

#include "app/content_set.h"
#include "engine/xml.h"

namespace app::content {

namespace {

struct IdRange {
  int first;
  int last;
};

// Labels, captions and notices of the windows, and our own save notices.
constexpr IdRange kCodeTexts[] = {{1, 37}, {41, 41}, {1821, 1863}, {1878, 1890}, {1901, 1903}, {1940, 1946}};

}  // namespace

void checkTexts(Content& content) {
  if (!content.usable("LanguageText")) return;
  const std::string& file = content.file("LanguageText");
  const TableLines& lines = content.lines("LanguageText");

  std::set<int> shown = content.namedTexts();
  for (const IdRange& range : kCodeTexts) {
    reportMissingRows(content, "LanguageText", range.first, range.last, "texts the code shows", file,
                      lines.root());
    for (int id = range.first; id <= range.last; ++id) shown.insert(id);
  }

  using Record = game::Cfg_LanguageText;
  for (const int id : shown) {
    const Record* row = content.tables().cfgDic_LanguageText.find(id);
    if (!row) continue;
    std::string lacking;
    for (const game::Field<Record>& language : game::TableInfo<Record>::fields) {
      const game::field::Text& text = row->*std::get<game::field::Text Record::*>(language.member);
      if (text && !engine::xml::trimXmlSpace(*text).empty()) continue;
      lacking += (lacking.empty() ? "" : ", ") + std::string(language.element);
    }
    if (!lacking.empty())
      content.error(file, lines.row(id), "text " + std::to_string(id) + " has no " + lacking + " text");
  }
}

}  // namespace app::content
