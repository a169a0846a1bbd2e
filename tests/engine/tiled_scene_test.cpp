/*
 * Checks that a Tiled map on disk becomes a tree of engine objects: layers turn into children,
 * tile layers into pictures, blocking tiles into wall bodies, and map objects into named children
 * with sizes and properties. The fixture writes a tileset PNG and the map into a temporary folder,
 * points Resources at it, loads an empty scene and instantiates the map under that scene's root.
 * The tests then inspect the freshly built tree, and the last one makes further calls that have to
 * fail.
 */
#include "engine/tiled_scene.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/tile_grid.h"
#include "engine/widgets.h"
#include "support/temp_dir.h"

using engine::Object;
using engine::Vec2;

namespace {

// A 2x2-tile map over a tileset of two 16x16 tiles (red, then blue; the blue one blocks), with a story
// trigger rectangle, a point and a boundary polygon.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="village" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source="village.png" width="32" height="16"/>
  <tile id="1"><properties><property name="collides" type="bool" value="true"/></properties></tile>
 </tileset>
 <layer id="1" name="Ground" width="3" height="2">
  <data encoding="csv">1,1,2147483649,
0,2,1</data>
 </layer>
 <objectgroup id="2" name="MapStory">
  <object id="5" name="12" type="trigger" x="16" y="0" width="32" height="16">
   <properties><property name="note" value="elder"/></properties>
  </object>
  <object id="6" name="Spot" x="8" y="24"><point/></object>
 </objectgroup>
 <objectgroup id="3" name="Boundary" visible="0">
  <object id="7" name="Boundary" x="0" y="0"><polygon points="0,0 48,0 48,32 0,32"/></object>
 </objectgroup>
</map>)";

// Members are destroyed in reverse order, so the engine goes before the folder its resources were
// read from. The tests never delete map, which is a plain pointer into the scene's tree.
struct TiledSceneTest : ::testing::Test {
  testing_support::TempDir dir;
  engine::Engine engine;
  Object* map = nullptr;
  std::string error;

  void SetUp() override {
    engine.log().setEcho(false);
    std::vector<std::uint8_t> pixels(32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        // Four bytes per pixel, RGBA: for x 20, y 1 the offset is (1 * 32 + 20) * 4 = 208.
        std::uint8_t* p = &pixels[(y * 32 + x) * 4];
        p[0] = x < 16 ? 255 : 0, p[2] = x < 16 ? 0 : 255, p[3] = 255;
      }
    std::string saveError;
    std::filesystem::create_directories(dir.path() / "Prefabs/Map");
    ASSERT_TRUE(engine::Sprite(32, 16, pixels, "sheet")
                    .savePng((dir.path() / "Prefabs/Map/village.png").string(), saveError));
    // The map names its image without a folder, so it has to lie beside the PNG saved above.
    dir.write("Prefabs/Map/Town.tmx", kMap);
    engine.service<engine::Resources>().setRoot(dir.path());
    engine.registerScene("Map", [](engine::Engine&, Object&) {});
    // The map needs a parent object, so a scene must be active before its root is used below.
    engine.loadSceneNow("Map");
    map = engine::instantiateTiledMap(engine, "Prefabs/Map/Town", *engine.activeScene()->root, error);
    ASSERT_NE(map, nullptr) << error;
  }
};

