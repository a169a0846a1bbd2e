// What each row names: rows of other tables, texts and resources. The rules are data, one line per field; the
// code below only knows how to follow a rule.
#include <cstdint>
#include <stdexcept>
#include <variant>

#include "app/content_set.h"

namespace app::content {

namespace {

// Row and Text both look an id up in a table; Text also hands a found id to nameText. Resource
// looks for a file.
enum class TargetKind { Row, Text, Resource };

// The helpers below fill the members by position, so a new member put in between would shift their
// values.
struct Target {
  TargetKind kind = TargetKind::Row;
  std::string_view table{};    // Row: the table that must hold the id
  std::string_view endings{};  // Resource: the file endings it may have ("png", "ogg|wav")
  std::string_view prefix{};   // Resource: the path is prefix + value + suffix
  std::string_view suffix{};
  // With 3 digits, 7 becomes "007"; with 0 the number is used as it is.
  int digits = 0;  // Resource built from a number: the number zero-padded to this many digits
};

constexpr Target row(std::string_view table) {
  return {TargetKind::Row, table};
}
// Texts are rows of LanguageText, so RuleCheck::row can serve both kinds.
constexpr Target text() {
  return {TargetKind::Text, "LanguageText"};
}
constexpr Target resource(std::string_view endings, std::string_view prefix = {},
                          std::string_view suffix = {}, int digits = 0) {
  return {TargetKind::Resource, {}, endings, prefix, suffix, digits};
}

// A rule that holds only for rows whose `field` lies in min..max (or outside it).
struct When {
  std::string_view field{};  // empty: every row
  int min = 0;
  int max = 0;
  // Turns the condition round: the rule then holds for values below min or above max, and not for
  // the bounds themselves.
  bool outside = false;
};

// NeedsRow checks a 0 like any other value, so a table without row 0 yields a fault; IsNone drops
// it before the lookup. Text fields are not affected by either.
enum class Zero { NeedsRow, IsNone };
constexpr Zero kNone = Zero::IsNone;

// Each rule is applied on its own, so a field that leads to several things has several rules:
// skillId needs both a Skill row and an icon.
struct Reference {
  std::string_view table;
  std::string_view field;  // a member of the record, or "Id" for the row's own key
  Target target;
  Zero zero = Zero::NeedsRow;  // IsNone where the game reads 0 as "none"
  When when{};
};

// This and the next condition split the Battle rows in two: with type 1, monster_01 is a Monster
// id; with another type it is a MapMonster id. Exactly one of the two rules on that field applies
// to a row.
constexpr When kFixedLineUp{"type", 1, 1};
constexpr When kDrawnLineUp{"type", 1, 1, true};
constexpr When kHeroRow{"Id", 64, 66};
constexpr Target kPicture = resource("png");
// Skill 7 leads to Img/Icon/Skill/skill_icon_007.png.
constexpr Target kSkillIcon = resource("png", "Img/Icon/Skill/skill_icon_", "", 3);

// Rules on "Id" tie a row to the row of the same id in another table: BagObj row 30 with type 12
// needs Equipment row 30, and if its page_throw is 1 it needs Throw row 30 as well.
constexpr Reference kReferences[] = {
    {"Story", "speakerId", row("StoryNpc")},
    {"Story", "strWords", text()},
    {"StoryGroup", "battleId", row("Battle"), kNone},
    {"StoryGroup", "selectId", row("MapSelect"), kNone},
    {"StoryGroup", "tiShiId", row("TiShi"), kNone},
    {"StoryNpc", "headIcon", kPicture},
    {"TiShi", "content", text()},
    {"TiShi", "storyGroupId", row("StoryGroup"), kNone},
    {"TiShi", "getObjId", row("BagObj"), kNone},
    {"Map", "res", resource("tmx")},
    {"Map", "name", text()},
    {"Map", "soundId", row("Sound"), kNone},
    {"HideObj", "object_id", row("BagObj"), kNone},
    {"BagObj", "name", text()},
    {"BagObj", "description", text()},
    {"BagObj", "res", kPicture},
    {"BagObj", "Id", row("Equipment"), Zero::NeedsRow, {"type", 10, 16}},
    {"BagObj", "Id", row("UseObject"), Zero::NeedsRow, {"type", 18, 21}},
    {"BagObj", "Id", row("UseObject"), Zero::NeedsRow, {"page_use", 1, 1}},
    {"BagObj", "Id", row("Throw"), Zero::NeedsRow, {"page_throw", 1, 1}},
    {"MapWarpPoint", "tar_map_id", row("Map")},
    {"Battle", "monster_01", row("Monster"), kNone, kFixedLineUp},
    {"Battle", "monster_02", row("Monster"), kNone, kFixedLineUp},
    {"Battle", "monster_03", row("Monster"), kNone, kFixedLineUp},
    {"Battle", "monster_01", row("MapMonster"), Zero::NeedsRow, kDrawnLineUp},
    {"Battle", "map_id", row("Map"), Zero::NeedsRow, {"type", 0, 0}},
    {"Battle", "object_01", row("BagObj"), kNone},
    {"Battle", "object_02", row("BagObj"), kNone},
    {"Battle", "object_03", row("BagObj"), kNone},
    {"Battle", "storyGroupId", row("StoryGroup"), kNone},
    {"Battle", "soundId", row("Sound"), kNone},
    {"MapMonster", "monster_01", row("Monster"), kNone},
    {"MapMonster", "monster_02", row("Monster"), kNone},
    {"MapMonster", "monster_03", row("Monster"), kNone},
    {"MapMonster", "monster_04", row("Monster"), kNone},
    {"MapMonster", "monster_05", row("Monster"), kNone},
    {"MapMonster", "monster_06", row("Monster"), kNone},
    {"MapMonster", "monster_07", row("Monster"), kNone},
    // Monsters stand, strike and get hurt; heroes also cast, fall and weaken.
    {"Monster", "res", resource("png", "Img/Monster/", "_01")},
    {"Monster", "res", resource("png", "Img/Monster/", "_02")},
    {"Monster", "res", resource("png", "Img/Monster/", "_03")},
    {"Monster", "res", resource("png", "Img/Monster/", "_04"), Zero::NeedsRow, kHeroRow},
    {"Monster", "res", resource("png", "Img/Monster/", "_05"), Zero::NeedsRow, kHeroRow},
    {"Monster", "res", resource("png", "Img/Monster/", "_06"), Zero::NeedsRow, kHeroRow},
    {"Monster", "obj", row("BagObj"), kNone},
    {"Monster", "stealObject", row("BagObj"), kNone},
    {"Monster", "skill_01", row("Skill"), kNone},
    {"Monster", "skill_02", row("Skill"), kNone},
    {"Monster", "skill_03", row("Skill"), kNone},
    {"Monster", "skill_04", row("Skill"), kNone},
    {"Monster", "skill_05", row("Skill"), kNone},
    {"Monster", "skill_06", row("Skill"), kNone},
    {"Monster", "skill_07", row("Skill"), kNone},
    {"Monster", "skill_08", row("Skill"), kNone},
    {"Monster", "skill_09", row("Skill"), kNone},
    {"Monster", "skill_10", row("Skill"), kNone},
    {"Monster", "skill_11", row("Skill"), kNone},
    {"Skill", "name", text()},
    {"Skill", "desc", text()},
    {"Skill", "soundId", row("Sound"), kNone},
    // Command types 1 to 4 show the skill's own hit effect.
    {"Skill", "Id", resource("xml", "Prefabs/Skill/skill_", "", 3), Zero::NeedsRow, {"type", 1, 4}},
    {"Hero01Skills", "skillId", row("Skill")},
    {"Hero01Skills", "skillId", kSkillIcon},
    {"Hero02Skills", "skillId", row("Skill")},
    {"Hero02Skills", "skillId", kSkillIcon},
    {"Hero03Skills", "skillId", row("Skill")},
    {"Hero03Skills", "skillId", kSkillIcon},
    {"HeJi", "skillId", row("Skill"), kNone},
    {"Level", "learnSkill", row("Skill"), kNone},
    {"Level", "learnSkill", kSkillIcon, kNone},
    {"MapStory", "story_group_id", row("StoryGroup")},
    {"MapNpc", "storyGroupId", row("StoryGroup"), kNone},
    {"MapLiveObj", "storyGroupId", row("StoryGroup"), kNone},
    {"MapLiveObj", "selectId", row("MapSelect"), kNone},
    {"MapLiveObj", "tiShiId", row("TiShi"), kNone},
    {"MapSelect", "select_01", text()},
    {"MapSelect", "select_02", text()},
    {"MapSelect", "storyGroupId01", row("StoryGroup"), kNone},
    {"MapSelect", "storyGroupId02", row("StoryGroup"), kNone},
    {"Sound", "res", resource("ogg|wav")},
    {"AdStore", "objId", row("BagObj")},
    {"AdStore", "desc", text()},
};

// One field of a record, found by its member name: the key, a number or a text.
template <class Record>
struct Accessor {
  // The order matters: index 0 is the key, 1 a number and 2 a text, and both isText and
  // RuleCheck::apply test the index.
  std::variant<std::monostate, game::field::Int Record::*, game::field::Text Record::*> member;
  std::string_view element;  // as the file names it

