// Tile layers drawn from chunk pictures must look exactly as the same tiles drawn one object each.
#include "engine/tile_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/camera.h"
#include "engine/headless_renderer.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/tiled.h"
#include "engine/tiled_scene.h"
#include "support/temp_dir.h"

using engine::Object;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kColumns = 40, kRows = 20;  // five chunks across, three down
constexpr std::uint32_t kFlipH = 0x80000000u;

// Four 16x16 tiles, none of them symmetric; the last has clear and half-clear pixels (a roof's edge).
std::vector<std::uint8_t> tilePixel(int tile, int x, int y) {
  std::uint8_t alpha = 255;
  if (tile == 3) alpha = (x + y) % 3 == 0 ? 0 : x < 4 ? 128 : 255;
  return {std::uint8_t(tile * 60 + x * 8), std::uint8_t(y * 15), std::uint8_t(x < 5 ? 200 : 40), alpha};
}

std::shared_ptr<const Sprite> tileSprite(int tile) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      auto p = tilePixel(tile, x, y);
      rgba.insert(rgba.end(), p.begin(), p.end());
    }
  return std::make_shared<Sprite>(16, 16, std::move(rgba), "tile");
}

std::string csv(std::uint32_t (*gid)(int column, int row)) {
  std::string out;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) out += (out.empty() ? "" : ",") + std::to_string(gid(c, r));
  return out;
}

std::string layerXml(const std::string& name, const std::string& attributes,
                     std::uint32_t (*gid)(int column, int row)) {
  return "<layer name=\"" + name + "\" width=\"" + std::to_string(kColumns) + "\" height=\"" +
         std::to_string(kRows) + "\" " + attributes + "><data encoding=\"csv\">" + csv(gid) +
         "</data></layer>";
}

// Below the hero: ground everywhere (some tiles mirrored, the second tile blocking), a hidden layer and
// half-clear decor at half opacity; above the hero a see-through roof and a canopy over and beside it,
// across a chunk border.
std::string mapXml() {
  const std::string size =
      "width=\"" + std::to_string(kColumns) + "\" height=\"" + std::to_string(kRows) + "\"";
  auto ground = [](int c, int r) -> std::uint32_t {
    return (1 + (c * 7 + r * 3) % 2) | ((c + r) % 5 == 0 ? kFlipH : 0);
  };
  auto hidden = [](int c, int r) -> std::uint32_t { return c % 4 == 0 && r % 3 == 0 ? 3 : 0; };
  auto roof = [](int c, int r) -> std::uint32_t {
    if (c < 15 || c > 22 || r < 7 || r > 11) return 0;
    return c == 16 && r == 8 ? 4 | kFlipH : 4;
  };
  auto decor = [](int c, int r) -> std::uint32_t { return (c + 2 * r) % 5 == 0 ? 4 : 0; };
  auto canopy = [](int c, int r) -> std::uint32_t {
    return c >= 18 && c <= 26 && r >= 9 && r <= 13 ? 4 | (c % 2 ? kFlipH : 0) : 0;
  };
  return "<map orientation=\"orthogonal\" " + size +
         " tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"set\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
         "columns=\"4\">"
         "<image source=\"set.png\" width=\"64\" height=\"16\"/>"
         "<tile id=\"1\"><properties><property name=\"collides\" type=\"bool\" value=\"true\"/></properties>"
         "</tile></tileset>" +
         layerXml("Ground", "", ground) + layerXml("Hidden", "visible=\"0\"", hidden) +
         layerXml("Decor", "opacity=\"0.5\"", decor) +
         "<objectgroup name=\"Actors\"><object name=\"Hero\" x=\"288\" y=\"136\" width=\"16\" height=\"24\"/>"
         "</objectgroup>" +
         layerXml("Roof", "opacity=\"0.75\"", roof) + layerXml("Canopy", "", canopy) + "</map>";
}

struct TileGridTest : ::testing::Test {
  testing_support::TempDir dir;
  engine::Engine engine;
  std::unique_ptr<engine::HeadlessRenderer> renderer;
  Object* map = nullptr;
  engine::Camera2D* camera = nullptr;
  std::shared_ptr<const Sprite> heroLook = tileSprite(0);

