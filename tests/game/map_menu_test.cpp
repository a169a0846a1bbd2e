#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/frontend/setting_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

// Hero 0 starts at level 3 (Level row 6403); hero 1 at level 59; hero 2 at level 1, without a Level row. Item
// 11 wards off poison, item 12 sleep.
const std::map<std::string, std::string> kTables = {
    {"LanguageText",
     table("<first/>\n<row id=\"1\"><en>Ash</en></row>\n<row id=\"2\"><en>Lin</en></row>\n"
           "<row id=\"9\"><en>Equipment</en></row>\n<row id=\"10\"><en>Level</en></row>\n"
           "<row id=\"20\"><en>Money</en></row>\n<row id=\"33\"><en>Bag</en></row>\n"
           "<row id=\"34\"><en>Skills</en></row>\n<row id=\"35\"><en>Settings</en></row>\n"
           "<row id=\"1840\"><en>None</en></row>\n<row id=\"700\"><en>Willow Village</en></row>\n")},
    {"Monster",
     table("<row id=\"64\"><lv>3</lv><hp>120</hp><mp>30</mp><at>15</at><df>8</df><shenFa>10</shenFa>"
           "<lingLi>6</lingLi><xingYun>4</xingYun></row>\n"
           "<row id=\"65\"><lv>59</lv><hp>90</hp><mp>60</mp></row>\n<row id=\"66\"><lv>1</lv></row>\n")},
    {"Level", table("<row id=\"6403\"><exp>250</exp></row>\n")},
    {"Equipment", table("<row id=\"11\"><type>2</type><mianYi>11000</mianYi></row>\n"
                        "<row id=\"12\"><type>3</type><mianYi>10001</mianYi></row>\n")},
    {"Map", table("<row id=\"4\"><name>700</name></row>\n")},
};

struct MapMenuTest : ::testing::Test {
  GameFixture game{kTables};
  MapUISys* ui = nullptr;