  bool isText() const { return member.index() == 2; }
  // Without a number member this gives the key, even for a text accessor, so isText has to be
  // asked first. For text below the same test avoids the exception std::get throws on the wrong
  // alternative.
  int number(const Record& record) const {
    if (const auto* m = std::get_if<game::field::Int Record::*>(&member)) return record.**m;
    return record.Id;
  }
  const game::field::Text& text(const Record& record) const {
    return record.*std::get<game::field::Text Record::*>(member);
  }
};

// Turns a rule's field name into a member pointer once, so that apply need not search again for
// each row. The key is handled apart: the file holds it as the attribute "id", not as a child
// element.
template <class Record>
Accessor<Record> accessor(std::string_view name) {
  if (name == "Id") return {std::monostate{}, "id"};
  // A field of this name that is neither int nor text falls through to the throw below, as no rule
  // could read it.
  for (const game::Field<Record>& field : game::TableInfo<Record>::fields) {
    if (field.name != name) continue;
    if (const auto* m = std::get_if<game::field::Int Record::*>(&field.member)) return {*m, field.element};
    if (const auto* m = std::get_if<game::field::Text Record::*>(&field.member)) return {*m, field.element};
  }
  // Only the rules above name fields: a wrong name is a bug in them, not in the content.
  throw std::logic_error(std::string(game::TableInfo<Record>::name) + " has no int or text field " +
                         std::string(name));
}

std::string padded(int value, int digits) {
  std::string text = std::to_string(value);
  // A number already long enough is left alone: 1234 with 3 digits stays "1234".
  if (int(text.size()) < digits) text.insert(0, std::size_t(digits) - text.size(), '0');
  return text;
}

// With one ending the text is "a.png does not exist"; with "ogg|wav" it is "neither a.ogg nor
// a.wav exists".
std::string missingFile(const std::string& path, std::string_view endings) {
  if (endings.find('|') == std::string_view::npos)
    return path + "." + std::string(endings) + " does not exist";
  std::string names;
  std::size_t start = 0;
  // For "ogg|wav" start goes 0, 4, 8: the last piece ends at the size, 7, so the next start lies
  // past it and ends the loop.
  while (start <= endings.size()) {
    std::size_t end = endings.find('|', start);
    if (end == std::string_view::npos) end = endings.size();
    names += (names.empty() ? "" : " nor ") + path + "." + std::string(endings.substr(start, end - start));
    start = end + 1;
  }
  return "neither " + names + " exists";
}

// Follows one rule for one row.
class RuleCheck {
 public:
  // Keeps references to the rule and to the table's path and lines held by `content`, so it must
  // not outlive them; checkRules makes one for each rule it follows.
  RuleCheck(Content& content, const Reference& rule, std::string_view table)
      : content_(content), rule_(rule), file_(content.file(table)), lines_(content.lines(table)) {}

