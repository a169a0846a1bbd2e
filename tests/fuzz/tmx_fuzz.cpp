// Arbitrary bytes as a TMX map: the loader must give a map or an error, never crash or hang, and what it
// gives must be safe to use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/tiled.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::tiled;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  // A folder that does not exist: relative tilesets and templates fail to open instead of reading the disk.
  const LoadResult result = loadMapFromMemory(xml, "/nonexistent/tmx-fuzz");
  if (!result.ok()) {
    if (result.error.empty()) __builtin_trap();
    return 0;
  }
  const Map& map = *result.map;
  for (const TileLayer& layer : map.tileLayers) {
    for (std::uint32_t gid : layer.gids) {
      const TileRef ref = map.resolve(gid);
      if (ref.tileset) ref.tileset->tileProperties(ref.localId);
    }
  }
  for (const ObjectGroup& group : map.objectGroups) {
    for (const MapObject& object : group.objects) {
      objectRect(map, object);
      objectPoints(map, object);
    }
  }
  return 0;
}