TEST_F(TiledSceneTest, LayersBecomeChildrenInDrawingOrder) {
  EXPECT_EQ(map->name(), "Town");
  std::vector<std::string> names;
  for (const auto& child : map->children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Ground", "MapStory", "Boundary"}));
  // A hidden layer is still built and found by name; it is only switched off.
  EXPECT_FALSE(map->child("Boundary")->activeSelf());
}

TEST_F(TiledSceneTest, TilesAreCutFromTheirTilesetIntoTheLayersPicture) {
  auto* grid = map->child("Ground")->getComponent<engine::TileGrid>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->chunkCount(), 1);
  EXPECT_EQ(grid->chunkArea(0).x, 0);
  // World y grows upwards and row 0 lies just below y 0, so the lower edge of two rows is at -2.
  EXPECT_EQ(grid->chunkArea(0).y, -2);
  std::shared_ptr<const engine::Sprite> picture = grid->chunkPicture(0);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), 48);
  ASSERT_EQ(picture->height(), 32);
  // Picture rows run downwards at 16 pixels a tile: (20, 20) falls in column 1, row 1, which holds
  // gid 2.
  auto pixel = [&](int x, int y) { return &picture->rgba()[(static_cast<std::size_t>(y) * 48 + x) * 4]; };
  EXPECT_EQ(pixel(0, 0)[0], 255);    // red
  // The cell's gid 2147483649 is 1 plus the top bit, the horizontal flip flag. The tile is one
  // flat colour, so this shows that a flagged gid still finds its tile, not which way it is
  // turned.
  EXPECT_EQ(pixel(40, 0)[0], 255);   // red, mirrored
  EXPECT_EQ(pixel(20, 20)[2], 255);  // blue
  EXPECT_EQ(pixel(20, 20)[0], 0);
  EXPECT_EQ(pixel(4, 20)[3], 0);  // the empty cell
  // Only the blocking tile is an object of its own.
  EXPECT_EQ(map->child("Ground")->children().size(), 1u);
}

TEST_F(TiledSceneTest, BlockingTilesGetStaticWallBodies) {
  Object* ground = map->child("Ground");
  auto* wall = ground->child("1,1")->getComponent<engine::Body>();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->type, engine::BodyType::Static);
  EXPECT_EQ(wall->layer, engine::kWallLayer);
  EXPECT_EQ(ground->child("0,0"), nullptr);  // a tile that does not block is no object
  // The ray runs down column 1 from y 0.5 to -2.5. It passes the open tile in row 0 and must stop
  // at the wall in row 1, between y -1 and -2.
  auto hit = engine.service<engine::Physics>().raycast({1.5f, 0.5f}, {0, -1}, 3, engine::kWallLayer);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "1,1");
}

TEST_F(TiledSceneTest, MapObjectsKeepTheirNamesShapesAndProperties) {
  Object* trigger = map->child("MapStory")->child("12");
  ASSERT_NE(trigger, nullptr);
  // An object's position is its centre: the rectangle from (16, 0), 32 by 16 pixels, has its
  // middle at pixel (32, 8), which is (2, -0.5) in tiles.
  EXPECT_EQ(trigger->position(), (Vec2{2, -0.5f}));
  EXPECT_EQ(trigger->size(), (Vec2{2, 1}));
  auto* info = trigger->getComponent<engine::TiledObject>();
  EXPECT_EQ(info->id, 5);
  EXPECT_EQ(info->type, "trigger");
  EXPECT_EQ(info->properties.getString("note"), "elder");
  EXPECT_EQ(map->child("MapStory")->child("Spot")->position(), (Vec2{0.5f, -1.5f}));
  auto* boundary = map->child("Boundary")->child("Boundary")->getComponent<engine::TiledObject>();
  ASSERT_EQ(boundary->points.size(), 4u);
  EXPECT_EQ(boundary->points[2], (Vec2{3, -2}));
}

TEST_F(TiledSceneTest, AMissingOrBrokenTemplateIsAnErrorNamingIt) {
  Object holder("holder");
  EXPECT_EQ(engine::instantiateTiledMap(engine, "Prefabs/Map/None", holder, error), nullptr);
  EXPECT_EQ(error, "Prefabs/Map/None: no such map template");
  dir.write("Prefabs/Map/Bad.tmx", "<map orientation=\"orthogonal\"");
  EXPECT_EQ(engine::instantiateTiledMap(engine, "Prefabs/Map/Bad", holder, error), nullptr);
  // The name is followed by the line number, here 1 because the broken text has a single line.
  EXPECT_NE(error.find("Bad.tmx:1"), std::string::npos) << error;
  EXPECT_EQ(engine::instantiateTiledMap(engine, "../outside", holder, error), nullptr);
}

}  // namespace