  template <class Record>
  void apply(const Accessor<Record>& field, const std::optional<Accessor<Record>>& when,
             const Record& record) {
    std::string condition;
    if (when) {
      const int value = when->number(record);
      // The row is skipped when being in range equals `outside`. For type 1, true against
      // kFixedLineUp's false lets the rule run, while true against kDrawnLineUp's true returns.
      if ((value >= rule_.when.min && value <= rule_.when.max) == rule_.when.outside) return;
      condition = " (" + std::string(when->element) + " " + std::to_string(value) + ")";
    }
    // The key has no element of its own, so its faults go to the row's line.
    const int line =
        field.member.index() == 0 ? lines_.row(record.Id) : lines_.field(record.Id, field.element);
    const std::string element(field.element);
    // A text can only name a resource, which checkRules has made sure of. A missing one is a fault
    // whatever the rule's `zero` says.
    if (field.isText()) {
      const game::field::Text& value = field.text(record);
      if (value)
        resource(line, element + " \"" + *value + "\"" + condition, *value);
      else
        content_.error(file_, line, element + condition + " is missing");
      return;
    }
    const int value = field.number(record);
    // Only 0 can mean "none"; a negative number goes on to the lookup.
    if (value == 0 && rule_.zero == Zero::IsNone) return;
    const std::string subject = element + " " + std::to_string(value) + condition;
    switch (rule_.target.kind) {
      case TargetKind::Row:
      case TargetKind::Text:
        row(line, subject, value);
        break;
      case TargetKind::Resource:
        resource(line, subject, padded(value, rule_.target.digits));
        break;
    }
  }

