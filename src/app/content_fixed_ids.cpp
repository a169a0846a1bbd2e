// Rows the game's rules need whatever the tables say: the heroes, their levels and skill lists, the sounds
// the code plays, the start of a new game; rows that fixed rules of other rows lead to; and the pictures and
// templates the code names.
#include "app/content_set.h"
#include "game/core/path_define.h"

namespace app::content {

namespace {

// An inclusive id range that `table` must hold in full; a single row has first equal to last.
// `why` ends each gap's message in parentheses.
struct FixedRows {
  std::string_view table;
  int first;
  int last;
  std::string_view why;
};

constexpr FixedRows kFixedRows[] = {
    {"Monster", 64, 66, "the three heroes"},
    {"Level", 6401, 6459, "hero 0 at levels 1 to 59"},
    {"Level", 6501, 6559, "hero 1 at levels 1 to 59"},
    {"Level", 6601, 6659, "hero 2 at levels 1 to 59"},
    {"Map", 1, 1, "a new game starts there"},
    {"BagObj", 89, 89, "hero 0 starts wearing it"},
    {"Equipment", 89, 89, "hero 0 starts wearing it"},
    {"Sound", 1, 1, "the opening's music"},
    {"Sound", 15, 15, "the lobby's music"},
    {"Sound", 123, 123, "a normal attack"},
    {"Sound", 128, 128, "putting an item on or off"},
    {"Sound", 129, 129, "using an item"},
    {"Sound", 130, 130, "buttons"},
    {"Sound", 132, 134, "the heroes defending"},
    {"Sound", 136, 136, "a victory"},
    {"Sound", 137, 137, "a defeat"},
    {"Sound", 138, 138, "a throw"},
};

// The rows each hero's skill list walks, from 1.
struct HeroSkills {
  // heroOf compares this name with a Need's needsTable, so the two must be spelled alike.
  std::string_view table;
  // The highest id walked. checkFixedIds requires each row from 1 to here, and a skill found only
  // in a later row counts as not listed.
  int rows;
};
// The index is the hero's number. heroListsSkill picks its table by the same order, so a change of
// order here has to be made there too.
constexpr HeroSkills kHeroSkills[] = {{"Hero01Skills", 21}, {"Hero02Skills", 30}, {"Hero03Skills", 16}};

// What a fixed rule does once a row exists, and the row it then needs; or, with `listedSkill`, the skill that
// the hero's list must hold for the learned skill to show.
struct Need {
  std::string_view table;
  int id;
  std::string_view does;
  std::string_view needsTable;
  int needsId;
  // When true, needsId is not a row id but is searched for in the skillId of the walked rows:
  // TiShi 12 asks for some row from 1 to 21 of Hero01Skills whose skillId is 107.
  bool listedSkill = false;
};

constexpr Need kNeeds[] = {
    {"StoryGroup", 61, "its end warps to map 32", "Map", 32},
    {"StoryGroup", 64, "its end warps to map 31", "Map", 31},
    {"StoryGroup", 127, "its end warps to map 97", "Map", 97},
    {"StoryGroup", 129, "its end warps to map 97", "Map", 97},
    {"StoryGroup", 130, "its end warps to map 95", "Map", 95},
    {"StoryGroup", 162, "its end warps to map 103", "Map", 103},
    {"StoryGroup", 247, "its end enters map 15", "Map", 15},
    {"MapSelect", 3, "its second option warps to map 64", "Map", 64},
    {"TiShi", 23, "closing it warps to map 45", "Map", 45},
    {"TiShi", 33, "closing it warps to map 3", "Map", 3},
    {"Battle", 148, "winning it warps to map 80", "Map", 80},
    {"Map", 111, "item 216 used here warps to map 109", "Map", 109},
    {"Map", 118, "item 216 used here warps to map 168", "Map", 168},
    {"Map", 121, "item 216 used here warps to map 119", "Map", 119},
    {"TiShi", 12, "closing it teaches hero 0 skill 107", "Hero01Skills", 107, true},
    {"TiShi", 25, "closing it teaches hero 0 skill 96", "Hero01Skills", 96, true},
    {"TiShi", 27, "closing it teaches hero 0 skill 11", "Hero01Skills", 11, true},
    {"StoryGroup", 318, "its end teaches hero 0 skill 96", "Hero01Skills", 96, true},
    {"StoryGroup", 318, "its end teaches hero 0 skill 11", "Hero01Skills", 11, true},
};

template <class Record>
bool listsSkill(const game::Table<Record>& rows, int walked, int skill) {
  // A gap in the list is skipped here because checkFixedIds reports it on its own.
  for (int id = 1; id <= walked; ++id)
    if (const Record* row = rows.find(id); row && row->skillId == skill) return true;
  return false;
}

// `hero` must be 0 to 2, since it indexes kHeroSkills before the switch sees it. Callers first
// make sure that the table is usable, or a table that failed to load would make its skills look
// unlisted.
bool heroListsSkill(const Content& content, std::size_t hero, int skill) {
  const game::ConfigTables& tables = content.tables();
  const int walked = kHeroSkills[hero].rows;
  switch (hero) {
    case 0:
      return listsSkill(tables.cfgDic_Hero01Skills, walked, skill);
    case 1:
      return listsSkill(tables.cfgDic_Hero02Skills, walked, skill);
    default:
      return listsSkill(tables.cfgDic_Hero03Skills, walked, skill);
  }
}

// The search has no end test: it relies on listedSkill being set only on needs whose needsTable is
// in kHeroSkills.
std::size_t heroOf(std::string_view skillTable) {
  std::size_t hero = 0;
  while (kHeroSkills[hero].table != skillTable) ++hero;
  return hero;
}

void checkNeeds(Content& content) {
  for (const Need& need : kNeeds) {
    // A table that failed to load already has its own fault, and without its first row the rule
    // cannot come into play, so neither case is an unmet need.
    if (!content.usable(need.table) || !content.usable(need.needsTable) ||
        !content.hasRow(need.table, need.id))
      continue;
    const bool met = need.listedSkill ? heroListsSkill(content, heroOf(need.needsTable), need.needsId)
                                      : content.hasRow(need.needsTable, need.needsId);
    if (met) continue;
    const std::string lack = need.listedSkill ? ", which " + std::string(need.needsTable) + " does not list"
                                              : ", which has no " + std::string(need.needsTable) + " row";
    // The fault stands at the row that sets the rule off, as the needed row has no line: without
    // Map row 80 it is Battle row 148 that gets the error.
    content.error(content.file(need.table), content.lines(need.table).row(need.id),
                  std::string(need.does) + lack);
  }
}

// A level's learnSkill shows only when the hero's list holds it.
void checkLearnedSkills(Content& content) {
  if (!content.usable("Level")) return;
  for (const game::Cfg_Level& level : content.tables().cfgDic_Level) {
    // The ids used here are 6400 + 100 * hero + level. Smaller ones are dropped before the
    // subtraction, which would otherwise go negative and wrap in the cast to size_t.
    if (level.Id < 6401 || level.learnSkill == 0) continue;
    // Id 6512 leaves 112: hero 1, level 12.
    const std::size_t hero = std::size_t(level.Id - 6400) / 100;
    const int lv = (level.Id - 6400) % 100;
    // Drops ids outside the heroes' ranges, such as 6460 (level 60) and 6701 (hero 3), and bounds
    // `hero` before it is used as an index below.
    if (hero >= std::size(kHeroSkills) || lv < 1 || lv > 59) continue;
    const std::string_view table = kHeroSkills[hero].table;
    if (!content.usable(table) || heroListsSkill(content, hero, level.learnSkill)) continue;
    content.error(content.file("Level"), content.lines("Level").field(level.Id, "learnSkill"),
                  "learnSkill " + std::to_string(level.learnSkill) + " is not in rows 1 to " +
                      std::to_string(kHeroSkills[hero].rows) + " of " + std::string(table) + ", so hero " +
                      std::to_string(hero) + " never shows it");
  }
}

// A missing row has no line of its own, so the fault goes to the table's root element.
void report(Content& content, std::string_view table, int first, int last, std::string_view why) {
  if (!content.usable(table)) return;
  reportMissingRows(content, table, first, last, why, content.file(table), content.lines(table).root());
}

// Reported at the missing file itself: no content file names it.
template <std::size_t N>
void checkCodePaths(Content& content, const game::PathDefine::NamedPath (&paths)[N], std::string_view ending,
                    std::string_view kind) {
  for (const auto& [name, path] : paths)
    if (!content.exists(path, ending))
      content.error(std::string(path) + "." + std::string(ending), 1,
                    "the game names this " + std::string(kind) + " (" + name + "), and it does not exist");
}

}  // namespace

// The steps do not depend on each other: takeFaults sorts by file and line, so the order here only
// decides between faults on the same line.
void checkFixedIds(Content& content) {
  for (const FixedRows& rows : kFixedRows) report(content, rows.table, rows.first, rows.last, rows.why);
  for (std::size_t hero = 0; hero < std::size(kHeroSkills); ++hero)
    report(content, kHeroSkills[hero].table, 1, kHeroSkills[hero].rows,
           "hero " + std::to_string(hero) + "'s skill list");
  checkNeeds(content);
  checkLearnedSkills(content);
  checkCodePaths(content, game::PathDefine::kPictures, "png", "picture");
  checkCodePaths(content, game::PathDefine::kTemplates, "xml", "template");
}

}  // namespace app::content
