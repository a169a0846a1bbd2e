/*
 * Feeds XML text held in memory to ConfigTables::load and checks the returned fault, the log
 * lines, the paths asked for and the rows that were kept. Most cases go through loadAll, whose
 * reader answers by table name and which hands back the tables, the log and the fault together.
 * One case passes its own reader, to report a table that exists but cannot be read. The expected
 * fault messages carry line numbers, which rest on the two lines that table() puts before the
 * rows. The schema case builds its XML from the field descriptions instead of by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/config_tables.h"

namespace game {
namespace {

// Every table read through one reader: the given texts by table name, "<root/>" for the others unless they
// are listed as missing.
struct Loaded {
  // The tests take row pointers and references out of these tables, so the Loaded object has to
  // stay alive while they are used.
  ConfigTables tables;
  engine::Log log;
  std::vector<std::string> asked;  // the paths the loader asked for, in order
  // What load returned: nullopt when loading ran to its end, otherwise the message of the fault
  // that stopped it.
  std::optional<std::string> fault;
};

std::unique_ptr<Loaded> loadAll(const std::map<std::string, std::string, std::less<>>& texts,
                                const std::vector<std::string>& missing = {}) {
  auto loaded = std::make_unique<Loaded>();
  loaded->log.setEcho(false);
  loaded->fault = loaded->tables.load(
      [&](std::string_view path) -> std::optional<std::string> {
        loaded->asked.emplace_back(path);
        // Drops the seven characters of "Config/", so "Config/Map" is looked up as "Map". A path
        // shorter than the prefix would make substr throw.
        const std::string_view name = path.substr(std::string_view("Config/").size());
        // The missing list is checked before the texts, so a name in both counts as missing. The
        // test that leaves out Throw relies on this, since it gives every table a text.
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) return std::nullopt;
        // The map compares with std::less<>, which lets a string_view be looked up without
        // building a std::string first.
        const auto found = texts.find(name);
        // "<root/>" is a well-formed document without rows, so a table the test does not mention
        // loads empty and adds no fault of its own.
        return found == texts.end() ? "<root/>" : found->second;
      },
      loaded->log);
  return loaded;
}

// A table whose rows start on line 3.
std::string table(std::string_view rows) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + std::string(rows) + "</root>\n";
}

// Walks the table in its own iteration order without sorting, so comparing the result with a list
// checks the order as well as the ids.
template <class Record>
std::vector<int> idsInOrder(const Table<Record>& rows) {
  std::vector<int> ids;
  for (const Record& row : rows) ids.push_back(row.Id);
  return ids;
}

TEST(ConfigLoad, ReadsTheTablesInOrderByPath) {
  const auto loaded = loadAll({});
  ASSERT_EQ(loaded->fault, std::nullopt);
  // The order is written out by hand instead of being taken from kTableNames, so a change of order
  // in the loader shows up here. The paths carry no extension, while fault messages name the same
  // table with ".xml".
  const std::vector<std::string> expected = {
      "Config/Story",        "Config/StoryGroup",   "Config/StoryNpc",     "Config/TiShi",
      "Config/LanguageText", "Config/Map",          "Config/HideObj",      "Config/BagObj",
      "Config/MapWarpPoint", "Config/Battle",       "Config/MapMonster",   "Config/Monster",
      "Config/Equipment",    "Config/UseObject",    "Config/Throw",        "Config/Skill",
      "Config/Hero01Skills", "Config/Hero02Skills", "Config/Hero03Skills", "Config/HeJi",
      "Config/Level",        "Config/MapStory",     "Config/MapNpc",       "Config/MapLiveObj",
      "Config/MapSelect",    "Config/Sound",        "Config/AdStore"};
  EXPECT_EQ(loaded->asked, expected);
  EXPECT_TRUE(loaded->log.lines().empty());
}

TEST(ConfigLoad, AMissingTableIsLoggedAndLoadingGoesOn) {
  std::map<std::string, std::string, std::less<>> texts;
  // Gives every table the same row 1, so a null lookup in Throw below comes from the missing table
  // and not from an empty text.
  for (std::string_view name : kTableNames) texts.emplace(name, table("<row id=\"1\"/>\n"));
  const auto loaded = loadAll(texts, {"Throw"});
  EXPECT_EQ(loaded->fault, std::nullopt);
  EXPECT_EQ(loaded->log.lines(), std::vector<std::string>{"xml file :Config/Thrownot exist"});
  EXPECT_TRUE(loaded->tables.cfgDic_Throw.empty());
  EXPECT_EQ(loaded->tables.GetCfg_Throw(1), nullptr);
  // UseObject is read just before Throw, Skill just after it and AdStore last, so these three
  // lookups show that loading went on to the end.
  EXPECT_NE(loaded->tables.GetCfg_UseObject(1), nullptr);
  EXPECT_NE(loaded->tables.GetCfg_Skill(1), nullptr);
  EXPECT_NE(loaded->tables.GetCfg_AdStore(1), nullptr);
}

TEST(ConfigLoad, ATableThatIsThereButCannotBeReadStopsLoadingSayingWhy) {
  engine::Log log;
  log.setEcho(false);
  ConfigTables tables;
  const auto fault = tables.load(
      [](std::string_view path) {
        if (path != "Config/Map") return TableText{std::string("<root/>")};
        // A reader has three answers: a text, nothing at all for a missing table, or a result with
        // unreadable set. The last one stops loading, while a missing table does not.
        TableText found;
        found.unreadable = "is a directory, not a file";
        return found;
      },
      log);
  // There is no text to point into, so this fault names the table without a line number.
  EXPECT_EQ(fault, "Config/Map.xml: is a directory, not a file");
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"error config: Config/Map.xml: is a directory, not a file"});
}

TEST(ConfigLoad, AFaultStopsLoadingAndKeepsTheRowsBeforeIt) {
  const auto loaded = loadAll({
      {"Story", table("<row id=\"1\"/>\n")},
      {"Map", table("<row id=\"1\"/>\n<row id=\"2\"/>\n<row id=\"3\"><soundId>loud</soundId></row>\n"
                    "<row id=\"4\"/>\n")},
      {"HideObj", table("<row id=\"1\"/>\n")},
  });
  const std::string fault = "Config/Map.xml:5: <soundId> \"loud\": not a number";
  EXPECT_EQ(loaded->fault, fault);
  EXPECT_EQ(loaded->log.lines(), std::vector<std::string>{"error config: " + fault});
  // HideObj comes right after Map in the reading order, so Map being the last path asked for means
  // nothing was read past the fault.
  EXPECT_EQ(loaded->asked.back(), "Config/Map");
  EXPECT_EQ(idsInOrder(loaded->tables.cfgDic_Story), std::vector<int>{1});
  // Row 3 is not kept half-read, and row 4, though valid, comes after the fault and is not
  // reached.
  EXPECT_EQ(idsInOrder(loaded->tables.cfgDic_Map), (std::vector<int>{1, 2}));
  EXPECT_TRUE(loaded->tables.cfgDic_HideObj.empty());
}

TEST(ConfigLoad, Faults) {
  struct Case {
    const char* label;
    // Name of the table that gets the text, without the "Config/" prefix.
    const char* table;
    std::string text;
    std::string fault;
  };
  // Longer than the 40 characters a message quotes; the expected fault has the first 40 followed
  // by "...".
  const std::string longValue(60, 'x');
  const Case cases[] = {
      {"not well-formed", "Story", "<root>\n<row id=\"1\">\n</root>",
       "Config/Story.xml:3: Start-end tags mismatch"},
      {"another document element", "Story", "<rows/>",
       "Config/Story.xml:1: the document element is <rows>, not <root>"},
      {"no document element", "Story", "<!-- nothing -->", "Config/Story.xml:1: no document element"},
      {"a comment first under root", "Story", table("<!-- rows -->\n<row id=\"1\"/>\n"),
       "Config/Story.xml:3: a comment under <root>: each row must be an element"},
      {"a processing instruction under root", "Story", table("<row id=\"1\"/>\n<?tool x?>\n"),
       "Config/Story.xml:4: a processing instruction <?tool?> under <root>: each row must be an element"},
      {"text under root", "Story", table("<row id=\"1\"/>\n\n   stray words\n"),
       "Config/Story.xml:5: text \"stray words\" under <root>: each row must be an element"},
      {"CDATA under root", "Story", table("<![CDATA[ ]]>\n"),
       "Config/Story.xml:3: a CDATA section under <root>: each row must be an element"},
      {"a comment in a row", "Story", table("<row id=\"4\">\n  <type>1</type>\n  <!-- old -->\n</row>\n"),
       "Config/Story.xml:5: a comment in row 4: each field must be an element"},
      {"text in a row", "Story", table("<row id=\"4\">x<type>1</type></row>\n"),
       "Config/Story.xml:3: text \"x\" in row 4: each field must be an element"},
      {"id not a number", "Story", table("<row id=\"1\"/>\n<row id=\"one\"/>\n"),
       "Config/Story.xml:4: id \"one\": not a number"},
      {"id empty", "Story", table("<row id=\" \"/>\n"), "Config/Story.xml:3: id: empty"},
      {"id too large", "Story", table("<row id=\"2147483648\"/>\n"),
       "Config/Story.xml:3: id \"2147483648\": does not fit in 32 bits"},
      {"integer with a fraction", "Story", table("<row id=\"1\">\n<type>4.0</type></row>\n"),
       "Config/Story.xml:4: <type> \"4.0\": not a number"},
      {"integer empty", "Story", table("<row id=\"1\"><type></type></row>\n"),
       "Config/Story.xml:3: <type>: empty"},
      {"integer self-closed", "Story", table("<row id=\"1\"><type/></row>\n"),
       "Config/Story.xml:3: <type>: empty"},
      {"integer of white space", "Story", table("<row id=\"1\"><type>\n</type></row>\n"),
       "Config/Story.xml:3: <type>: empty"},
      {"integer too large", "Story", table("<row id=\"1\"><type>-2147483649</type></row>\n"),
       "Config/Story.xml:3: <type> \"-2147483649\": does not fit in 32 bits"},
      {"float with a decimal comma", "Map", table("<row id=\"1\"><heroPosX>1,5</heroPosX></row>\n"),
       "Config/Map.xml:3: <heroPosX> \"1,5\": not a number"},
      {"float too large", "Map", table("<row id=\"1\"><heroPosY>1e39</heroPosY></row>\n"),
       "Config/Map.xml:3: <heroPosY> \"1e39\": does not fit in 32 bits"},
      {"float empty", "Map", table("<row id=\"1\"><heroPosY> </heroPosY></row>\n"),
       "Config/Map.xml:3: <heroPosY>: empty"},
      {"a long value is cut short", "Story", table("<row id=\"1\"><type>" + longValue + "</type></row>\n"),
       "Config/Story.xml:3: <type> \"" + longValue.substr(0, 40) + "...\": not a number"},
      {"an id used twice", "Story", table("<row id=\"1\"/>\n<row id=\"2\"/>\n<row id=\" +1 \"/>\n"),
       "Config/Story.xml:5: a second row with id 1"},
      {"a repeated attribute", "Story", table("<row id=\"1\" id=\"2\"/>\n"),
       "Config/Story.xml:3: attribute \"id\" is repeated"},
      {"an undeclared entity", "Story", table("<row id=\"1\">\n<midScreen>&nbsp;</midScreen></row>\n"),
       "Config/Story.xml:4: undeclared entity &nbsp;"},
      {"a comment as LanguageText's second node", "LanguageText", table("<row id=\"1\"/>\n<!-- rows -->\n"),
       "Config/LanguageText.xml:4: a comment under <root>: each row must be an element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case loads into fresh tables, and the other tables are empty documents, so the fault
    // can only come from the text of the case.
    const auto loaded = loadAll({{c.table, c.text}});
    EXPECT_EQ(loaded->fault, c.fault);
  }
}

// Ids may have white space around them and a sign, so " -3 " gives -3 and "+1" gives 1. The
// element named <line> is read like the others: a row is known by its id attribute, not by its
// element name.
TEST(ConfigRows, IdsKeyTheRowsInFileOrder) {
  const auto loaded = loadAll(
      {{"Story", table("<row id=\"5\"/>\n<line id=\" -3 \"/>\n<row id=\"+1\"/>\n<row id=\"2\"/>\n")}});
  ASSERT_EQ(loaded->fault, std::nullopt);
  const ConfigTables& tables = loaded->tables;
  EXPECT_EQ(idsInOrder(tables.cfgDic_Story), (std::vector<int>{5, -3, 1, 2}));
  EXPECT_EQ(tables.GetCfg_Story(3), nullptr);
  ASSERT_NE(tables.GetCfg_Story(-3), nullptr);
  EXPECT_EQ(tables.GetCfg_Story(-3)->Id, -3);
  // Ids are looked up per table: 5 exists in Story but not in StoryGroup.
  EXPECT_EQ(tables.GetCfg_StoryGroup(5), nullptr);
}

// Attribute names are case-sensitive, so ID does not count as id. The skipped row holds a comment,
// a word in an integer field and stray text, each of which would be a fault in a row with an id.
// Loading without a fault therefore shows that its content is not looked at.
TEST(ConfigRows, ARowWithoutIdIsSkippedUnread) {
  const auto loaded = loadAll({{"Story", table("<row id=\"1\"/>\n"
                                               "<row ID=\"2\"><!-- old --><type>none</type>stray</row>\n"
                                               "<row id=\"3\"/>\n")}});
  ASSERT_EQ(loaded->fault, std::nullopt);
  EXPECT_EQ(idsInOrder(loaded->tables.cfgDic_Story), (std::vector<int>{1, 3}));
}

// Numbers are trimmed before they are read, while text is kept exactly as written. Unknown
// attributes and elements are ignored, and when an element is repeated the last one wins, so
// strWords ends as 2.
TEST(ConfigRows, FieldValues) {
  const auto loaded = loadAll({
      {"Story", table("<row id=\"1\" kind=\"ignored\">\n"
                      "  <speakerId> 42 </speakerId>\n"
                      "  <strWords>1</strWords><extra>not a number</extra><strWords>2</strWords>\n"
                      "  <midScreen>  a &amp; <![CDATA[<b>]]>, <!-- gone --><i>c</i>\n z </midScreen>\n"
                      "</row>\n"
                      "<row id=\"2\"><midScreen></midScreen></row>\n"
                      "<row id=\"3\"/>\n"
                      "<row id=\"4\"><midScreen> \t </midScreen></row>\n")},
      {"Map",
       table("<row id=\"1\"><heroPosX>7.5</heroPosX><heroPosY>-2</heroPosY><soundId>+3</soundId></row>\n")},
  });
  ASSERT_EQ(loaded->fault, std::nullopt);
  const ConfigTables& tables = loaded->tables;
  const Cfg_Story& first = *tables.GetCfg_Story(1);
  EXPECT_EQ(first.speakerId, 42);
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.strWords, 2);
  // Entities are resolved, CDATA is joined in literally, the comment vanishes and <i> gives its
  // text without its tags. The spaces at both ends and the line break stay.
  EXPECT_EQ(first.midScreen, "  a & <b>, c\n z ");
  EXPECT_EQ(tables.GetCfg_Story(2)->midScreen, "");
  // An absent element leaves the text field unset, while an empty one, as in row 2, gives an empty
  // string. Code that reads the field can tell the two apart.
  EXPECT_EQ(tables.GetCfg_Story(3)->midScreen, std::nullopt);
  EXPECT_EQ(tables.GetCfg_Story(4)->midScreen, " \t ");
  const Cfg_Map& map = *tables.GetCfg_Map(1);
  // Comparing floats exactly works here because 7.5 and -2 have exact binary values.
  EXPECT_EQ(map.heroPosX, 7.5f);
  EXPECT_EQ(map.heroPosY, -2.0f);
  EXPECT_EQ(map.soundId, 3);
  EXPECT_EQ(map.res, std::nullopt);
}

// The first node under <root> is passed over whatever its kind: a row, a comment, text, or a row
// that would otherwise be a fault. The line break after <root> does not count as that node, or the
// first row would have been read in the case labelled "a row".
TEST(ConfigRows, LanguageTextNeverReadsItsFirstNode) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"a row", table("<row id=\"1\"><en>one</en></row>\n<row id=\"2\"><en>two</en></row>\n"), {2}},
      {"a comment", table("<!-- texts -->\n<row id=\"1\"/>\n<row id=\"2\"/>\n"), {1, 2}},
      {"text", table("texts\n<row id=\"1\"/>\n"), {1}},
      {"a broken row", table("<row id=\"x\"><en><!-- c --></en>stray</row>\n<row id=\"1\"/>\n"), {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto loaded = loadAll({{"LanguageText", c.text}});
    EXPECT_EQ(loaded->fault, std::nullopt);
    EXPECT_EQ(idsInOrder(loaded->tables.cfgDic_LanguageText), c.ids);
  }
  const auto loaded =
      loadAll({{"LanguageText", table("<row id=\"1\"/>\n<row id=\"2\"><en>two</en></row>\n")}});
  EXPECT_EQ(loaded->tables.GetCfg_LanguageText(2)->en, "two");
}

// Some elements are named differently from the members they fill: <min> fills minStory and
// <object> fills obj. The second rows use the member names instead, and those values are ignored,
// so the members stay 0.
TEST(ConfigRows, ElementsNamedOtherwiseThanTheirFields) {
  const auto loaded = loadAll({
      {"StoryGroup", table("<row id=\"1\"><min>3</min><max>9</max></row>\n"
                           "<row id=\"2\"><minStory>3</minStory><maxStory>9</maxStory></row>\n")},
      {"Monster", table("<row id=\"1\"><exp>30</exp><object>205</object><objectProb>0.25</objectProb></row>\n"
                        "<row id=\"2\"><Exp>30</Exp><obj>205</obj></row>\n")},
      {"MapStory", table("<row id=\"1\"><story_group_id>4</story_group_id><note>kept out</note></row>\n")},
      {"BagObj", table("<row id=\"1\"><npc37>1</npc37></row>\n")},
  });
  ASSERT_EQ(loaded->fault, std::nullopt);
  const ConfigTables& tables = loaded->tables;
  EXPECT_EQ(tables.GetCfg_StoryGroup(1)->minStory, 3);
  EXPECT_EQ(tables.GetCfg_StoryGroup(1)->maxStory, 9);
  EXPECT_EQ(tables.GetCfg_StoryGroup(2)->minStory, 0);
  EXPECT_EQ(tables.GetCfg_StoryGroup(2)->maxStory, 0);
  EXPECT_EQ(tables.GetCfg_Monster(1)->Exp, 30);
  EXPECT_EQ(tables.GetCfg_Monster(1)->obj, 205);
  EXPECT_EQ(tables.GetCfg_Monster(1)->objectProb, 0.25f);
  EXPECT_EQ(tables.GetCfg_Monster(2)->Exp, 0);
  EXPECT_EQ(tables.GetCfg_Monster(2)->obj, 0);
  EXPECT_EQ(tables.GetCfg_MapStory(1)->story_group_id, 4);
  // No element fills note, so it stays unset even though the row has a <note>.
  EXPECT_EQ(tables.GetCfg_MapStory(1)->note, std::nullopt);
  const Cfg_BagObj& item = *tables.GetCfg_BagObj(1);
  EXPECT_EQ(item.npc37, 1);
  EXPECT_EQ(item.npc9 + item.npc19 + item.npc144, 0);
}

// Every field of every table, given a value of its own through its element, lands in its own member.
TEST(ConfigSchema, EveryFieldReadsFromItsElement) {
  std::map<std::string, std::string, std::less<>> texts;
  // Stays unloaded. It is only walked to reach each Record type, from which the XML text is built.
  ConfigTables schema;
  schema.forEachTable([&]<class Record>(const Table<Record>&) {
    // Where the first node is skipped, a comment is put there to be passed over; otherwise the
    // only row would be lost.
    std::string row = kSkipsFirstNode<Record> ? "<!-- never read -->\n<row id=\"1\">" : "<row id=\"1\">";
    for (std::size_t i = 0; i < TableInfo<Record>::fields.size(); ++i) {
      const Field<Record>& field = TableInfo<Record>::fields[i];
      // An empty element name marks a field that is not read from the file. The row still gets an
      // element under the member's name, so that the check below can show it is ignored.
      const std::string element(field.element.empty() ? field.name : field.element);
      // The value is the field's position plus one, so two swapped fields would show. The third
      // field gets "3", or "3.5" if it is a float, and the half is exact in binary.
      row += '<' + element + '>' + std::to_string(i + 1) + (field.type() == FieldType::Float ? ".5" : "") +
             "</" + element + '>';
    }
    texts.emplace(TableInfo<Record>::name, table(row + "</row>\n"));
    return true;
  });
  const auto loaded = loadAll(texts);
  ASSERT_EQ(loaded->fault, std::nullopt);
  loaded->tables.forEachTable([&]<class Record>(const Table<Record>& rows) {
    SCOPED_TRACE(TableInfo<Record>::name);
    const Record* row = rows.find(1);
    EXPECT_NE(row, nullptr);
    // ASSERT_NE would not compile here, because its bare return does not fit a lambda that returns
    // bool. Hence the EXPECT followed by a return by hand.
    if (!row) return true;
    for (std::size_t i = 0; i < TableInfo<Record>::fields.size(); ++i) {
      const Field<Record>& field = TableInfo<Record>::fields[i];
      SCOPED_TRACE(field.name);
      const std::string number = std::to_string(i + 1);
      const bool read = !field.element.empty();
      if (const auto* member = std::get_if<field::Int Record::*>(&field.member)) {
        // get_if gives a pointer to the pointer to member, so one star fetches the member pointer
        // and ->* applies it to the row.
        EXPECT_EQ(row->**member, read ? int(i + 1) : 0);
      } else if (const auto* member = std::get_if<field::Float Record::*>(&field.member)) {
        EXPECT_EQ(row->**member, read ? float(i + 1) + 0.5f : 0.0f);
      } else {
        EXPECT_EQ(row->*std::get<field::Text Record::*>(field.member),
                  read ? std::optional(number) : std::nullopt);
      }
    }
    return true;
  });
}

TEST(ConfigLookup, RowOrDefaultLogsEachMissingRowOnce) {
  const auto loaded = loadAll({{"Story", table("<row id=\"1\"><type>1</type></row>\n")}});
  ASSERT_EQ(loaded->fault, std::nullopt);
  const ConfigTables& tables = loaded->tables;
  // A separate log from the one used for loading, so it holds only what the lookups below write.
  engine::Log log;
  log.setEcho(false);
  // For a row that exists the result is the stored row itself, not a copy, and nothing is logged.
  EXPECT_EQ(&tables.rowOrDefault<Cfg_Story>(1, log), tables.GetCfg_Story(1));
  const Cfg_Story& missing = tables.rowOrDefault<Cfg_Story>(7, log);
  EXPECT_EQ(missing.Id, 0);
  EXPECT_EQ(missing.type, 0);
  EXPECT_EQ(missing.midScreen, std::nullopt);
  tables.rowOrDefault<Cfg_Story>(7, log);
  tables.rowOrDefault<Cfg_Story>(8, log);
  // The once-only rule goes by table and id together: Story has already warned about 7, yet Map
  // still logs its own line.
  EXPECT_EQ(tables.rowOrDefault<Cfg_Map>(7, log).res, std::nullopt);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"warning content: Story has no row 7",
                                                   "warning content: Story has no row 8",
                                                   "warning content: Map has no row 7"}));
}

}  // namespace
}  // namespace game
