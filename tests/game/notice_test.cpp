#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "engine/widgets.h"
#include "game/map/map_ui_sys.h"
#include "game/story/story_wnd.h"
#include "support/game_fixture.h"

namespace game {
namespace {

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Over every window the game root carries (the save screen, the menu and its pages, help, the dialogue), the
// short notice must leave every text, list and panel frame whole and draw above them.
TEST(NoticeTest, TheNoticeHidesNoTextOrListOfAnyWindowAndDrawsAboveThem) {
  testing_support::GameFixture game;
  game.boot();
  engine::Object& root = *game.engine().find("GameRoot");
  engine::Object& notice = *root.findDescendant("TiShiWnd");
  // Canvases place themselves once shown; the windows inside the root windows' canvas need not be.
  notice.setActive(true);
  root.findDescendant("StoryWnd")->setActive(true);
  const engine::Rect box = engine::rectOf(*notice.findDescendant("Box"));
  const int noticeOrder = notice.getComponent<engine::Canvas>()->sortOrder;

  std::vector<std::string> covered;
  int readable = 0;
  root.walk([&](engine::Object& o) {
    if (auto* canvas = o.getComponent<engine::Canvas>(); canvas && &o != &notice) {
      EXPECT_GT(noticeOrder, canvas->sortOrder) << o.name();
    }
    if (o.getComponentInParent<engine::Canvas>() == notice.getComponent<engine::Canvas>()) return;
    const auto* image = o.getComponent<engine::Image>();
    // The panels' frames too, but for the dialogue's: its box reaches the bottom edge, its text stays clear.
    const bool frame = image && image->sliceBorder > 0 && !o.getComponentInParent<StoryWnd>();
    if (!o.getComponent<engine::Text>() && !o.getComponent<engine::ScrollContent>() && !frame) return;
    ++readable;
    if (overlap(box, engine::rectOf(o))) covered.push_back(o.name());
  });
  EXPECT_GT(readable, 40);  // the titles, captions, sheet lines, slot list and dialogue text were all seen
  EXPECT_EQ(covered, std::vector<std::string>{});
}

// In battle the hero's panel fills the bottom edge: the notice, shown over the skill or the item menu, moves
// clear of every text, list and panel there (frames and buttons included), and is back in its own place on
// the map.
TEST(NoticeTest, InBattleTheNoticeLeavesTheHerosPanelAndTheMenusClearAndReturnsAfterwards) {
  testing_support::BattleGame game;
  auto showNotice = [&game] {
    MapUISys::Instance->showTiShiWnd(true);
    MapUISys::Instance->setTiShiWords("Not enough MP.");
    return engine::rectOf(game.part("TiShiWnd", "Box"));
  };
  const engine::Rect onMap = showNotice();
  game.seconds(1.5f);

  game.fight(1);
  game.part("_mofaLayer").setActive(true);
  game.part("_daoJuLayer").setActive(true);
  const engine::Rect inBattle = showNotice();
  std::vector<std::string> covered;
  int seen = 0;
  game.part("BattleWnd")
      .walk(
          [&](engine::Object& o) {
            const auto* image = o.getComponent<engine::Image>();
            if (!o.getComponent<engine::Text>() && !o.getComponent<engine::ScrollContent>() &&
                !(image && image->sliceBorder > 0))
              return;
            ++seen;
            if (overlap(inBattle, engine::rectOf(o))) covered.push_back(o.name());
          },
          false);
  EXPECT_GT(seen, 50);  // the hero's panel, the commands and both menus were all seen
  EXPECT_EQ(covered, std::vector<std::string>{});
  EXPECT_TRUE(overlap(onMap, engine::rectOf(game.part("Go_RolePanel"))));  // where it used to show

  game.seconds(1.5f);
  game.enter(1);
  const engine::Rect back = showNotice();
  EXPECT_EQ(std::make_pair(back.x, back.y), std::make_pair(onMap.x, onMap.y));
}

}  // namespace
}  // namespace game
