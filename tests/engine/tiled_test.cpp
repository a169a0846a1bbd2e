/*
 * Tests the reader that turns Tiled's XML maps, tilesets and templates into a Map value, and the
 * functions that convert its pixel coordinates to world units. The TiledTown tests start from a
 * freshly loaded town.tmx and look at one part of it apiece. Other tests build small maps as
 * strings, many of them to pin the file, line and wording of an error. The last test has the
 * installed Tiled program export its example maps as CSV and compares the result with the gids
 * read here, skipping itself when the tools or maps are absent.
 */
#include "engine/tiled.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace engine::tiled {
namespace {

namespace fs = std::filesystem;

// RPG_FIXTURES has to be defined when compiling, as something a path can be built from.
const fs::path kFixtures = fs::path(RPG_FIXTURES) / "tiled";

// The gids every layer of encodings.tmx holds, and Ground of town.tmx.
const std::vector<std::uint32_t> kGids = {1,          2,          3,  4, 0x80000005, 0x40000006,
                                          0x20000007, 0xE0000008, 17, 0, 18,         99};

// Loads town.tmx anew for each test, so no test sees another's changes. A failed load is a fatal
// failure in SetUp, and GoogleTest then leaves out the test body, so the bodies can use map
// without checking it.
class TiledTown : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadResult result = loadMap(kFixtures / "town.tmx");
    ASSERT_TRUE(result.ok()) << result.error;
    // The move happens before any lookup. Tile references and found layers are pointers into map,
    // so they have to be taken from the fixture's copy and not from result.
    map = std::move(*result.map);
  }
  // Finds an object of the Things group by name. An unknown name records a failure but still
  // returns the first object, because a reference has to refer to something; the group must
  // therefore exist and hold at least one object.
  const MapObject& object(std::string_view name) const {
    const ObjectGroup* things = map.findObjectGroup("Things");
    for (const MapObject& o : things->objects)
      if (o.name == name) return o;
    ADD_FAILURE() << "no object " << name;
    return things->objects.front();
  }
  Map map;
};

// The layers are named after the way their data is stored, so a mismatch names the decoder at
// fault. All five are held against the same 12 gids, 4 columns by 3 rows, including ones with flip
// bits, an empty cell and a gid that no tileset covers.
TEST(TiledEncodings, EveryEncodingAndCompressionGivesTheSameGids) {
  LoadResult result = loadMap(kFixtures / "encodings.tmx");
  ASSERT_TRUE(result.ok()) << result.error;
  for (const char* name : {"csv", "base64", "zlib", "gzip", "xml"}) {
    const TileLayer* layer = result.map->findTileLayer(name);
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_EQ(layer->gids, kGids) << name;
    EXPECT_EQ(layer->width, 4);
    EXPECT_EQ(layer->height, 3);
  }
}

TEST_F(TiledTown, MapAttributesAndProperties) {
  EXPECT_EQ(map.orientation, "orthogonal");
  EXPECT_EQ(map.renderOrder, "right-down");
  EXPECT_EQ(map.width, 4);
  EXPECT_EQ(map.height, 3);
  EXPECT_EQ(map.tileWidth, 16);
  EXPECT_EQ(map.tileHeight, 8);
  EXPECT_FALSE(map.infinite);
  EXPECT_EQ(map.properties.getString("title"), "Harbour town");
  EXPECT_EQ(map.properties.getString("intro"), "First line\nsecond line");
  // The second argument is what an absent property yields.
  EXPECT_EQ(map.properties.getString("missing", "none"), "none");
  EXPECT_TRUE(map.tileLayers[0].properties.getBool("collide"));
}

