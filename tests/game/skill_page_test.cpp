/*
 * Opens the skill page inside a booted game built on small in-memory tables, then checks both its
 * widgets and the state behind them. The tests write learned skills, MP and HP straight into
 * SkillSys and SaveSys, call reflushItems when the list has to show newly learned skills, and
 * click the real buttons. Results are read back from the page's texts, from the hero records and
 * from the notice window, which lies outside the page.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// Hero 0's table lists skills 5, 6 and 7; it starts knowing 5. Skill 5 heals its caster, 6 the party, 7 is
// for battles only.
const std::map<std::string, std::string> kTables = {
    {"LanguageText",
     table("<first/>\n<row id=\"13\"><en>MP</en></row>\n<row id=\"32\"><en>Use</en></row>\n"
           "<row id=\"1836\"><en>Not enough MP</en></row>\n<row id=\"1842\"><en>Used</en></row>\n"
           "<row id=\"500\"><en>Mend</en></row>\n<row id=\"501\"><en>Heals you</en></row>\n")},
    {"Monster", table("<row id=\"64\"><hp>120</hp><mp>30</mp></row>\n<row id=\"65\"><hp>90</hp></row>\n"
                      "<row id=\"66\"><hp>80</hp></row>\n")},
    {"Hero01Skills",
     table("<row id=\"1\"><skillId>5</skillId></row>\n<row id=\"2\"><skillId>6</skillId></row>\n"
           "<row id=\"3\"><skillId>7</skillId></row>\n")},
    {"Skill",
     table("<row id=\"5\"><name>500</name><desc>501</desc><type>3</type><costMp>10</costMp>"
           "<hpChange>30</hpChange><mapUse>1</mapUse></row>\n"
           "<row id=\"6\"><type>4</type><costMp>4</costMp><hpChange>20</hpChange><mapUse>1</mapUse></row>\n"
           "<row id=\"7\"><type>1</type><costMp>1</costMp><mapUse>0</mapUse></row>\n")},
};

struct SkillPageTest : ::testing::Test {
  GameFixture game{kTables};

  void SetUp() override {
    game.boot();
    // The Map scene gets an empty builder, so the property window can open without map content.
    // The scene must be registered before LoadScene asks for it by name.
    game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
    ResSvc::Instance->LoadScene("Map");
    game.frames(2);
    MapUISys::Instance->showPropWnd(true);
    // Page index 2 is the skill page; the first test asserts that SkillWnd is active after this.
    MapUISys::Instance->setCurPageIndex(2);
    game.frames(1);
  }
  engine::Object& part(const char* name) {
    engine::Object* found = game.engine().find("GameRoot")->findDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // A widget of the skill page (the bag and equipment pages use the same names).
  engine::Object& pagePart(const char* name) {
    // The search starts at SkillWnd and not at the root, since a root search could return a widget
    // of the same name from another page.
    engine::Object* found = part("SkillWnd").findDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string text(const char* name) { return pagePart(name).getComponent<engine::Text>()->text; }
  SkillWnd& page() { return *SkillSys::Instance->m_skillWnd.get(); }
  HeroInfo& hero(int h) { return SaveSys::Instance->m_heroInfoArray[h]; }
  std::string notice() {
    return part("TiShiWnd").findDescendant("Text_Msg")->getComponent<engine::Text>()->text;
  }
  void use() {
    pagePart("Btn_Use").getComponent<engine::Button>()->click();
    game.frames(1);
  }
};

TEST_F(SkillPageTest, ListsLearnedSkillsInTableOrderAndShowsTheSelection) {
  ASSERT_TRUE(part("SkillWnd").activeInHierarchy());
  EXPECT_EQ(page()._skillIdVec, std::vector<int>{5});
  EXPECT_EQ(SkillSys::Instance->m_curSelectSkillItemId, 5);
  EXPECT_EQ(text("Text_Name"), "Mend");
  EXPECT_EQ(text("Text_Desc"), "Heals you");
  // Built from language row 13 ("MP") and the costMp of skill 5, which is 10.
  EXPECT_EQ(text("Text_Price"), "MP: 10");
  EXPECT_EQ(text("Text_BtnUse"), "Use");
  // Learned in the order 7, 6, 99 on purpose: the list must come out as 5, 6, 7, following the
  // hero's table rows and not the order of learning.
  SkillSys::Instance->setRoleSkillValue(0, 7, 1);
  SkillSys::Instance->setRoleSkillValue(0, 6, 1);
  SkillSys::Instance->setRoleSkillValue(0, 99, 1);  // not in the hero's table: never listed
  page().reflushItems();
  EXPECT_EQ(page()._skillIdVec, (std::vector<int>{5, 6, 7}));
  engine::Object& third = *pagePart("Go_ScrollViewContent").children()[2];
  // The icon path carries the skill id padded to three digits, so 7 becomes 007.
  EXPECT_EQ(third.findDescendant("Img_Icon")->getComponent<engine::Image>()->spritePath(),
            "Img/Icon/Skill/skill_icon_007");
  third.getComponent<engine::Button>()->click();
  EXPECT_EQ(SkillSys::Instance->m_curSelectSkillItemId, 7);
  EXPECT_TRUE(third.findDescendant("Img_select")->activeSelf());
  EXPECT_FALSE(pagePart("Go_ScrollViewContent").children()[0]->findDescendant("Img_select")->activeSelf());
  EXPECT_FALSE(pagePart("Btn_Use").activeSelf());  // a battle-only skill
  // Another hero on the sheet: its own list, empty here, and no selection.
  MapUISys::Instance->setSelectHeadIndex(1);
  // Hero 1 has no skill table in this fixture, so the list is empty, the selection falls back to
  // -1 and the info layer is hidden.
  EXPECT_TRUE(page()._skillIdVec.empty());
  EXPECT_EQ(SkillSys::Instance->m_curSelectSkillItemId, -1);
  EXPECT_FALSE(pagePart("Go_ItemInfoLayer").activeSelf());
}

TEST_F(SkillPageTest, CastingPaysTheMpExactlyOrRefuses) {
  // Exactly the cost of skill 5: 10 - 10 leaves 0 MP, and 50 + 30 gives 80 HP, below the maximum
  // of 120.
  hero(0).m_curMp = 10;
  hero(0).m_curHp = 50;
  use();
  EXPECT_EQ(hero(0).m_curMp, 0);
  EXPECT_EQ(hero(0).m_curHp, 80);
  EXPECT_EQ(notice(), "Used");
  // One MP short of the cost. A refused cast must change neither MP nor HP, so both keep their
  // values from before.
  hero(0).m_curMp = 9;
  use();
  EXPECT_EQ(hero(0).m_curMp, 9);
  EXPECT_EQ(hero(0).m_curHp, 80);
  EXPECT_EQ(notice(), "Not enough MP");
}

TEST_F(SkillPageTest, APartyHealRaisesPresentHeroesEvenAtZeroAndStopsAtTheMaximum) {
  SkillSys::Instance->setRoleSkillValue(0, 6, 1);
  // Brings hero 1 into the party; hero 2 stays out and serves as the control.
  SaveSys::Instance->m_fri01 = 1;
  hero(1).m_curHp = 0;
  // Skill 6 heals 20, so 110 would reach 130 and is cut to the maximum of 120 from Monster row 64.
  hero(0).m_curHp = 110;
  hero(2).m_curHp = 5;
  page().reflushItems();
  // The list is now 5, 6, so child 1 is the party heal.
  pagePart("Go_ScrollViewContent").children()[1]->getComponent<engine::Button>()->click();
  use();
  EXPECT_EQ(hero(0).m_curHp, 120);
  EXPECT_EQ(hero(1).m_curHp, 20);
  EXPECT_EQ(hero(2).m_curHp, 5);  // not in the party
  // The cost is paid once by the caster, not once per healed hero: 30 - 4 = 26.
  EXPECT_EQ(hero(0).m_curMp, 26);
}

}  // namespace
}  // namespace game