  void SetUp() override {
    engine.log().setEcho(false);
    std::vector<std::uint8_t> sheet;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        auto p = tilePixel(x / 16, x % 16, y);
        sheet.insert(sheet.end(), p.begin(), p.end());
      }
    std::string error;
    std::filesystem::create_directories(dir.path() / "Maps");
    ASSERT_TRUE(Sprite(64, 16, sheet, "sheet").savePng((dir.path() / "Maps/set.png").string(), error))
        << error;
    dir.write("Maps/Field.tmx", mapXml());
    engine.service<engine::Resources>().setRoot(dir.path());
    engine.registerScene("Map", [](engine::Engine&, Object&) {});
    engine.loadSceneNow("Map");
    renderer = engine::HeadlessRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    map = engine::instantiateTiledMap(engine, "Maps/Field", root(), error);
    ASSERT_NE(map, nullptr) << error;
    addHero(*map->child("Actors")->child("Hero"));
    camera = &root().addChild("Camera").addComponent<engine::Camera2D>();
  }

  Object& root() { return *engine.activeScene()->root; }

  void addHero(Object& hero) { hero.addComponent<engine::Image>().setSprite(heroLook, "hero"); }

  // The same map as one object per tile, as a map was drawn before chunks.
  Object& buildTileByTile() {
    auto loaded = engine::tiled::loadMapFromMemory(mapXml(), dir.path() / "Maps");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    Object& reference = root().addChild("Reference");
    const std::shared_ptr<const Sprite> tiles[] = {tileSprite(0), tileSprite(1), tileSprite(2),
                                                   tileSprite(3)};
    for (const char* name : {"Ground", "Hidden", "Decor", "Actors", "Roof", "Canopy"}) {
      Object& holder = reference.addChild(name);
      holder.setActive(map->child(name)->activeSelf());
      if (std::string(name) == "Actors") {
        Object& hero = holder.addChild("Hero");
        hero.setPosition(map->child("Actors")->child("Hero")->position());
        hero.setSize(map->child("Actors")->child("Hero")->size());
        addHero(hero);
        continue;
      }
      const engine::tiled::TileLayer& layer = *loaded.map->findTileLayer(name);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
          const engine::tiled::TileRef ref = loaded.map->resolve(layer.gidAt(c, r));
          if (!ref.tileset) continue;
          Object& tile = holder.addChild("tile");
          const engine::Rect area = engine::tiled::tileRect(c, r);
          tile.setLocalPosition(area.centre());
          tile.setSize({area.w, area.h});
          auto& image = tile.addComponent<engine::Image>();
          image.setSprite(tiles[ref.localId], "tile");
          image.flipX = ref.flipH;
          image.color.a = static_cast<std::uint8_t>(layer.opacity * 255);
        }
    }
    return reference;
  }

  std::shared_ptr<Sprite> shoot(Vec2 cameraAt) {
    camera->object().setPosition(cameraAt);
    renderer->drawFrame(engine);
    std::string error;
    const std::filesystem::path file = dir.path() / "shot.png";
    EXPECT_TRUE(renderer->screenshot(file, error)) << error;
    return Sprite::loadPng(file.string(), error);
  }
};

// How far two screens differ: the pixels that do (those of tiles the screen's edge cuts aside) and the
// largest difference of a colour level. The screen's own alpha, which no window shows, is left out:
// blending a half-clear tile onto it lowers it where copying a stack's opaque picture does not. The software
// renderer blends a single tile cut by the screen's edge with other rounding (a level off) than one it
// draws whole, as the stacks' pictures always round.
struct Difference {
  int pixels = 0, levels = 0;
};
constexpr int kTilePixels = 48;
Difference differenceOf(const Sprite& a, const Sprite& b) {
  Difference d;
  for (std::size_t i = 0; i < a.rgba().size(); i += 4) {
    int most = 0;
    for (std::size_t c = i; c < i + 3; ++c) most = std::max(most, std::abs(a.rgba()[c] - b.rgba()[c]));
    const int x = static_cast<int>(i / 4) % a.width(), y = static_cast<int>(i / 4) / a.width();
    const bool edge = std::min({x, y, a.width() - 1 - x, a.height() - 1 - y}) < kTilePixels;
    d.pixels += most > 0 && !edge;
    d.levels = std::max(d.levels, most);
  }
  return d;
}