TEST_F(TiledTown, GidsResolveToTilesetsWithFlipFlags) {
  const TileLayer& ground = *map.findTileLayer("Ground");
  EXPECT_EQ(ground.gids, kGids);  // raw, flip bits and the unknown gid kept
  // What one raw gid should resolve to. The flags h, v and d are the top three bits from the
  // highest down, and hex is the fourth.
  struct Case {
    std::uint32_t gid;
    const char* tileset;  // null: no tileset
    int localId;
    bool h, v, d, hex;
  };
  // Ground covers gids 1 to 16 and props 17 to 20. For example 0x10000011 has the fourth bit set
  // over 0x11, which is 17, so it is tile 0 of props with only the hex flag. The last row is gid
  // 99 with the top bit: no tileset matches, yet the flip flag is still reported.
  const Case cases[] = {
      {0, nullptr, -1, false, false, false, false},
      {1, "ground", 0, false, false, false, false},
      {16, "ground", 15, false, false, false, false},  // the last tile of an atlas counted from its image
      {0x80000005, "ground", 4, true, false, false, false},
      {0x40000006, "ground", 5, false, true, false, false},
      {0x20000007, "ground", 6, false, false, true, false},
      {0xE0000008, "ground", 7, true, true, true, false},
      {0x10000011, "props", 0, false, false, false, true},
      {17, "props", 0, false, false, false, false},
      {20, "props", 3, false, false, false, false},
      {21, nullptr, -1, false, false, false, false},  // past the last tileset's tiles
      {0x80000063, nullptr, -1, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    const TileRef ref = map.resolve(c.gid);
    if (c.tileset) {
      ASSERT_NE(ref.tileset, nullptr);
      EXPECT_EQ(ref.tileset->name, c.tileset);
    } else {
      // An unresolved gid has a null tileset and local id -1, so callers must test the pointer
      // before using the id.
      EXPECT_EQ(ref.tileset, nullptr);
    }
    EXPECT_EQ(ref.localId, c.localId);
    EXPECT_EQ(ref.flipH, c.h);
    EXPECT_EQ(ref.flipV, c.v);
    EXPECT_EQ(ref.flipD, c.d);
    EXPECT_EQ(ref.rotateHex120, c.hex);
  }
}

TEST_F(TiledTown, EmbeddedAndExternalTilesets) {
  ASSERT_EQ(map.tilesets.size(), 2u);
  const Tileset& ground = map.tilesets[0];
  EXPECT_EQ(ground.firstGid, 1);
  EXPECT_TRUE(ground.source.empty());
  EXPECT_EQ(ground.image, kFixtures / "images/ground.png");
  // 64 / 16 gives 4 columns and 32 / 8 gives 4 rows, hence 16 tiles.
  EXPECT_EQ(ground.tileCount, 16);  // 64x32 image of 16x8 tiles, no tilecount attribute
  EXPECT_EQ(ground.columns, 4);
  ASSERT_NE(ground.tile(5), nullptr);
  EXPECT_EQ(ground.tile(5)->type, "water");
  // The fallback is the opposite of the expected value, so the check fails if the property is not
  // found at all.
  EXPECT_FALSE(ground.tileProperties(5)->getBool("walkable", true));
  // A tile without properties gives null rather than an empty set, so callers have to check before
  // reading.
  EXPECT_EQ(ground.tileProperties(4), nullptr);

  const Tileset& props = map.tilesets[1];
  EXPECT_EQ(props.firstGid, 17);
  EXPECT_EQ(props.source, kFixtures / "tilesets/props.tsx");
  EXPECT_EQ(props.name, "props");
  EXPECT_EQ(props.image, kFixtures / "images/props.png");  // relative to the .tsx, not the map
  EXPECT_EQ(props.tileWidth, 16);
  EXPECT_EQ(props.tileHeight, 16);
  EXPECT_EQ(props.tileCount, 4);
  EXPECT_EQ(props.columns, 2);
  // The offset stays in pixels as Tiled has it; it is not scaled to tiles or turned to y up.
  EXPECT_EQ(props.tileOffset, (Vec2{0, 4}));
  EXPECT_EQ(props.properties.getString("kind"), "props");
  EXPECT_EQ(props.tile(1)->type, "chest");
  EXPECT_EQ(props.tile(2)->type, "door");  // Tiled 1.9's "class"
  const std::vector<Frame>& frames = props.tile(0)->animation;
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].localId, 3);
  EXPECT_EQ(frames[1].durationMs, 250);

  const TileRef chest = map.resolve(18);
  // Comparing addresses shows that resolve points into the map's own tileset list and makes no
  // copy, so a TileRef is good only as long as that list stays in place. Gid 18 less the first gid
  // 17 is local tile 1, the chest.
  ASSERT_EQ(chest.tileset, &props);
  EXPECT_TRUE(chest.tileset->tileProperties(chest.localId)->getBool("solid"));
}

