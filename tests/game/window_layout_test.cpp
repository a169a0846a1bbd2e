#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "engine/widgets.h"
#include "support/game_fixture.h"

namespace game {
namespace {

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool same(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool hasFrame(const engine::Object& o) {
  const auto* image = o.getComponent<engine::Image>();
  return image && image->sliceBorder > 0;
}
// A part the player sees the edge of: a framed picture or a button.
bool framed(const engine::Object& o) {
  return hasFrame(o) || o.getComponent<engine::Button>();
}
// Inside the holder and clear of its frame line (three art pixels at 3x), when it draws one.
bool holds(const engine::Object& holder, const engine::Object& part) {
  const engine::Rect outer = engine::rectOf(holder), inner = engine::rectOf(part);
  const float line = hasFrame(holder) ? 9.0f : 0.0f;
  return outer.x + line <= inner.x && outer.y + line <= inner.y &&
         inner.x + inner.w <= outer.x + outer.w - line && inner.y + inner.h <= outer.y + outer.h - line;
}

// Framed siblings that cut across each other's edges or frame lines: "parent: a / b". Siblings may stand
// apart, take the same place (a page in place of another, a tab's chosen face over its plain one), or one may
// hold the other clear of its frame line.
std::vector<std::string> crossingSiblings(engine::Object& root) {
  std::vector<std::string> crossing;
  root.walk([&](engine::Object& parent) {
    std::vector<engine::Object*> parts;
    for (const auto& child : parent.children())
      if (framed(*child)) parts.push_back(child.get());
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const engine::Rect a = engine::rectOf(*parts[i]), b = engine::rectOf(*parts[j]);
        if (overlap(a, b) && !same(a, b) && !holds(*parts[i], *parts[j]) && !holds(*parts[j], *parts[i]))
          crossing.push_back(parent.name() + ": " + parts[i]->name() + " / " + parts[j]->name());
      }
  });
  return crossing;
}

// The windows the game root carries (menu pages, shops, save screen, store, pop-ups, battle results) and
// the battle scene: no frame or button sits across another's edge, as the shop's portrait over its list
// and the skill page's Use button on its text frame once did.
TEST(WindowLayoutTest, FramedPartsOfEveryWindowStandApartOrNestWhole) {
  testing_support::BattleGame game;
  game.fight(1);
  engine::Object& root = *game.engine().find("GameRoot");
  EXPECT_EQ(crossingSiblings(root), std::vector<std::string>{});
  EXPECT_EQ(crossingSiblings(game.part("BattleWnd")), std::vector<std::string>{});
}

// The extra menu opens beside the commands without a backdrop: the hero's panel and every command stay in
// full view while the player chooses from it.
TEST(WindowLayoutTest, TheBattlesExtraMenuLeavesTheHerosPanelAndTheCommandsUncovered) {
  testing_support::BattleGame game;
  game.fight(1);
  const engine::Rect menu = engine::rectOf(game.part("Go_PropMenuLayer", "Panel"));
  std::vector<engine::Object*> uncovered{&game.part("Go_RolePanel")};
  for (const auto& command : game.part("Go_MenuLayer").children()) uncovered.push_back(command.get());
  ASSERT_EQ(uncovered.size(), 5u);
  for (const engine::Object* part : uncovered)
    EXPECT_FALSE(overlap(menu, engine::rectOf(*part))) << part->name();
}

}  // namespace
}  // namespace game
