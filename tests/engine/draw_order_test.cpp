#include "engine/draw_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

using engine::Engine;
using engine::Object;
using engine::Vec2;

namespace {

// A top-down map in world units (y up): tiles, two villagers in their layer, a label layer after them, and
// the hero (not drawn himself) whose figure carries a shadow, outside the map.
struct DrawOrderTest : ::testing::Test {
  Engine engine;
  Object* villagers = nullptr;
  Object* hero = nullptr;

  void SetUp() override {
    engine.registerScene("Test", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Test"));
    Object& map = root().addChild("Map");
    map.addChild("Tiles");
    villagers = &map.addChild("Villagers");
    stand(*villagers, "Miller", {2, -4});
    stand(*villagers, "Baker", {5, -6});
    map.addChild("Labels");
    hero = &root().addChild("Hero");
    stand(*hero, "HeroFigure", {0, 0}).addChild("Shadow");
  }

  Object& root() { return *engine.activeScene()->root; }

  // A figure of a tile by a tile and a half, its feet 0.75 below its centre.
  static Object& stand(Object& parent, std::string name, Vec2 centre) {
    Object& figure = parent.addChild(std::move(name));
    figure.setPosition(centre);
    figure.setSize({1, 1.5f});
    figure.addComponent<engine::YSort>();
    return figure;
  }

  std::vector<std::string> worldOrder() {
    std::vector<std::string> names;
    const std::vector<engine::DrawLayer> layers = engine::drawLayers(engine);
    for (const Object* o : layers.front().objects) names.push_back(o->name());
    return names;
  }
};

// The scene root's own name is the engine's business.
using Names = std::vector<std::string>;
Names afterRoot(Names order) {
  return Names(order.begin() + 1, order.end());
}

TEST_F(DrawOrderTest, FiguresDrawTogetherWhereTheFirstStandsTheLowerFeetLast) {
  // Each figure brings its subtree; the labels, after the villagers in the tree, stay above them all.
  const struct {
    Vec2 hero;
    Names order;
  } cases[] = {
      {{3, 0}, {"Map", "Tiles", "Villagers", "HeroFigure", "Shadow", "Miller", "Baker", "Labels", "Hero"}},
      {{3, -5}, {"Map", "Tiles", "Villagers", "Miller", "HeroFigure", "Shadow", "Baker", "Labels", "Hero"}},
      {{3, -9}, {"Map", "Tiles", "Villagers", "Miller", "Baker", "HeroFigure", "Shadow", "Labels", "Hero"}},
  };
  for (const auto& c : cases) {
    hero->child("HeroFigure")->setPosition(c.hero);
    EXPECT_EQ(afterRoot(worldOrder()), c.order) << "hero at y " << c.hero.y;
  }
}

TEST_F(DrawOrderTest, EqualFeetKeepTreeOrderAndOnlyActiveOutermostFiguresSort) {
  // All three level: tree order.
  villagers->child("Baker")->setPosition({5, -4});
  hero->child("HeroFigure")->setPosition({7, -4});
  EXPECT_EQ(afterRoot(worldOrder()), (Names{"Map", "Tiles", "Villagers", "Miller", "Baker", "HeroFigure",
                                            "Shadow", "Labels", "Hero"}));

  // A figure nested in another is drawn with it, whatever its own feet; a hidden one not at all, and the
  // figures then gather where the first shown one stands.
  villagers->child("Baker")->setPosition({5, -6});
  stand(*villagers->child("Baker"), "Basket", {5, 10});
  villagers->child("Miller")->setActive(false);
  villagers->setActive(false);
  EXPECT_EQ(afterRoot(worldOrder()), (Names{"Map", "Tiles", "Labels", "Hero", "HeroFigure", "Shadow"}));
  villagers->setActive(true);
  EXPECT_EQ(afterRoot(worldOrder()), (Names{"Map", "Tiles", "Villagers", "HeroFigure", "Shadow", "Baker",
                                            "Basket", "Labels", "Hero"}));
}

}  // namespace