// Groups leave no entry of their own: their layers are listed in drawing order, with offsets and
// visibility from the enclosing groups already worked in. Code that draws the map can walk
// layerOrder without knowing about groups.
TEST_F(TiledTown, GroupsAreFlattenedInOrderWithCombinedOffsets) {
  ASSERT_EQ(map.layerOrder.size(), 5u);
  const std::pair<LayerKind, std::string> expected[] = {{LayerKind::Tile, "Ground"},
                                                        {LayerKind::Tile, "Roof"},
                                                        {LayerKind::Object, "Hidden"},
                                                        {LayerKind::Object, "Things"},
                                                        {LayerKind::Tile, "Top"}};
  for (std::size_t i = 0; i < map.layerOrder.size(); ++i) {
    // Tile layers and object groups are kept in two separate lists. The index counts within the
    // list that kind selects, so it must not be used on the other one or taken for the place in
    // the drawing order.
    const LayerRef ref = map.layerOrder[i];
    EXPECT_EQ(ref.kind, expected[i].first) << i;
    const std::string& name =
        ref.kind == LayerKind::Tile ? map.tileLayers.at(ref.index).name : map.objectGroups.at(ref.index).name;
    EXPECT_EQ(name, expected[i].second) << i;
  }
  const TileLayer& roof = *map.findTileLayer("Roof");
  EXPECT_EQ(roof.offset, (Vec2{5, 3}));
  EXPECT_FLOAT_EQ(roof.opacity, 0.25f);
  EXPECT_TRUE(roof.visible);
  // Read in rows of four: two empty cells, 9 and 10, then 0, 11, 12, 0, then an empty row.
  EXPECT_EQ(roof.gids, (std::vector<std::uint32_t>{0, 0, 9, 10, 0, 11, 12, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(map.findObjectGroup("Hidden")->visible);  // hidden by the inner group
  EXPECT_EQ(map.findObjectGroup("Hidden")->offset, (Vec2{4, 2}));
  EXPECT_FALSE(map.findTileLayer("Top")->visible);
  EXPECT_TRUE(map.findTileLayer("Ground")->visible);
}

TEST_F(TiledTown, ObjectsOfEveryShape) {
  // The expected type is an empty string for objects that have none, so a missing type is not an
  // error.
  struct Case {
    const char* name;
    ObjectShape shape;
    int id;
    const char* type;
  };
  const Case cases[] = {{"spawn", ObjectShape::Rectangle, 2, "trigger"},
                        {"marker", ObjectShape::Point, 3, ""},
                        {"pond", ObjectShape::Ellipse, 4, "water"},
                        {"fence", ObjectShape::Polygon, 5, ""},
                        {"path", ObjectShape::Polyline, 6, ""},
                        {"barrel", ObjectShape::Tile, 7, ""},
                        {"sign", ObjectShape::Text, 8, ""},
                        {"chest", ObjectShape::Tile, 9, "chest"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapObject& o = object(c.name);
    EXPECT_EQ(o.shape, c.shape);
    EXPECT_EQ(o.id, c.id);
    EXPECT_EQ(o.type, c.type);
  }
  EXPECT_FALSE(object("pond").visible);
  EXPECT_TRUE(object("spawn").visible);
  // Points are kept in pixels relative to the object's own position; objectPoints adds that
  // position and converts to world units.
  EXPECT_EQ(object("fence").points, (std::vector<Vec2>{{0, 0}, {16, 0}, {16, 8}}));
  EXPECT_FLOAT_EQ(object("path").rotation, 90);
  EXPECT_EQ(object("sign").text, "Welcome");
  // An object's gid carries flip bits just as a layer's cell does, so it goes through resolve too.
  // The barrel's is 17 with the horizontal flag, which gives tile 0 of the second tileset.
  const TileRef barrel = map.resolve(object("barrel").gid);
  EXPECT_EQ(barrel.tileset, &map.tilesets[1]);
  EXPECT_EQ(barrel.localId, 0);
  EXPECT_TRUE(barrel.flipH);
}

TEST_F(TiledTown, CustomPropertiesOfEveryType) {
  const Properties& p = object("spawn").properties;
  // value is the text as it stands in the file, and number its numeric form: 1 for true, the id
  // for an object reference, and 0 for text, colours and file paths. A file path is not resolved
  // against the map's folder.
  struct Case {
    const char* name;
    PropertyType type;
    const char* value;
    double number;
  };
  const Case cases[] = {{"text", PropertyType::String, "hello", 0},
                        {"count", PropertyType::Int, "-3", -3},
                        {"speed", PropertyType::Float, "1.5", 1.5},
                        {"open", PropertyType::Bool, "true", 1},
                        {"tint", PropertyType::Color, "#80ff0000", 0},
                        {"script", PropertyType::File, "../scripts/spawn.lua", 0},
                        {"target", PropertyType::Object, "3", 3},
                        {"poem", PropertyType::String, "roses\nare red", 0}};
  // The one property beyond the table is tint6, checked below for its colour alone.
  ASSERT_EQ(p.list.size(), std::size(cases) + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Property* property = p.find(c.name);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->type, c.type);
    EXPECT_EQ(property->value, c.value);
    EXPECT_EQ(property->number, c.number);
  }
  // The eight digits run alpha, red, green, blue, so #80ff0000 is a half transparent red.
  EXPECT_EQ(p.find("tint")->argb, 0x80FF0000u);
  EXPECT_EQ(p.find("tint6")->argb, 0xFF00FF00u);  // #rrggbb is opaque
  EXPECT_TRUE(p.getBool("open"));
  EXPECT_EQ(p.getNumber("speed"), 1.5);
  EXPECT_EQ(p.getNumber("missing", 7), 7);
}

TEST_F(TiledTown, TemplateGivesDefaultsTheInstanceOverrides) {
  const MapObject& chest = object("chest");
  EXPECT_EQ(chest.x, 48);  // from the instance
  EXPECT_EQ(chest.y, 24);
  EXPECT_EQ(chest.width, 16);  // from the template
  EXPECT_EQ(chest.height, 16);
  // The template counts gids from its own tileset entry (firstgid 1); the map has props at 17.
  EXPECT_EQ(chest.gid, 18u);
  EXPECT_EQ(chest.properties.getString("loot"), "gold");
  EXPECT_FALSE(chest.properties.getBool("locked", true));
  // The two names read above make up the whole list, so merging the template with the instance
  // leaves no second entry for either.
  EXPECT_EQ(chest.properties.list.size(), 2u);
}

TEST_F(TiledTown, WorldUnitsAreTilesWithYUp) {
  // Tiles are 16x8 pixels here, so a swapped axis shows.
  EXPECT_EQ(toWorld(map, {32, 16}), (Vec2{2, -2}));
  const MapObject& spawn = object("spawn");  // x 32, y 16, 16x8
  // The position is the top-left corner, 32 / 16 = 2 across and 16 / 8 = 2 down, not the centre.
  EXPECT_EQ(objectPosition(map, spawn), (Vec2{2, -2}));
  EXPECT_EQ(objectSize(map, spawn), (Vec2{1, 1}));
  const Rect area = objectRect(map, spawn);
  // A Rect starts at its lower edge, so y is the top at -2 less the height of 1.
  EXPECT_EQ((Vec2{area.x, area.y}), (Vec2{2, -3}));
  EXPECT_EQ((Vec2{area.w, area.h}), (Vec2{1, 1}));

  // A tile object's anchor is its bottom-left corner.
  const Rect barrel = objectRect(map, object("barrel"));  // x 16, y 24, 16x8
  // Here y 24 is already the lower edge, 24 / 8 = 3 down. Taking it for the top, as for a plain
  // rectangle, would put the barrel one tile too low.
  EXPECT_EQ((Vec2{barrel.x, barrel.y}), (Vec2{1, -3}));
  EXPECT_EQ((Vec2{barrel.w, barrel.h}), (Vec2{1, 1}));

  // The fence stands at pixel (16, 8), so its second point (16, 0) becomes pixel (32, 8) and then
  // (2, -1).
  EXPECT_EQ(objectPoints(map, object("fence")), (std::vector<Vec2>{{1, -1}, {2, -1}, {2, -2}}));
  // Turned 90 degrees clockwise on screen: the line from (0,0) to (16,0) now points down.
  const std::vector<Vec2> path = objectPoints(map, object("path"));
  // The turn has to come before the scaling to tiles. Pixel (16, 0) turns to (0, 16), which is 16
  // / 8 = 2 tiles down; scaling first would give a length of 1, since tiles are not square here.
  // The comparison allows a small error because the sine and cosine of 90 degrees are not exact in
  // floating point.
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path[1].x, 0, 1e-5);
  EXPECT_NEAR(path[1].y, -2, 1e-5);

  // The negative cell matters for infinite maps, whose cells can lie left of and above the origin.
  // Column -1, row -4 spans x -1 to 0 and y 3 to 4, and its centre pixel (-8, -28) lands at (-0.5,
  // 3.5).
  for (auto [column, row] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{-1, -4}}) {
    const Rect tile = tileRect(column, row);
    EXPECT_EQ(tile.x, column);
    EXPECT_EQ(tile.x + tile.w, column + 1);
    EXPECT_EQ(tile.y, -(row + 1));
    EXPECT_EQ(tile.y + tile.h, -row);
    // The pixel centre of the tile lands inside its world rectangle.
    const Vec2 centre = toWorld(map, {column * 16 + 8.0f, row * 8 + 4.0f});
    EXPECT_TRUE(tile.contains(centre));
  }
}

TEST(TiledTilesets, AtlasWithoutCountsIsMeasuredFromItsImage) {
  struct Case {
    const char* attributes;
    int columns, tileCount;
  };
  // Without margins 100 / 16 gives 6 columns and 64 / 16 gives 4 rows. With a margin of 2 and
  // spacing of 1 it is 97 / 17 = 5 columns and 61 / 17 = 3 rows. Twice the huge margin does not
  // fit in 32 bits, so the sum must not wrap round to a positive size. A tile size of zero must
  // not be divided by; in a tileset it means no tiles, while on the map itself it is an error.
  const Case cases[] = {
      {R"(tilewidth="16" tileheight="16")", 6, 24},                           // 100x64 image
      {R"(tilewidth="16" tileheight="16" margin="2" spacing="1")", 5, 15},    // (100 - 4 + 1) / 17
      {R"(tilewidth="16" tileheight="16" tilecount="7" columns="3")", 3, 7},  // the file's own counts win
      {R"(tilewidth="16" tileheight="16" margin="2000000000" spacing="2000000000")", 0, 0},
      {R"(tilewidth="0" tileheight="0")", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::string xml =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="16" tileheight="16">
<tileset firstgid="1" )" +
        std::string(c.attributes) + R"(><image source="a.png" width="100" height="64"/></tileset></map>)";
    const LoadResult result = loadMapFromMemory(xml, {});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.map->tilesets[0].columns, c.columns);
    EXPECT_EQ(result.map->tilesets[0].tileCount, c.tileCount);
  }
}

