/*
 * Tests the content check by damaging a copy of a clean asset set and comparing the lines it
 * reports. ContentCopy makes the copy and edits it, a Seed plants one fault and returns the line
 * expected for it, and expectEachAlone gives each seed a fresh copy so that faults cannot mix.
 * Where an expected line number is written out, it depends on the layout of the fixture's files,
 * so reformatting those files breaks the test. The last two tests cover tables read from a
 * separate folder and the exit codes of the command.
 */
#include "app/content_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A copy of the clean content set in tests/fixtures/check_content (every table, every fixed row, the
// pictures, sounds and the one map template its rows name, the pictures and templates the code names), to
// seed faults into.
class ContentCopy {
 public:
  // The copy creates the folder `root_` itself, but not the folders above it, so the parent must
  // already exist.
  explicit ContentCopy(fs::path root) : root_(std::move(root)) {
    fs::copy(fs::path(RPG_FIXTURES) / "check_content" / "assets", root_, fs::copy_options::recursive);
  }

  const fs::path& root() const { return root_; }

  void write(const std::string& file, const std::string& text) const {
    // Replaces the whole file. The stream is a temporary and closes at the end of this statement,
    // so the text is on disk before a check reads it. Binary mode keeps the line breaks as given.
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  void table(const std::string& name, const std::string& rows) const {
    write("Config/" + name + ".xml", "<root>\n" + rows + "\n</root>\n");
  }
  std::string read(const std::string& file) const {
    std::ifstream in(root_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void edit(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = read(file);
    // Only the first match is replaced, so `from` must be long enough to pick out the right row
    // when several rows hold the same field.
    const std::size_t at = text.find(from);
    // A search text that is not found fails the test here. Otherwise the copy would stay undamaged
    // and the seed would test nothing. The assertion only leaves this function, so the seed itself
    // runs on.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    write(file, text.replace(at, from.size(), to));
  }
  void removeRow(const std::string& table, int id) const {
    const std::string file = "Config/" + table + ".xml";
    std::string text = read(file);
    // The closing quote belongs to the search text, so that id 65 does not match a row 650.
    const std::size_t at = text.find("<row id=\"" + std::to_string(id) + "\">");
    ASSERT_NE(at, std::string::npos) << table << " has no row " << id;
    // Erases up to and including the line break, which suits rows written on one line. The rows
    // after it move up by one line.
    write(file, text.erase(at, text.find('\n', at) + 1 - at));
  }
  void remove(const std::string& file) const { ASSERT_TRUE(fs::remove(root_ / file)) << file; }
  // The 1-based line holding `needle`.
  int lineOf(const std::string& file, const std::string& needle) const {
    const std::string text = read(file);
    const std::size_t at = text.find(needle);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_NE(at, std::string::npos) << needle << " is not in " << file;
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
  }

  // With configDir left empty the tables come from the copy's own Config folder. The faults are
  // compared as formatted text, so the tests pin the wording, the severity and the place all at
  // once.
  std::vector<std::string> check(const fs::path& configDir = {}) const {
    std::vector<std::string> lines;
    for (const app::ContentFault& fault : app::checkContent(root_, configDir))
      lines.push_back(app::formatFault(fault));
    return lines;
  }

 private:
  fs::path root_;
};

// Seeds one fault into a copy and gives the one line it should be reported as (or its start).
struct Seed {
  const char* what;
  // Runs on the fresh copy before the check. The returned text may stop early, since only the
  // start of the reported line is compared.
  std::function<std::string(const ContentCopy&)> seed;
};

void expectEachAlone(const testing_support::TempDir& dir, const std::vector<Seed>& seeds) {
  int n = 0;
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.what);
    // Each seed gets a numbered folder of its own, "0", "1" and so on, below the test's temporary
    // folder.
    const ContentCopy content(dir.path() / std::to_string(n++));
    const std::string expected = seed.seed(content);
    // ElementsAre with one matcher demands exactly one reported line, so a seed also fails when
    // its fault drags a second one along.
    EXPECT_THAT(content.check(), ElementsAre(StartsWith(expected)));
  }
}

// The ground for the other tests: if the clean set had a fault of its own, each seeded copy would
// report one line too many.
TEST(ContentCheckTest, CleanContentHasNoFaults) {
  testing_support::TempDir dir;
  EXPECT_THAT(ContentCopy(dir.path() / "assets").check(), IsEmpty());
}

TEST(ContentCheckTest, TableFaultsAreReportedWhereTheyStand) {
  testing_support::TempDir dir;
  expectEachAlone(
      dir,
      {
          {"a table that does not load: only its own fault, nothing about the rows it would have held",
           [](const ContentCopy& c) {
             c.table("Story", "<row id=\"1\"><speakerId>x</speakerId></row>");
             return "Config/Story.xml:2: error: <speakerId> \"x\": not a number";
           }},
          {"a missing table file",
           [](const ContentCopy& c) {
             c.remove("Config/Throw.xml");
             return "Config/Throw.xml:1: error: the table file is missing";
           }},
          {"a dangling item id",
           [](const ContentCopy& c) {
             c.edit("Config/HideObj.xml", "<object_id>89</object_id>", "<object_id>999</object_id>");
             return "Config/HideObj.xml:2: error: object_id 999 has no BagObj row";
           }},
          {"0 where the field needs a row",
           [](const ContentCopy& c) {
             // An id of 0 is not treated alike everywhere: a hidden object with object_id 0 only
             // gets a warning, while a map story without a group is an error.
             c.edit("Config/MapStory.xml", "<story_group_id>1</story_group_id>",
                    "<story_group_id>0</story_group_id>");
             return "Config/MapStory.xml:2: error: story_group_id 0 has no StoryGroup row";
           }},
          {"a drawn line-up names a MapMonster row, not a monster",
           [](const ContentCopy& c) {
             // The type decides which table monster_01 refers to. The search text includes type 0
             // because the row before it has the same monster_01 with type 1, and would otherwise
             // be the one changed.
             c.edit("Config/Battle.xml", "<monster_01>1</monster_01><type>0</type>",
                    "<monster_01>5</monster_01><type>0</type>");
             return "Config/Battle.xml:3: error: monster_01 5 (type 0) has no MapMonster row";
           }},
          {"a usable item needs its UseObject row",
           [](const ContentCopy& c) {
             // Only the type changes: with 10 the item passes without a UseObject row, with 18 it
             // needs one.
             c.edit("Config/BagObj.xml", "<type>10</type>", "<type>18</type>");
             return "Config/BagObj.xml:2: error: id 89 (type 18) has no UseObject row";
           }},
          {"a group whose lines run past the Story rows",
           [](const ContentCopy& c) {
             c.edit("Config/StoryGroup.xml", "<max>1</max>", "<max>3</max>");
             return "Config/StoryGroup.xml:2: error: Story has no rows 2 to 3 (lines of group 1)";
           }},
          {"a text id without a row, at the field that names it",
           [](const ContentCopy& c) {
             c.table("Story",
                     "<row id=\"1\">\n  <speakerId>1</speakerId>\n  <strWords>2050</strWords>\n</row>");
             return "Config/Story.xml:4: error: strWords 2050 has no LanguageText row";
           }},
          {"a named text without one language",
           [](const ContentCopy& c) {
             c.edit("Config/LanguageText.xml", "<de>Text 2001</de>", "");
             // The absent field has no line of its own, so the fault points at the row.
             return "Config/LanguageText.xml:" +
                    std::to_string(c.lineOf("Config/LanguageText.xml", "id=\"2001\"")) +
                    ": error: text 2001 has no de text";
           }},
          {"a code text with an empty language",
           [](const ContentCopy& c) {
             // The element is still there but holds a single space, which must count as no text.
             c.edit("Config/LanguageText.xml", "<es>Texto 1830</es>", "<es> </es>");
             return "Config/LanguageText.xml:" +
                    std::to_string(c.lineOf("Config/LanguageText.xml", "id=\"1830\"")) +
                    ": error: text 1830 has no es text";
           }},
          {"a code text without a row",
           [](const ContentCopy& c) {
             c.removeRow("LanguageText", 1825);
             return "Config/LanguageText.xml:1: error: LanguageText has no row 1825 (texts the code shows)";
           }},
          {"a missing fixed row",
           [](const ContentCopy& c) {
             c.removeRow("Monster", 65);
             return "Config/Monster.xml:1: error: Monster has no row 65 (the three heroes)";
           }},
          {"missing level rows, as one run",
           [](const ContentCopy& c) {
             // Neighbouring ids must be reported as one run; three separate faults would fail the
             // comparison.
             for (int id : {6430, 6431, 6432}) c.removeRow("Level", id);
             return "Config/Level.xml:1: error: Level has no rows 6430 to 6432 (hero 0 at levels 1 to 59)";
           }},
          {"a missing row of a hero's skill list",
           [](const ContentCopy& c) {
             // The table names count the heroes from 1 and the messages from 0, so Hero02Skills is
             // the list of hero 1.
             c.removeRow("Hero02Skills", 30);
             return "Config/Hero02Skills.xml:1: error: Hero02Skills has no row 30 (hero 1's skill list)";
           }},
          {"a missing sound the code plays",
           [](const ContentCopy& c) {
             c.removeRow("Sound", 130);
             return "Config/Sound.xml:1: error: Sound has no row 130 (buttons)";
           }},
          {"a fixed rule leads to a map without a row",
           [](const ContentCopy& c) {
             c.edit("Config/StoryGroup.xml", "</root>",
                    "<row id=\"61\"><min>1</min><max>1</max></row>\n</root>");
             return "Config/StoryGroup.xml:3: error: its end warps to map 32, which has no Map row";
           }},
          {"a learned skill that the hero's list does not hold",
           [](const ContentCopy& c) {
             // Skill 2 has to be complete, with texts and an icon, so that the only fault left is
             // that hero 1 learns it without having it listed. An empty icon file is enough here.
             c.edit("Config/Skill.xml", "</root>",
                    "<row id=\"2\"><name>2006</name><type>9</type><desc>2007</desc></row>\n</root>");
             c.write("Img/Icon/Skill/skill_icon_002.png", "");
             c.edit("Config/Level.xml", "<row id=\"6502\"><maxHp>5</maxHp><exp>20</exp><learnSkill>1",
                    "<row id=\"6502\"><maxHp>5</maxHp><exp>20</exp><learnSkill>2");
             return "Config/Level.xml:" + std::to_string(c.lineOf("Config/Level.xml", "id=\"6502\"")) +
                    ": error: learnSkill 2 is not in rows 1 to 30 of Hero02Skills, so hero 1 never shows it";
           }},
      });
}

TEST(ContentCheckTest, ResourceFaultsAreReportedWhereTheyAreNamed) {
  testing_support::TempDir dir;
  expectEachAlone(
      dir,
      {
          {"a missing picture named by a row",
           [](const ContentCopy& c) {
             // The fault stands at the row that names the picture, which is where a maintainer of
             // the content has to look.
             c.remove("Img/Head/npc_001.png");
             return "Config/StoryNpc.xml:2: error: headIcon \"Img/Head/npc_001\": Img/Head/npc_001.png does "
                    "not exist";
           }},
          {"a missing picture built from a row",
           [](const ContentCopy& c) {
             // The row only holds "slime"; the folder, the "_02" and the extension are added to
             // it, so the message gives both the value and the path built from it.
             c.remove("Img/Monster/slime_02.png");
             return "Config/Monster.xml:2: error: res \"slime\": Img/Monster/slime_02.png does not exist";
           }},
          {"a missing hit effect of a skill",
           [](const ContentCopy& c) {
             // This path is built from the id, padded to three digits, and no field holds it. The
             // message therefore names the id and the type.
             c.remove("Prefabs/Skill/skill_001.xml");
             return "Config/Skill.xml:2: error: id 1 (type 1): Prefabs/Skill/skill_001.xml does not exist";
           }},
          {"a missing sound, which may be .ogg or .wav",
           [](const ContentCopy& c) {
             // One of the two formats is enough. The clean set has this sound as .wav, so removing
             // that file leaves neither.
             c.remove("Sound/Effect/137.wav");
             return "Config/Sound.xml:" + std::to_string(c.lineOf("Config/Sound.xml", "id=\"137\"")) +
                    ": error: res \"Sound/Effect/137\": neither Sound/Effect/137.ogg nor "
                    "Sound/Effect/137.wav exists";
           }},
          {"a row without the path",
           [](const ContentCopy& c) {
             c.edit("Config/StoryNpc.xml", "<headIcon>Img/Head/npc_001</headIcon>", "");
             return "Config/StoryNpc.xml:2: error: headIcon is missing";
           }},
          {"a path leaving the asset root",
           [](const ContentCopy& c) {
             // Only the refusal is expected, without a second fault saying that the picture does
             // not exist.
             c.edit("Config/StoryNpc.xml", "Img/Head/npc_001", "../x");
             return "Config/StoryNpc.xml:2: error: headIcon \"../x\": \"../x\" is refused (leaves the asset "
                    "root)";
           }},
          {"a missing map template",
           [](const ContentCopy& c) {
             c.remove("Prefabs/Map/Town.tmx");
             return "Config/Map.xml:2: error: res \"Prefabs/Map/Town\": Prefabs/Map/Town.tmx does not exist";
           }},
          {"a missing picture the code names",
           [](const ContentCopy& c) {
             c.remove("Img/LiveObj/bao_xiang.png");
             return "Img/LiveObj/bao_xiang.png:1: error: the game names this picture (ImgUrl_BoxClose), and "
                    "it "
                    "does not exist";
           }},
          {"a missing template the code builds",
           [](const ContentCopy& c) {
             c.remove("Prefabs/Item/SaveItem.xml");
             return "Prefabs/Item/SaveItem.xml:1: error: the game names this template (PrebUrl_SaveItem), "
                    "and it "
                    "does not exist";
           }},
      });
}

TEST(ContentCheckTest, MapTemplateFaultsAreReportedInTheTemplate) {
  testing_support::TempDir dir;
  // The seeds below capture this string by reference, which holds because expectEachAlone runs
  // them all before it returns.
  const std::string town = "Prefabs/Map/Town.tmx";
  expectEachAlone(
      dir,
      {
          {"a template the loader refuses, with the loader's own line",
           [&](const ContentCopy& c) {
             // A layer of 2 by 2 needs four cells and the data gives two. The expected text stops
             // after the place and the severity, as the rest is the loader's own wording.
             c.write(town,
                     "<?xml version=\"1.0\"?>\n"
                     "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"16\" "
                     "tileheight=\"16\">\n"
                     " <layer id=\"1\" name=\"Ground\" width=\"2\" height=\"2\"><data "
                     "encoding=\"csv\">1,2</data></layer>\n"
                     "</map>\n");
             return town + ":3: error: ";
           }},
          {"a story trigger without a row",
           [&](const ContentCopy& c) {
             // Story triggers and warp points name their row by the object's name, while map
             // characters and hidden objects do it through a property.
             c.edit(town, "<object id=\"1\" name=\"1\"", "<object id=\"1\" name=\"7\"");
             return town + ":" + std::to_string(c.lineOf(town, "name=\"7\"")) +
                    ": error: story trigger 7 has no MapStory row";
           }},
          {"a warp point not named by a number",
           [&](const ContentCopy& c) {
             c.edit(town, "<object id=\"5\" name=\"1\"", "<object id=\"5\" name=\"gate\"");
             return town + ":" + std::to_string(c.lineOf(town, "name=\"gate\"")) +
                    ": error: warp point \"gate\" in layer WarpPoint is not named by its MapWarpPoint row id";
           }},
          {"a map character whose id property has no row",
           [&](const ContentCopy& c) {
             c.edit(town, "name=\"mapNpcId\" type=\"int\" value=\"1\"",
                    "name=\"mapNpcId\" type=\"int\" value=\"4\"");
             // The fault stands at the object's line, found by its name, and not at the line of
             // the property that was changed.
             return town + ":" + std::to_string(c.lineOf(town, "name=\"elder\"")) +
                    ": error: map character 4 has no MapNpc row";
           }},
          {"a hidden object without its int id property",
           [&](const ContentCopy& c) {
             // Without a type attribute a TMX property is a string, so the value 1 is still there
             // but no longer counts as an int.
             c.edit(town, "name=\"hideObjId\" type=\"int\" value=\"1\"", "name=\"hideObjId\" value=\"1\"");
             return town + ":" + std::to_string(c.lineOf(town, "name=\"chest\"")) +
                    ": error: hidden object \"chest\" in layer HideObj has no int property hideObjId naming "
                    "its row";
           }},
          {"no boundary",
           [&](const ContentCopy& c) {
             // The polygon stays in the file and only its layer is renamed, so this shows that the
             // boundary is found by the layer's name.
             c.edit(town, "name=\"Boundary\">", "name=\"Edge\">");
             return town +
                    ":2: error: no polygon in a \"Boundary\" layer, so the camera is not held to the map";
           }},
          {"a tileset picture above the asset root",
           [&](const ContentCopy& c) {
             // The template lies in Prefabs/Map, so two steps up reach the asset root and the
             // third one leaves it.
             c.edit(town, "../../Img/Tiles/town.png", "../../../outside.png");
             return town + ":4: error: image path '../../../outside.png' is refused (leaves the asset root)";
           }},
          {"a tileset picture reached through a link out of the asset root",
           [&](const ContentCopy& c) {
             // The link leads to the folder above the copy. The path text itself stays inside the
             // root, so the check has to follow the link to notice.
             fs::create_directory_symlink(dir.path(), c.root() / "Img/Linked");
             c.edit(town, "../../Img/Tiles/town.png", "../../Img/Linked/town.png");
             return town +
                    ":4: error: image path '../../Img/Linked/town.png' is refused (a symbolic link leads out "
                    "of the asset root)";
           }},
          {"a tileset picture that does not exist",
           [&](const ContentCopy& c) {
             c.remove("Img/Tiles/town.png");
             return town + ":2: error: tileset \"town\" draws from Img/Tiles/town.png, which does not exist";
           }},
      });
}

TEST(ContentCheckTest, WarnsAboutContentThatIsProbablyNotMeant) {
  testing_support::TempDir dir;
  // The added item has its texts and an existing picture, so the row itself raises nothing and the
  // hint's warning stands alone.
  const auto addItem217 = [](const ContentCopy& c) {
    c.edit(
        "Config/BagObj.xml", "</root>",
        "<row "
        "id=\"217\"><name>2004</name><description>2005</description><res>Img/Icon/Item/item_089</res></row>\n"
        "</root>");
  };
  // The icon is written along with the row for the same reason: the skill's type is to be the only
  // thing reported.
  const auto addSkill2 = [](const ContentCopy& c, int type) {
    c.edit("Config/Skill.xml", "</root>",
           "<row id=\"2\"><name>2006</name><type>" + std::to_string(type) +
               "</type><desc>2007</desc></row>\n</root>");
    c.write("Img/Icon/Skill/skill_icon_002.png", "");
  };
  expectEachAlone(
      dir,
      {
          {"a map without music",
           [](const ContentCopy& c) {
             c.edit("Config/Map.xml", "<soundId>1</soundId>", "<soundId>0</soundId>");
             return "Config/Map.xml:2: warning: soundId 0 keeps whatever music played before, even a paused "
                    "battle track";
           }},
          {"a hint giving item 217",
           [&](const ContentCopy& c) {
             addItem217(c);
             c.edit("Config/TiShi.xml", "<getObjId>89</getObjId>", "<getObjId>217</getObjId>");
             return "Config/TiShi.xml:2: warning: getObjId 217 puts item 217 in the bag; only hidden objects "
                    "and theft "
                    "turn it into money";
           }},
          {"a hint giving some of item 0",
           [](const ContentCopy& c) {
             c.edit("Config/TiShi.xml", "<getObjId>89</getObjId>", "<getObjId>0</getObjId>");
             return "Config/TiShi.xml:2: warning: getObjNum 1 of item 0 gives nothing";
           }},
          {"a hidden object holding item 0",
           [](const ContentCopy& c) {
             c.edit("Config/HideObj.xml", "<object_id>89</object_id>", "<object_id>0</object_id>");
             return "Config/HideObj.xml:2: warning: object_id 0: picking it up gives nothing";
           }},
          {"two store rows selling one item",
           [](const ContentCopy& c) {
             c.edit("Config/AdStore.xml", "</root>",
                    "<row id=\"2\"><objId>89</objId><price>9</price><desc>2010</desc></row>\n</root>");
             return "Config/AdStore.xml:3: warning: objId 89 is already sold by row 1, whose price and "
                    "payout apply";
           }},
          {"a repeated prize",
           [](const ContentCopy& c) {
             // The repeat sits in object_03 with object_02 left out, so the comparison must not
             // stop at neighbouring fields.
             c.edit("Config/Battle.xml", "<object_01>89</object_01>",
                    "<object_01>89</object_01><object_03>89</object_03>");
             return "Config/Battle.xml:2: warning: object_03 repeats prize 89";
           }},
          {"a fixed line-up without a monster",
           [](const ContentCopy& c) {
             c.edit("Config/Battle.xml", "<monster_01>1</monster_01><type>1</type>", "<type>1</type>");
             return "Config/Battle.xml:2: warning: the fixed line-up has no monster in monster_01 to "
                    "monster_03, so the "
                    "battle is refused";
           }},
          {"a candidate list without a candidate",
           [](const ContentCopy& c) {
             // A filled monster_08 does not help, since only monster_01 to monster_07 are
             // candidates.
             c.edit("Config/MapMonster.xml", "</root>",
                    "<row id=\"2\"><monster_08>1</monster_08></row>\n</root>");
             return "Config/MapMonster.xml:3: warning: no candidate in monster_01 to monster_07, so a battle "
                    "drawing from "
                    "it is refused";
           }},
          {"a slot 4 item without an explicit isSingle",
           [](const ContentCopy& c) {
             c.edit("Config/Equipment.xml", "<isSingle>1</isSingle>", "");
             return "Config/Equipment.xml:2: warning: slot 4 item 89 has no isSingle, so its normal attack "
                    "strikes every "
                    "enemy";
           }},
          {"a slot 0 item without a combined attack",
           [](const ContentCopy& c) {
             c.edit("Config/Equipment.xml", "<type>4</type>", "<type>0</type>");
             return "Config/Equipment.xml:2: warning: item 89 fits slot 0 or 1 but has no HeJi row, so its "
                    "combined "
                    "attack is a plain one";
           }},
          {"an equipment type that is no slot",
           [](const ContentCopy& c) {
             c.edit("Config/Equipment.xml", "<type>4</type>", "<type>9</type>");
             return "Config/Equipment.xml:2: warning: type 9 is no slot 0 to 7, so item 89 cannot be worn";
           }},
          {"a hero skill of a type the battle menu cannot use",
           [&](const ContentCopy& c) {
             addSkill2(c, 6);
             c.edit("Config/Hero03Skills.xml", "<row id=\"16\"><skillId>1", "<row id=\"16\"><skillId>2");
             return "Config/Hero03Skills.xml:17: warning: skill 2 has type 6, which the battle skill menu "
                    "cannot use";
           }},
      });
}

TEST(ContentCheckTest, TablesFromAnotherFolderAreNamedByTheirOwnPath) {
  testing_support::TempDir dir;
  const ContentCopy content(dir.path() / "assets");
  const fs::path config = dir.path() / "tables";
  // Without the recursive option only the files directly in the folder are copied, not those in
  // folders below it.
  fs::copy(content.root() / "Config", config);
  content.remove("Config/Story.xml");  // read from the other folder, not from the asset root
  std::ofstream(config / "HideObj.xml")
      << "<root>\n<row id=\"1\"><object_id>999</object_id></row>\n</root>\n";
  // The path is the other folder's own, with forward slashes, in place of "Config/". As this is
  // the only line expected, the Story table removed from the asset root must go unnoticed.
  EXPECT_THAT(content.check(config), ElementsAre((config / "HideObj.xml").generic_string() +
                                                 ":2: error: object_id 999 has no BagObj row"));
}

TEST(ContentCheckTest, TheCommandExitsWithOneOnlyForErrors) {
  testing_support::TempDir dir;
  const ContentCopy content(dir.path() / "assets");
  // A lone warning to begin with; it stays in this copy for the second run.
  content.edit("Config/Map.xml", "<soundId>1</soundId>", "<soundId>0</soundId>");
  std::ostringstream out, err;
  // Warnings alone leave the exit code at 0. The findings go to the first stream and the summary
  // to the second.
  EXPECT_EQ(app::runContentCheck(content.root(), {}, out, err), 0);
  EXPECT_EQ(out.str(),
            "Config/Map.xml:2: warning: soundId 0 keeps whatever music played before, even a paused "
            "battle track\n");
  EXPECT_EQ(err.str(), "rpg: content check: 0 errors, 1 warning\n");

  content.removeRow("Sound", 138);
  // The streams keep what the first run wrote, so both are emptied before the next one.
  out.str("");
  err.str("");
  EXPECT_EQ(app::runContentCheck(content.root(), {}, out, err), 1);
  EXPECT_THAT(out.str(), StartsWith("Config/Map.xml:2: warning: "));
  EXPECT_THAT(out.str(), testing::HasSubstr("Config/Sound.xml:1: error: Sound has no row 138 (a throw)\n"));
  // The summary takes the singular for 1 and the plural for 0, as the first run showed.
  EXPECT_EQ(err.str(), "rpg: content check: 1 error, 1 warning\n");

  // A root folder that does not exist gives 2, so a caller can tell it from content with errors.
  EXPECT_EQ(app::runContentCheck(dir.path() / "nowhere", {}, out, err), 2);
}

}  // namespace