TEST_F(TileGridTest, ChunksDrawTheSamePixelsAsOneObjectPerTile) {
  Object& reference = buildTileByTile();
  // Whole and sub-pixel camera places, the map's corner and edges in view.
  const Vec2 places[] = {
      {20, -10}, {17.37f, -9.61f}, {6.52f, -4.27f}, {33.9f, -15.49f}, {19.0104f, -8.9896f}};
  // The layer in the middle of the stack below the hero hidden, shown and hidden again, the decor above it
  // made opaque, the layers above the hero hidden and shown: each time the stacks show what is there now.
  // The stack below the hero lies on opaque ground and draws the very same pixels. The one above it lies
  // over clear pixels: blending that picture onto the screen rounds apart from blending its layers one by
  // one, by at most two levels.
  struct Step {
    bool hiddenShown;
    std::uint8_t decorAlpha;
    bool roofsShown;
  };
  for (Step step : {Step{false, 127, false}, Step{true, 127, false}, Step{false, 127, false},
                    Step{false, 255, false}, Step{true, 255, true}}) {
    auto* decor = map->child("Decor")->getComponent<engine::TileGrid>();
    decor->color.a = step.decorAlpha;
    for (const auto& tile : reference.child("Decor")->children())
      tile->getComponent<engine::Image>()->color.a = step.decorAlpha;
    for (Object* layers : {map, &reference}) {
      layers->child("Hidden")->setActive(step.hiddenShown);
      layers->child("Roof")->setActive(step.roofsShown);
      layers->child("Canopy")->setActive(step.roofsShown);
    }
    for (Vec2 at : places) {
      reference.setActive(false);
      map->setActive(true);
      auto chunked = shoot(at);
      map->setActive(false);
      reference.setActive(true);
      auto tileByTile = shoot(at);
      ASSERT_TRUE(chunked && tileByTile);
      const Difference d = differenceOf(*chunked, *tileByTile);
      const std::string where = "camera at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                (step.hiddenShown ? ", hidden layer shown" : "") + ", decor alpha " +
                                std::to_string(step.decorAlpha) + (step.roofsShown ? ", roofs shown" : "");
      EXPECT_LE(d.levels, step.roofsShown ? 2 : 1) << where;
      if (!step.roofsShown) {
        EXPECT_EQ(d.pixels, 0) << where;
      }
    }
  }
}

TEST_F(TileGridTest, ALayerIsAFewPicturesAndItsBlockingTilesKeepTheirBodies) {
  Object* ground = map->child("Ground");
  auto* grid = ground->getComponent<engine::TileGrid>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(engine::TileGrid::kDefaultChunkTiles, 8);
  ASSERT_EQ(grid->chunkCount(), 5 * 3);
  EXPECT_EQ(grid->chunkArea(0).x, 0);
  EXPECT_EQ(grid->chunkArea(0).y, -8);
  const engine::Rect corner = grid->chunkArea(14);  // the last chunk is cut by the map's bottom edge
  EXPECT_EQ(corner.x, 32);
  EXPECT_EQ(corner.y, -20);
  EXPECT_EQ(corner.w, 8);
  EXPECT_EQ(corner.h, 4);
  EXPECT_EQ(grid->chunkPicture(14)->height(), 4 * 16);
  EXPECT_EQ(grid->chunkPicture(14, 3)->height(), 4 * 16 * 3);  // pasted at the scale it is drawn at
  // A roof chunk with no tile has no picture.
  EXPECT_EQ(map->child("Roof")->getComponent<engine::TileGrid>()->chunkPicture(0), nullptr);
  // Only the blocking tiles are objects, each with its wall body.
  for (const auto& tile : ground->children()) EXPECT_NE(tile->getComponent<engine::Body>(), nullptr);
  EXPECT_EQ(ground->children().size(), std::size_t(kColumns * kRows / 2));
}

TEST_F(TileGridTest, AMapThatLeavesTakesItsChunkPicturesAlong) {
  shoot({20, -10});
  std::weak_ptr<const Sprite> seen = map->child("Ground")->getComponent<engine::TileGrid>()->chunkPicture(0);
  ASSERT_FALSE(seen.expired());
  map->destroyImmediate();  // as the game does when the hero warps to another map
  engine.frame(1.0f / 60);
  shoot({20, -10});
  EXPECT_TRUE(seen.expired());
}

}  // namespace