TEST(TiledTilesets, AtlasOfUnknownSizeAcceptsAnyTile) {
  // Old maps may name an image without its size or a tile count: only Tiled's image loading would know.
  const LoadResult result = loadMapFromMemory(
      R"(<map orientation="orthogonal" width="1" height="1" tilewidth="16" tileheight="16">
<tileset firstgid="1" tilewidth="16" tileheight="16"><image source="a.png"/></tileset>
<tileset firstgid="1000" tilewidth="16" tileheight="16"><image source="b.png" width="8" height="8"/></tileset>
</map>)",
      {});
  ASSERT_TRUE(result.ok()) << result.error;
  // The first tileset has no known end, so it takes gids up to the next first gid: 500 - 1 = 499.
  EXPECT_EQ(result.map->resolve(500).localId, 499);
  // Gid 1000 belongs to the second tileset, whose 8 by 8 image holds no whole 16 by 16 tile. It
  // must not fall back to the open-ended tileset before it.
  EXPECT_EQ(result.map->resolve(1000).tileset, nullptr);  // sized, and too small for one tile
}

TEST(TiledInfinite, ChunksFormOneGridFromTheirBoundingBox) {
  LoadResult result = loadMap(kFixtures / "infinite.tmx");
  ASSERT_TRUE(result.ok()) << result.error;
  const TileLayer& ground = *result.map->findTileLayer("Ground");
  // The grid starts at the leftmost and topmost chunk, so its first cell is (-2, -1), and 5 by 4
  // cells reach to column 2 and row 2. gidAt takes map cells and not indices from that corner.
  EXPECT_EQ(ground.originX, -2);
  EXPECT_EQ(ground.originY, -1);
  EXPECT_EQ(ground.width, 5);
  EXPECT_EQ(ground.height, 4);
  struct Cell {
    int column, row;
    std::uint32_t gid;
  };
  // The last four cells should be empty: (0, 0) is inside the box but in no chunk, and the others
  // lie just past its left, right and lower edges.
  for (Cell c : {Cell{-2, -1, 1}, Cell{-1, -1, 2}, Cell{-2, 0, 3}, Cell{-1, 0, 4}, Cell{1, 2, 5},
                 Cell{2, 2, 6}, Cell{0, 0, 0}, Cell{-3, -1, 0}, Cell{3, 2, 0}, Cell{2, 3, 0}})
    EXPECT_EQ(ground.gidAt(c.column, c.row), c.gid) << c.column << "," << c.row;

  const TileLayer& empty = *result.map->findTileLayer("Empty");
  // A layer without any tiles has no size, and asking it for a cell still answers 0.
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.gidAt(0, 0), 0u);
  EXPECT_EQ(result.map->findTileLayer("Packed")->gids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

// Body lines start at line 2, after the <map> line.
std::string mapWith(const std::string& body, const std::string& mapAttributes = R"(infinite="0")") {
  return R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16" )" +
         mapAttributes + ">\n" + body + "</map>\n";
}

std::string layerWith(const std::string& dataAttributes, const std::string& text) {
  return "<layer name=\"L\" width=\"2\" height=\"2\">\n<data " + dataAttributes + ">" + text +
         "</data>\n</layer>\n";
}

TEST(TiledErrors, SayFileLineAndWhatIsWrong) {
  struct Case {
    // Names the case in a failure, and also picks the expected file name below, so the text for
    // the broken tileset must stay the same in both places.
    const char* what;
    std::string xml;
    int line;
    const char* fragment;
  };
  const std::string csv = R"(encoding="csv")";
  const std::string b64 = R"(encoding="base64")";
  const std::string zlib = R"(encoding="base64" compression="zlib")";
  const Case cases[] = {
      {"not xml", "<map>\n<layer>\n</map>", 3, "mismatch"},
      {"wrong root", "<tileset/>", 1, "root element is <tileset>, expected <map>"},
      {"missing attribute", R"(<map orientation="orthogonal" height="2" tilewidth="16" tileheight="16"/>)", 1,
       "<map> has no 'width'"},
      {"bad number",
       R"(<map orientation="orthogonal" width="2x" height="2" tilewidth="16" tileheight="16"/>)", 1,
       "<map> width='2x' is not a whole number"},
      {"zero tile size",
       R"(<map orientation="orthogonal" width="2" height="2" tilewidth="0" tileheight="16"/>)", 1,
       "tilewidth='0' is out of range"},
      {"bad float", mapWith("<objectgroup>\n<object x=\"1e999\"/>\n</objectgroup>\n"), 3,
       "<object> x='1e999' is not a number"},
      {"bad bool", mapWith("<objectgroup visible=\"yes\"/>\n"), 2, "visible='yes' is not 0 or 1"},
      {"too few tiles", mapWith(layerWith(csv, "1,2,3")), 3, "layer 'L': data has 3 tiles, expected 4"},
      {"too many tiles", mapWith(layerWith(csv, "1,2,3,4,5")), 3, "data has 5 tiles, expected 4"},
      {"bad csv token on its line", mapWith(layerWith(csv, "\n1,2,\n3,x\n")), 5, "'x' is not a tile id"},
      {"negative gid", mapWith(layerWith(csv, "1,-2,3,4")), 3, "'-2' is not a tile id"},
      {"gid out of range", mapWith(layerWith(csv, "1,4294967296,3,4")), 3, "'4294967296' is out of range"},
      {"missing comma", mapWith(layerWith(csv, "1 2,3,4")), 3, "expected ','"},
      {"csv with compression", mapWith(layerWith(csv + R"( compression="zlib")", "1,2,3,4")), 3,
       "compression 'zlib' needs base64"},
      {"bad base64", mapWith(layerWith(b64, "\nAQAA*AAA\n")), 4, "bad base64 character '*'"},
      {"truncated base64", mapWith(layerWith(b64, "AQAAA")), 3, "truncated base64"},
      {"base64 tile count", mapWith(layerWith(b64, "AQAAAAIAAAA=")), 3, "data has 2 tiles, expected 4"},
      {"base64 partial tile", mapWith(layerWith(b64, "AQAAAAIA")), 3, "not a whole number of tiles"},
      {"not zlib", mapWith(layerWith(zlib, "aGVsbG8gd29ybGQsIG5vdCB6bGli")), 3, "bad zlib data"},
      {"zlib bad checksum", mapWith(layerWith(zlib, "eJxjZGBgYAJiZiBmAWIAAGAACg==")), 3, "bad zlib data"},
      {"zlib truncated", mapWith(layerWith(zlib, "eJxjZGBgYAJiZiBmAQ==")), 3, "truncated zlib data"},
      {"zlib too many tiles",
       mapWith(layerWith(zlib, "eJxjZGBgYAJiZiBmAWJWBoYGNgYGB3YGBgUOBoYHggwQIATEyUAMAC28Ams=")), 3,
       "more tiles than the expected 4"},
      {"zlib too few tiles", mapWith(layerWith(zlib, "eJxjZGBgYAJiZiAGAAA0AAc=")), 3,
       "data has 3 tiles, expected 4"},
      {"zlib data said to be gzip",
       mapWith(layerWith(R"(encoding="base64" compression="gzip")", "eJxjZGBgYAJiZiBmAWIAAGAACw==")), 3,
       "bad gzip data"},
      {"zstd", mapWith(layerWith(R"(encoding="base64" compression="zstd")", "AAAA")), 3,
       "zstd compression is not supported"},
      {"unknown compression", mapWith(layerWith(R"(encoding="base64" compression="lz4")", "AAAA")), 3,
       "unknown compression 'lz4'"},
      {"unknown encoding", mapWith(layerWith(R"(encoding="hex")", "00")), 3, "unknown encoding 'hex'"},
      {"xml tiles count", mapWith(layerWith("", "<tile/><tile/>")), 3, "data has 2 tiles, expected 4"},
      {"no data", mapWith("<layer name=\"L\" width=\"2\" height=\"2\"/>\n"), 2, "layer 'L' has no <data>"},
      {"huge layer",
       mapWith("<layer name=\"L\" width=\"100000\" height=\"100000\">\n<data encoding=\"csv\"/>\n</layer>\n"),
       3, "layer 'L' is too large (100000 x 100000)"},
      {"chunk count",
       mapWith(R"(<layer name="L"><data encoding="csv">
<chunk x="0" y="0" width="2" height="1">1</chunk></data></layer>
)",
               R"(infinite="1")"),
       3, "data has 1 tiles, expected 2"},
      {"chunks spread too far",
       mapWith(R"(<layer name="L"><data encoding="csv">
<chunk x="-100000" y="0" width="1" height="1">1</chunk>
<chunk x="100000" y="1000" width="1" height="1">1</chunk></data></layer>
)",
               R"(infinite="1")"),
       4, "layer 'L' spans too many tiles"},
      {"missing tileset file", mapWith("<tileset firstgid=\"1\" source=\"nope.tsx\"/>\n"), 2,
       "cannot read tileset '"},
      {"error inside a tsx", mapWith("<tileset firstgid=\"1\" source=\"tilesets/broken.tsx\"/>\n"), 4,
       "<tile> id='-1' is out of range"},
      {"firstgid zero", mapWith("<tileset firstgid=\"0\" tilewidth=\"16\" tileheight=\"16\"/>\n"), 2,
       "firstgid='0' is out of range"},
      {"missing template", mapWith("<objectgroup>\n<object template=\"nope.tx\"/>\n</objectgroup>\n"), 3,
       "cannot read template '"},
      {"absolute tileset", mapWith("<tileset firstgid=\"1\" source=\"/etc/passwd\"/>\n"), 2,
       "tileset path '/etc/passwd' is refused (absolute path)"},
      {"tileset above the root", mapWith("<tileset firstgid=\"1\" source=\"tilesets/../../x.tsx\"/>\n"), 2,
       "tileset path 'tilesets/../../x.tsx' is refused (leaves the asset root)"},
      {"image above the root",
       mapWith("<tileset firstgid=\"1\" tilewidth=\"16\" tileheight=\"16\">\n"
               "<image source=\"../../../etc/x.png\"/>\n</tileset>\n"),
       3, "image path '../../../etc/x.png' is refused (leaves the asset root)"},
      {"template with a backslash",
       mapWith("<objectgroup>\n<object template=\"templates\\chest.tx\"/>\n</objectgroup>\n"), 3,
       "template path 'templates\\chest.tx' is refused (contains a backslash)"},
      {"image on a drive",
       mapWith("<tileset firstgid=\"1\" tilewidth=\"16\" tileheight=\"16\">\n"
               "<image source=\"C:/x.png\"/>\n</tileset>\n"),
       3, "image path 'C:/x.png' is refused (drive letter)"},
      {"bad point",
       mapWith("<objectgroup>\n<object>\n<polygon points=\"0,0 1;1 2,2\"/>\n</object>\n</objectgroup>\n"), 4,
       "point '1;1' is not x,y"},
      {"polygon too small",
       mapWith("<objectgroup>\n<object>\n<polygon points=\"0,0 1,1\"/>\n</object>\n</objectgroup>\n"), 4,
       "<polygon> needs at least 3 points"},
      {"property type",
       mapWith("<properties>\n<property name=\"p\" type=\"vector\" value=\"1\"/>\n</properties>\n"), 3,
       "property 'p' has unsupported type 'vector'"},
      {"property int",
       mapWith("<properties>\n<property name=\"p\" type=\"int\" value=\"1.5\"/>\n</properties>\n"), 3,
       "property 'p' value '1.5' is not a whole number"},
      {"property bool",
       mapWith("<properties>\n<property name=\"p\" type=\"bool\" value=\"yes\"/>\n</properties>\n"), 3,
       "is not true or false"},
      {"property colour",
       mapWith("<properties>\n<property name=\"p\" type=\"color\" value=\"#12\"/>\n</properties>\n"), 3,
       "colour '#12' is not #rrggbb or #aarrggbb"},
      {"property name", mapWith("<properties>\n<property value=\"1\"/>\n</properties>\n"), 3,
       "<property> has no 'name'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is both where relative names are looked up and the root they may not leave:
    // tilesets/../../x.tsx goes into a subfolder, back out and then one level above it.
    const LoadResult result = loadMapFromMemory(c.xml, kFixtures);
    ASSERT_FALSE(result.ok());
    // Making one side a std::string compares the characters; two plain pointers would only compare
    // addresses.
    const std::string prefix = c.what == std::string("error inside a tsx")
                                   ? (kFixtures / "tilesets/broken.tsx").string()
                                   : std::string("<memory>");
    EXPECT_EQ(result.error.rfind(prefix + ":" + std::to_string(c.line) + ": ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
  }
}

// The depth has to be limited while reading, because following 100000 levels by recursion could
// use up the stack and crash instead of giving an error.
TEST(TiledErrors, DeepGroupNestingIsRefused) {
  std::string body;
  for (int i = 0; i < 100000; ++i) body += "<group>";
  for (int i = 0; i < 100000; ++i) body += "</group>";
  const LoadResult result = loadMapFromMemory(mapWith(body + "\n"), {});
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error.find("groups are nested too deeply"), std::string::npos) << result.error;
}

TEST(TiledErrors, SymbolicLinksOutOfTheRootAreRefused) {
  testing_support::TempDir dir;
  const std::string tileset =
      R"(<tileset name="t" tilewidth="16" tileheight="16" tilecount="1" columns="1"/>)";
  dir.write("outside/t.tsx", tileset);
  dir.write("assets/Map/own.tsx", tileset);
  // create_symlink does not make folders, so the writes above must come first to have assets/Map
  // in place.
  fs::create_symlink(dir.path() / "outside/t.tsx", dir.path() / "assets/Map/linked.tsx");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "assets/Tiles");
  // A relative link target is looked up from the folder of the link, so this one points to its
  // neighbour and stays inside the root.
  fs::create_symlink("own.tsx", dir.path() / "assets/Map/alias.tsx");
  for (const char* source : {"linked.tsx", "../Tiles/t.tsx"}) {
    SCOPED_TRACE(source);
    dir.write("assets/Map/m.tmx",
              mapWith("<tileset firstgid=\"1\" source=\"" + std::string(source) + "\"/>\n"));
    // With assets as the root, ../Tiles/t.tsx stays inside by its spelling alone. Only following
    // the directory link shows that the file lies elsewhere, so checking the text of the path is
    // not enough.
    const LoadResult result = loadMap(dir.path() / "assets/Map/m.tmx", dir.path() / "assets");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("a symbolic link leads out of the asset root"), std::string::npos)
        << result.error;
  }
  dir.write("assets/Map/m.tmx", mapWith("<tileset firstgid=\"1\" source=\"alias.tsx\"/>\n"));
  const LoadResult inside = loadMap(dir.path() / "assets/Map/m.tmx", dir.path() / "assets");
  EXPECT_TRUE(inside.ok()) << inside.error;
}

