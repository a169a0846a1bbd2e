// Arbitrary bytes as a map file inside an asset folder that holds a tileset (Prefabs/Map/tiles.tsx, 256
// tiles), its picture and an object template (Prefabs/Map/Templates/chest.tx), built into objects as the
// game enters a map: tileset, picture and template paths resolve for real and pictures are read through the
// resources. Loading must give a map or an error, never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/tiled_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="tiles" tilewidth="16" tileheight="16" tilecount="256" columns="16">
 <image source="../../Img/Tiles/tiles.png" width="256" height="256"/>
 <tile id="1"><properties><property name="collides" type="bool" value="true"/></properties></tile>
 <tile id="2"><animation><frame tileid="2" duration="100"/><frame tileid="3" duration="100"/></animation></tile>
</tileset>
)";

constexpr const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../tiles.tsx"/>
 <object name="Chest" gid="2" width="16" height="16"><properties><property name="liveObjId" type="int" value="1"/></properties></object>
</template>
)";

void writeFile(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The asset folder: Prefabs/Map/tiles.tsx, Prefabs/Map/Templates/chest.tx and Img/Tiles/tiles.png.
fs::path makeAssetRoot() {
  std::string pattern = (fs::temp_directory_path() / "rpg-tmx-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path root = pattern;
  writeFile(root / "Prefabs/Map/tiles.tsx", kTileset);
  writeFile(root / "Prefabs/Map/Templates/chest.tx", kTemplate);
  std::vector<std::uint8_t> pixels(256 * 256 * 4, 0xff);
  std::string error;
  fs::create_directories(root / "Img/Tiles");
  if (!engine::Sprite(256, 256, pixels, "tiles").savePng((root / "Img/Tiles/tiles.png").string(), error))
    std::abort();
  return root;
}

struct Fixture {
  fs::path root = makeAssetRoot();
  engine::Engine engine;
  Fixture() {
    engine.log().setEcho(false);
    engine.service<engine::Resources>().setRoot(root);
    engine.registerScene("Map", [](engine::Engine&, engine::Object&) {});
  }
  ~Fixture() { fs::remove_all(root); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = fixture();
  writeFile(f.root / "Prefabs/Map/Fuzz.tmx", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!f.engine.loadSceneNow("Map")) __builtin_trap();
  std::string error;
  engine::Object* map =
      engine::instantiateTiledMap(f.engine, "Prefabs/Map/Fuzz", *f.engine.activeScene()->root, error);
  if (!map && error.empty()) __builtin_trap();
  if (map) f.engine.frame(1.0f / 60);
  return 0;
}
