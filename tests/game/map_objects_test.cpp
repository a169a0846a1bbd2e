/*
 * Checks what the hero receives or starts on a map: hidden objects that fill the bag or the purse,
 * live objects that open a story group, a choice or a hint, and triggers he walks into. Each test
 * begins with a fresh game on map 1. Actions go in through the hero's body, the input or a direct
 * heroTouch(), and results are read back from the published StorySys, SaveSys and MapUISys
 * instances.
 */
#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "game/map/hero_controller.h"
#include "game/map/hide_obj_controller.h"
#include "game/map/live_obj_controller.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/get_obj_item.h"
#include "game/story/get_obj_wnd.h"
#include "game/story/important_tishi_wnd.h"
#include "game/story/select_wnd.h"
#include "map_elements_fixture.h"

using engine::Vec2;
using testing_support::elementTables;
using testing_support::kElementsMap;
using testing_support::MapGame;
using testing_support::table;
using testing_support::TableTexts;

namespace game {
namespace {

struct MapObjectsTest : ::testing::Test {
  std::unique_ptr<MapGame> game;
  // Switches are set before enter(), so they already hold when the map is built. References into
  // an earlier game die here, which is why tests look their elements up again after calling it.
  void start(TableTexts extra = {}) {
    // Without the reset, make_unique would build the new game while the old one still lived, and
    // the old one would be destroyed after the new one had published itself.
    game.reset();  // one game at a time: the systems publish themselves
    game = std::make_unique<MapGame>(elementTables(std::move(extra)), kElementsMap);
    game->setSwitch(1, 1);
    game->setSwitch(10, 1);
    game->enter(1);
    game->frames(15);  // past the action key's wait after the last dialogue
  }
  void SetUp() override { start(); }
  // Stands the hero just below a top-row hidden object and presses the action key (after closing the last
  // pop-up, which the key would close instead).
  void examine(const char* name) {
    MapUISys::Instance->showGetObjWnd(false);
    const Vec2 at = game->element("HideObj", name)->position();
    // Y grows upward: an object at y = -0.5 puts the hero at y = -1.32, and the look direction (0,
    // 1) then points up at it.
    game->hero()->getComponent<engine::Body>()->moveTo({at.x, at.y - 0.5f - 0.32f});
    HeroController::Instance->m_heroLookDir = {0, 1};
    game->frames(1);
    game->press(engine::Key::Space);
  }
  // Gives null both when no pop-up exists yet and when one exists but is hidden.
  static GetObjWnd* shownPopUp() {
    GetObjWnd* popUp = MapUISys::Instance->m_getObjWnd.get();
    return popUp && popUp->isShown() ? popUp : nullptr;
  }
  static bool popUp(int objId, int objNum) {
    GetObjWnd* popUp = shownPopUp();
    const auto* name = popUp ? popUp->object().findDescendant("Text_Name") : nullptr;
    const auto* text = name ? name->getComponent<engine::Text>() : nullptr;
    return text && text->text == itemCountText(objId, objNum);
  }
  SaveSys& save() { return *SaveSys::Instance; }
  StorySys& story() { return *StorySys::Instance; }
};

TEST_F(MapObjectsTest, AChestGivesItsItemsOnceAndStaysOpen) {
  examine("Chest");
  EXPECT_EQ(save().getBagObjNum(151), 3);
  EXPECT_EQ(save().m_GetHideObjList, (std::vector<int>{1}));
  EXPECT_TRUE(popUp(151, 3));
  engine::Object& chest = *game->element("HideObj", "Chest");
  EXPECT_TRUE(chest.activeSelf());
  EXPECT_EQ(chest.getComponent<engine::Image>()->spritePath(), "Img/LiveObj/bao_xiang_open");

  // A real second try with the pop-up closed: a repeated gift would make 6 of item 151 and put a
  // second 1 in the list.
  examine("Chest");
  EXPECT_EQ(save().getBagObjNum(151), 3);
  EXPECT_EQ(save().m_GetHideObjList, (std::vector<int>{1}));
}

TEST_F(MapObjectsTest, MoneyGoesToThePurseAnEmptyObjectIsStillTakenAndTheNicheStartsItsScene) {
  // The starting sum shows that the purse adds its 50 to the money already there instead of
  // replacing it.
  save().setMoneyNum(100);
  examine("Purse");
  EXPECT_EQ(save().getMoneyNum(), 150);
  EXPECT_EQ(save().getBagObjNum(217), 0);
  EXPECT_FALSE(game->element("HideObj", "Purse")->activeSelf());

  examine("Pot");
  EXPECT_TRUE(save().isHideObjPickup(2));
  EXPECT_FALSE(game->element("HideObj", "Pot")->activeSelf());
  EXPECT_EQ(shownPopUp(), nullptr);

  // Rules out a story begun by the purse or the pot, so group 249 below must come from the niche.
  EXPECT_FALSE(story().IsStoryPlaying());
  examine("Niche");
  EXPECT_EQ(save().getBagObjNum(205), 1);
  EXPECT_EQ(story().m_curStoryGroupId, 249);
}

TEST_F(MapObjectsTest, AHiddenObjectWhoseSwitchDoesNotHoldGivesNothing) {
  game->setSwitch(10, 0);
  // The direct call leaves out the key press and the search for an object ahead, so the refusal
  // has to come from the controller itself.
  game->element("HideObj", "Chest")->getComponent<HideObjController>()->heroTouch();
  EXPECT_EQ(save().getBagObjNum(151), 0);
  EXPECT_TRUE(save().m_GetHideObjList.empty());
}

// Whether the choice ("addMapSelect") or the important hint ("addTiShi") is shown with row `id`.
bool opened(const char* window, int id) {
  const MapUISys& ui = *MapUISys::Instance;
  if (std::string(window) == "addMapSelect")
    return ui.m_selectWnd && ui.m_selectWnd->isShown() && ui.m_selectWnd->m_selectId == id;
  return ui.m_ImpTiShiWnd && ui.m_ImpTiShiWnd->isShown() && ui.m_ImpTiShiWnd->getTiShiId() == id;
}

bool anyChoiceOrHint() {
  const MapUISys& ui = *MapUISys::Instance;
  return (ui.m_selectWnd && ui.m_selectWnd->isShown()) || (ui.m_ImpTiShiWnd && ui.m_ImpTiShiWnd->isShown());
}

TEST_F(MapObjectsTest, ALiveObjectPlaysItsGroupThenItsChoiceThenItsHint) {
  struct Case {
    const char* row;
    int group;
    const char* window;
    int id;
  };
  // Each row drops the field that won in the row before: group 31 beats choice 3, which beats hint
  // 4.
  const Case cases[] = {
      {"<storyGroupId>31</storyGroupId><selectId>3</selectId><tiShiId>4</tiShiId>", 31, nullptr, 0},
      {"<selectId>3</selectId><tiShiId>4</tiShiId>", 0, "addMapSelect", 3},
      {"<tiShiId>4</tiShiId>", 0, "addTiShi", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    start({{"MapLiveObj", table(std::string("<row id=\"7\"><switch_on>10</switch_on>") + c.row + "</row>")}});
    // Standing above the sign, facing it.
    const Vec2 at = game->element("LiveObj", "Sign")->position();
    game->hero()->getComponent<engine::Body>()->moveTo({at.x, at.y + 0.5f + 0.02f});
    game->frames(1);
    HeroController::Instance->m_heroLookDir = {0, -1};
    game->press(engine::Key::Space);
    EXPECT_EQ(story().m_curStoryGroupId, c.group);
    if (c.window) {
      EXPECT_TRUE(opened(c.window, c.id));
    }
    EXPECT_FALSE(opened("addTiShi", 29));
  }
}

TEST_F(MapObjectsTest, TheBellObjectsAskForItem84AndTheirItems) {
  struct Case {
    int liveObj;
    bool gloves;
    std::vector<int> items;
    const char* window;  // null: no window
    int id;
    int group;
  };
  // Object 25 with 211 in the bag gives hint 29 without item 84 and choice 13 with it. Object 29
  // reverses the bag rule: with item 84 worn, lacking 212 starts group 35, while holding it brings
  // hint 29.
  const Case cases[] = {
      {25, false, {211}, "addTiShi", 29, 0},
      {25, true, {}, nullptr, 0, 0},
      {25, true, {211}, "addMapSelect", 13, 0},
      {26, true, {210}, "addMapSelect", 14, 0},
      {28, true, {211}, nullptr, 0, 0},
      {29, true, {}, nullptr, 0, 35},
      {29, true, {212}, "addTiShi", 29, 0},
      {29, false, {}, "addTiShi", 29, 0},
      {30, true, {}, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("live object " + std::to_string(c.liveObj) + (c.gloves ? " with" : " without") + " item 84");
    start();
    // Item 84 goes into an equipment slot of the first hero, while the case's other items go into
    // the bag.
    if (c.gloves) save().m_heroInfoArray[0].m_equipId[1] = 84;
    for (int objId : c.items) save().setBagObjNum(objId, 1);
    // The sign stands in for the object: rows 25 to 30 have no group, choice or hint.
    auto& live = *game->element("LiveObj", "Sign")->getComponent<LiveObjController>();
    // The id must be changed before the touch, since heroTouch() chooses its rule by it.
    live.liveObjId = c.liveObj;
    live.heroTouch();
    EXPECT_EQ(story().m_curStoryGroupId, c.group);
    EXPECT_EQ(anyChoiceOrHint(), c.window != nullptr);
    if (c.window) {
      EXPECT_TRUE(opened(c.window, c.id));
    }
  }
}

TEST_F(MapObjectsTest, AStoryTriggerFiresForTheHeroUnlessTheDialogueIsOpenAndStays) {
  auto walkIn = [&] {
    // Starting over at y = -6 puts the hero outside the trigger, so a later walk counts as a new
    // entry.
    game->hero()->getComponent<engine::Body>()->moveTo({4.5f, -6});
    game->frames(2);
    auto& input = game->engine().service<engine::Input>();
    input.setAxisOverride(0, -1);
    game->frames(10);  // 1.33 units down: inside the trigger at y -7 .. -8
    input.clearAxisOverride();
    game->frames(1);
  };
  story().setCurSoryGroupId(30);  // a dialogue is open
  walkIn();
  EXPECT_EQ(story().m_curStoryGroupId, 30);
  story().StoryGroupEnd();
  game->frames(5);
  EXPECT_FALSE(story().IsStoryPlaying());  // standing inside does not fire it again

  walkIn();
  EXPECT_EQ(story().m_curStoryGroupId, 33);
  story().StoryGroupEnd();
  // The trigger is not used up by firing, so the same one can start group 33 again on the next
  // walk.
  EXPECT_TRUE(game->element("MapStory", "7")->activeSelf());
  walkIn();
  EXPECT_EQ(story().m_curStoryGroupId, 33);
  EXPECT_TRUE(story().IsStoryPlaying());
}

}  // namespace
}  // namespace game