TEST(TiledErrors, MissingMapFileIsNamed) {
  const LoadResult result = loadMap(kFixtures / "nope.tmx");
  ASSERT_FALSE(result.ok());
  // No line number here, since there was no text to count lines in.
  EXPECT_EQ(result.error, (kFixtures / "nope.tmx").string() + ": cannot read the map (no such file)");
}

// --- against Tiled itself --------------------------------------------------------------------------------

std::vector<long long> readCsv(const fs::path& file) {
  std::ifstream in(file);
  std::vector<long long> values;
  std::string cell;
  while (std::getline(in, cell, ',')) {
    // Rows end without a comma, so "1,2\n3,4" yields the cell "2\n3", which holds two values;
    // reading by white space separates them.
    std::istringstream lines(cell);  // the last cell of a row carries the line break
    for (std::string value; lines >> value;) values.push_back(std::stoll(value));
  }
  return values;
}

// What Tiled's CSV export writes for a cell: the local id with the flip bits kept, -1 when empty.
long long tiledCsvValue(const Map& map, std::uint32_t gid) {
  const TileRef ref = map.resolve(gid);
  if (!ref.tileset) return -1;
  // The cast to a signed 32-bit number makes a horizontally flipped tile negative. Gid 0x80000005
  // in a tileset starting at 1 is local id 4, so the value is 0x80000004, or -2147483644.
  return static_cast<std::int32_t>(std::uint32_t(ref.localId) | (gid & kFlagBits));
}

