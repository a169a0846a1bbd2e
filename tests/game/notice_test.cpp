#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "support/game_fixture.h"

namespace game {
namespace {

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Over every window the game root carries (the save screen, the menu and its pages, help, the dialogue), the
// short notice must leave every text and list readable and draw above them.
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
    if (!o.getComponent<engine::Text>() && !o.getComponent<engine::ScrollContent>()) return;
    ++readable;
    if (overlap(box, engine::rectOf(o))) covered.push_back(o.name());
  });
  EXPECT_GT(readable, 40);  // the titles, captions, sheet lines, slot list and dialogue text were all seen
  EXPECT_EQ(covered, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