 private:
  void row(int line, const std::string& subject, int id) {
    const std::string_view table = rule_.target.table;
    // The table's own load fault is enough; otherwise each row that leads to it would be reported
    // as well.
    if (!content_.usable(table)) return;
    if (!content_.hasRow(table, id))
      content_.error(file_, line, subject + " has no " + std::string(table) + " row");
    else if (rule_.target.kind == TargetKind::Text)
      content_.nameText(id);
  }

  void resource(int line, const std::string& subject, const std::string& value) {
    const Target& target = rule_.target;
    const std::string path = std::string(target.prefix) + value + std::string(target.suffix);
    // A refused path is not looked up, so it yields one fault with the reason and not a second one
    // about a missing file.
    if (const std::string why = Content::refusal(path); !why.empty())
      content_.error(file_, line, subject + ": \"" + path + "\" is refused (" + why + ")");
    else if (!content_.exists(path, target.endings))
      content_.error(file_, line, subject + ": " + missingFile(path, target.endings));
  }

  Content& content_;
  const Reference& rule_;
  const std::string& file_;
  const TableLines& lines_;
};

template <class Record>
void checkRules(Content& content, const game::Table<Record>& rows) {
  const std::string_view table = game::TableInfo<Record>::name;
  for (const Reference& rule : kReferences) {
    if (rule.table != table) continue;
    // Looked up before the usable test below, so that a misspelt field in a rule throws even when
    // the table's file failed to load.
    const Accessor<Record> field = accessor<Record>(rule.field);
    // Row and Text targets are found by number, which a text field cannot give.
    if (field.isText() && rule.target.kind != TargetKind::Resource)
      throw std::logic_error("a text field can only name a resource: " + std::string(rule.field));
    std::optional<Accessor<Record>> when;
    if (!rule.when.field.empty()) when = accessor<Record>(rule.when.field);
    if (!content.usable(table)) continue;
    RuleCheck check(content, rule, table);
    for (const Record& record : rows) check.apply(field, when, record);
  }
}

// A group plays the Story rows min to max, each of which must exist.
void checkStoryRanges(Content& content) {
  if (!content.usable("StoryGroup") || !content.usable("Story")) return;
  // Keeps a huge range from being walked id by id. Min 1 with max 100000 differs by 99999 and
  // passes; max 100001 is refused. The type is 64-bit because max minus min can overflow int.
  constexpr std::int64_t kMostLines = 100000;
  const std::string& file = content.file("StoryGroup");
  for (const game::Cfg_StoryGroup& group : content.tables().cfgDic_StoryGroup) {
    // Faults of the range go to the min element, or to the row's line when it has none.
    const int line = content.lines("StoryGroup").field(group.Id, "min");
    const std::string range = std::to_string(group.minStory) + " and max " + std::to_string(group.maxStory);
    // Needs its own message because reportMissingRows would take no step over such a range and
    // stay silent. Equal values are a group of one line.
    if (group.minStory > group.maxStory) {
      content.error(file, line, "min " + range + ": the group has no lines");
    } else if (std::int64_t(group.maxStory) - group.minStory >= kMostLines) {
      content.error(file, line, "min " + range + ": the group spans more than 100000 lines");
    } else {
      reportMissingRows(content, "Story", group.minStory, group.maxStory,
                        "lines of group " + std::to_string(group.Id), file, line);
    }
  }
}

}  // namespace

// The lambda gets each table with its own record type, which lets accessor resolve field names for
// that type. The story ranges are checked apart because they join two fields, which a Reference
// cannot state.
void checkReferences(Content& content) {
  content.tables().forEachTable([&]<class Record>(const game::Table<Record>& rows) {
    checkRules(content, rows);
    return true;
  });
  checkStoryRanges(content);
}

}  // namespace app::content