bool hasCommand(const char* name) {
  // The shell answers with status 0 when it finds the command, and its output is thrown away to
  // keep the test log quiet.
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(TiledExamples, TileLayersMatchTiledsOwnCsvExport) {
  const fs::path examples = "/usr/share/doc/tiled/examples";
  if (!fs::is_directory(examples)) GTEST_SKIP() << "Tiled's example maps are not installed";
  if (!hasCommand("tiled") || !hasCommand("gzip")) GTEST_SKIP() << "the tiled or gzip program is missing";

  // A private copy, so the gzipped maps (and the tileset they use) can be unpacked beside the others.
  testing_support::TempDir temp;
  const fs::path root = temp.path() / "examples";
  fs::copy(examples, root, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().extension() == ".gz") {
      // The -k option keeps the packed file, so the entry being visited does not vanish during the
      // walk. Unpacked files lose the .gz ending and are passed over if the walk meets them.
      ASSERT_EQ(std::system(("gzip -dk '" + entry.path().string() + "'").c_str()), 0);
    }

  int mapsCompared = 0;
  int layersCompared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".tmx") continue;
    SCOPED_TRACE(entry.path().string());
    // Confined to the whole copy: a map may use a tileset from a folder beside its own.
    const LoadResult result = loadMap(entry.path(), root);
    ASSERT_TRUE(result.ok()) << result.error;
    const Map& map = *result.map;
    // Tiled 1.8's CSV export writes every cell of an infinite map as -1, so it is no reference there.
    if (map.infinite || map.tileLayers.empty()) continue;

    // Exports of different maps use the same file names, so each compared map gets a numbered
    // folder: csv/0, csv/1 and so on.
    const fs::path out = temp.path() / "csv" / std::to_string(mapsCompared++);
    fs::create_directories(out);
    // The offscreen platform lets this Qt program run on a machine without a display.
    const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map '" + entry.path().string() +
                                "' '" + (out / "map.csv").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // One layer gives map.csv, several give map_<layer>.csv; of two layers with one name, the last is
    // written.
    std::map<std::string, const TileLayer*> byName;
    // Later layers overwrite earlier ones of the same name, which matches the file that is left on
    // disk. The pointers lead into result's map and live only for this round of the loop.
    for (const TileLayer& layer : map.tileLayers) byName[layer.name] = &layer;
    for (const auto& [name, layer] : byName) {
      SCOPED_TRACE(name);
      // The choice counts all layers, not the distinct names: two layers that share a name still
      // give a map_<layer>.csv.
      const fs::path csv = out / (map.tileLayers.size() == 1 ? "map.csv" : "map_" + name + ".csv");
      ASSERT_TRUE(fs::exists(csv));
      std::vector<long long> ours;
      for (std::uint32_t gid : layer->gids) ours.push_back(tiledCsvValue(map, gid));
      EXPECT_EQ(ours, readCsv(csv));
      ++layersCompared;
    }
  }
  // Without this the test would pass even if every map had been left out and nothing compared.
  EXPECT_GT(mapsCompared, 0);
  RecordProperty("layers_compared", layersCompared);
}

}  // namespace
}  // namespace engine::tiled