  void SetUp() override {
    game.boot();
    // Registered before LoadScene asks for it by name. The builder adds nothing, which keeps the
    // scene free of map objects.
    game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
    ResSvc::Instance->LoadScene("Map");
    game.frames(2);
    ui = MapUISys::Instance;
    ASSERT_NE(ui, nullptr);
  }
  // "Name", or "Name[k]" for element k of an array field (whose objects share the field's name).
  engine::Object& part(std::string_view path) {
    // For "headIconArray[1]" the bracket is at 13, so the name is the first 13 characters and
    // stoul reads "1]" up to the bracket. Without a bracket npos makes substr take the whole path,
    // and the index is 0.
    const std::size_t bracket = path.find('[');
    const std::string_view name = path.substr(0, bracket);
    std::size_t index =
        bracket == std::string_view::npos ? 0 : std::stoul(std::string(path.substr(bracket + 1)));
    engine::Object* found = nullptr;
    for (engine::Object* root : game.engine().roots())
      root->walk([&](engine::Object& o) {
        // The order of the conditions matters: the index goes down only on an object with the
        // right name. With index 1 the first match compares 1 and leaves 0, and the second match
        // is taken. The walk runs on after that, and the test of found keeps later matches from
        // replacing it.
        if (!found && o.name() == name && index-- == 0) found = &o;
      });
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  std::string text(std::string_view name) { return part(name).getComponent<engine::Text>()->text; }
  std::string sprite(std::string_view name) { return part(name).getComponent<engine::Image>()->spritePath(); }
  // The bar has to be shown first because Btn_Menu is opened from it. The frame in between lets
  // the bar start before the click.
  void openMenu() {
    ui->showMapUIWnd(true);
    game.frames(1);
    part("Btn_Menu").getComponent<engine::Button>()->click();
    game.frames(1);
  }
  void press(std::string_view name) {
    part(name).getComponent<engine::Button>()->click();
    game.frames(1);
  }
};

TEST_F(MapMenuTest, TheMenuAlwaysOpensOnTheFirstHeroAndTheEquipmentPage) {
  // Lets hero 1 join before the menu opens, so that there is a second head to select.
  SaveSys::Instance->m_fri01 = 1;
  openMenu();
  EXPECT_FALSE(part("MapUIWnd").activeSelf());
  // Moves away from both defaults, hero 0 and page 0. Otherwise the reset on reopening could not
  // be seen.
  press("headIconArray[1]");
  press("m_btnArray[2]");
  EXPECT_EQ(ui->getCurHeadIndex(), 1);
  EXPECT_EQ(ui->getCurPageIndex(), 2);
  EXPECT_EQ(text("text_Name"), "Lin");

  press("Btn_CloseMenu");
  EXPECT_FALSE(part("PropWnd").activeSelf());
  EXPECT_TRUE(part("MapUIWnd").activeSelf());
  press("Btn_Menu");
  EXPECT_EQ(ui->getCurHeadIndex(), 0);
  EXPECT_EQ(ui->getCurPageIndex(), 0);
  EXPECT_EQ(text("text_Name"), "Ash");
  EXPECT_EQ(text("text_Tittle"), "Equipment");
  EXPECT_TRUE(part("HeroEquipWnd").activeSelf());
  // The selected head is fully opaque and the others are dimmed to an alpha of 100.
  EXPECT_EQ(part("headIconArray[0]").getComponent<engine::Image>()->color.a, 255);
  EXPECT_EQ(part("headIconArray[1]").getComponent<engine::Image>()->color.a, 100);
}

TEST_F(MapMenuTest, TheTabsShowAgainAfterTheTitleHidEveryRootWindow) {
  // The trip through the title hides the windows on the game root, the tabs among them. Opening
  // the menu must therefore show them itself and not count on their earlier state.
  ResSvc::Instance->LoadScene("Lobby");
  game.frames(2);
  ResSvc::Instance->LoadScene("Map");
  game.frames(2);
  EXPECT_FALSE(part("PageSelectWnd").activeSelf());
  openMenu();
  EXPECT_TRUE(part("PageSelectWnd").activeSelf());
  EXPECT_TRUE(part("HeroInfoWnd").activeSelf());
}

TEST_F(MapMenuTest, ThePageTableRulesTitleTabsPagesAndHeroSheet) {
  openMenu();
  struct Case {
    const char* tab;
    const char* title;
    const char* page;  // the page shown, none for settings
    bool settings, sheet;
  };
  // Equipment comes last because the menu opens on it. Coming back from another page proves that
  // its tab really switches.
  const Case cases[] = {{"m_btnArray[1]", "Bag", "BagWnd", false, true},
                        {"m_btnArray[2]", "Skills", "SkillWnd", false, true},
                        {"m_btnArray[3]", "Settings", nullptr, true, false},
                        {"m_btnArray[0]", "Equipment", "HeroEquipWnd", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    press(c.tab);
    EXPECT_EQ(text("text_Tittle"), c.title);
    for (const char* page : {"HeroEquipWnd", "BagWnd", "SkillWnd"})
      EXPECT_EQ(part(page).activeSelf(), c.page && std::string(page) == c.page) << page;
    // Settings is no page of the loop above: it has its own window and takes the place of the hero
    // sheet as well.
    EXPECT_EQ(part("SettingWnd").activeSelf(), c.settings);
    EXPECT_EQ(part("HeroInfoWnd").activeSelf(), c.sheet);
  }
  press("Btn_CloseMenu");
  EXPECT_FALSE(part("SettingWnd").activeSelf());
}

TEST_F(MapMenuTest, TabSpritesHighlightTheChosenPageOnly) {
  openMenu();
  const char* tabs[] = {"m_btnArray[0]", "m_btnArray[1]", "m_btnArray[2]", "m_btnArray[3]"};
  // Tabs 1 and 2 share one highlighted sprite, while tabs 0 and 3 each have their own.
  const char* chosen[] = {"Img/UI/Map/button_choice_05", "Img/UI/Map/button_choice_03",
                          "Img/UI/Map/button_choice_03", "Img/UI/Map/button_choice_04"};
  // Starts at 3 and never repeats a page, so each step is a real change from the page before, the
  // opening page 0 included.
  for (int page : {3, 1, 2, 0}) {
    SCOPED_TRACE(page);
    ui->setCurPageIndex(page);
    for (int tab = 0; tab < 4; ++tab) {
      // Tabs 1 to 3 share one plain sprite.
      const char* plain = tab == 0 ? "Img/UI/Map/button_empty_02" : "Img/UI/Map/button_empty_03";
      EXPECT_EQ(sprite(tabs[tab]), tab == page ? chosen[tab] : plain) << tabs[tab];
    }
  }
  // An index outside the tabs leaves every tab plain and the page as it was.
  ui->setCurPageIndex(7);
  // The getter reports 7 as given, without clamping it, while the equipment page chosen last in
  // the loop stays on screen.
  EXPECT_EQ(ui->getCurPageIndex(), 7);
  EXPECT_EQ(sprite("m_btnArray[0]"), "Img/UI/Map/button_empty_02");
  EXPECT_TRUE(part("HeroEquipWnd").activeSelf());
}

TEST_F(MapMenuTest, TheHeroSheetShowsTheHerosLines) {
  SaveSys& save = *SaveSys::Instance;
  save.m_moneyNum = 345;
  HeroInfo& hero = save.m_heroInfoArray[0];
  // Current values come from the save and the maxima from the tables: 250 is the exp of Level row
  // 6403, and 120 and 30 are the hp and mp of Monster row 64.
  hero.m_Exp = 40;
  hero.m_curHp = 77;
  hero.m_curMp = 12;
  openMenu();
  EXPECT_EQ(text("text_Lv"), "Level");
  EXPECT_EQ(text("text_Money"), "Money");
  EXPECT_EQ(text("text_LvNum"), "3");
  EXPECT_EQ(text("text_ExpNum"), "40/250");
  EXPECT_EQ(text("text_HpNum"), "77/120");
  EXPECT_EQ(text("text_MpNum"), "12/30");
  EXPECT_EQ(text("text_AtNum"), "15");
  EXPECT_EQ(text("text_DfNum"), "8");
  EXPECT_EQ(text("text_ShenFaNum"), "10");
  EXPECT_EQ(text("text_LingLiNum"), "6");
  EXPECT_EQ(text("text_LuckyNum"), "4");
  // Nothing worn gives an immunity, so the line shows text 1840 instead of staying blank.
  EXPECT_EQ(text("text_MianYiNum"), "None");
  EXPECT_EQ(text("text_MoneyNum"), "345");
  EXPECT_EQ(sprite("img_Role"), "Img/Anim/Role/hero_down");
}

TEST_F(MapMenuTest, TheShownSheetFollowsEveryWriterOfTheState) {
  SaveSys::Instance->m_fri01 = 1;
  openMenu();
  ui->setSelectHeadIndex(1);
  SaveSys& save = *SaveSys::Instance;
  // Changes the state both through setters and by writing fields directly. The open sheet must
  // pick up both kinds within one frame, so it cannot rely on the setters alone to tell it.
  save.setRoleCurHp(1, 5);
  save.setRoleCurMp(1, 7);
  save.m_moneyNum = 99;
  save.m_heroInfoArray[1].m_at = 41;
  game.frames(1);
  EXPECT_EQ(text("text_HpNum"), "5/90");
  EXPECT_EQ(text("text_MpNum"), "7/60");
  EXPECT_EQ(text("text_MoneyNum"), "99");
  EXPECT_EQ(text("text_AtNum"), "41");
  EXPECT_EQ(text("text_Name"), "Lin");  // still the hero chosen, not hero 0
}

TEST_F(MapMenuTest, HeadFramesFollowTheCompanionsWhoJoined) {
  SaveSys::Instance->m_fri01 = 1;
  openMenu();
  // Hero 0 needs no flag for its frame. m_fri01 brings in the second, and the third stays hidden.
  EXPECT_TRUE(part("roleHeadFrame[0]").activeSelf());
  EXPECT_TRUE(part("roleHeadFrame[1]").activeSelf());
  EXPECT_FALSE(part("roleHeadFrame[2]").activeSelf());
}

TEST_F(MapMenuTest, TheLevelCapAndAMissingLevelRowShowNoExperienceTarget) {
  SaveSys::Instance->m_fri01 = 1;
  openMenu();
  press("headIconArray[1]");
  EXPECT_EQ(text("text_LvNum"), "59");
  EXPECT_EQ(text("text_ExpNum"), "--/--");
  EXPECT_EQ(sprite("img_Role"), "Img/Anim/Role/npc_015_down");

  // Hero 2 is at level 1, which the level table has no row for.
  ui->setSelectHeadIndex(2);
  EXPECT_EQ(text("text_LvNum"), "1");
  EXPECT_EQ(text("text_ExpNum"), "--/--");
}

TEST_F(MapMenuTest, ImmunitiesShowTheirCharactersInOrder) {
  // After the leading 1, each digit of mianYi stands for one immunity. Item 12 has 10001, the last
  // digit, and item 11 has 11000, the first. The sleep item sits in the earlier slot, yet poison
  // is shown first, so the digits set the order and not the slots.
  HeroInfo& hero = SaveSys::Instance->m_heroInfoArray[0];
  hero.m_equipId[2] = 12;
  hero.m_equipId[3] = 11;
  openMenu();
  EXPECT_EQ(text("text_MianYiNum"), "毒眠");
  // The two middle digits give the two middle characters, and 10000 has no digit set after the
  // leading 1, so it gives an empty string.
  EXPECT_EQ(mianYiChars(10110), "乱封");
  EXPECT_EQ(mianYiChars(10000), "");
}

TEST_F(MapMenuTest, TheBarShowsTheMapNameAndTheAdButtonButNeverTheStore) {
  ui->showMapUIWnd(true);
  // Map row 4 holds a text id, not a name: 700 leads to "Willow Village" in LanguageText.
  ui->setMapName(4);
  game.frames(1);
  EXPECT_EQ(text("text_mapName"), "Willow Village");
  EXPECT_FALSE(part("Btn_Store").activeSelf());
  // The ad service started during the boot, so the point advertisement exists.
  EXPECT_TRUE(part("Btn_Ad").activeSelf());
}

TEST_F(MapMenuTest, TheAdTimerCountsDownToZero) {
  ui->ShowAdTimer(120);
  // 60 x 119 = 7140 frames of a sixtieth of a second take off 119 of the 120 seconds, so about one
  // is left.
  for (int i = 0; i < 60 * 119; ++i) game.engine().frame(1.0f / 60.0f);
  EXPECT_GT(ui->ShowAdTimer(), 0.0f);
  // Sixty frames for the last second and one more to absorb rounding in the summed steps.
  game.frames(61);
  const float after = ui->ShowAdTimer();
  EXPECT_LE(after, 0.0f);
  // The timer may end slightly below zero, but by less than one frame's step, because it stops at
  // the first value that is not positive.
  EXPECT_GT(after, -1.0f / 60.0f);
  game.frames(60);
  // Exact equality is intended: once stopped, the value must not be touched again.
  EXPECT_EQ(ui->ShowAdTimer(), after);
}

}  // namespace
}  // namespace game
