#include "game/map/map_busy.h"

#include "game/story/story_sys.h"

namespace game {

// The choice, hint, item pop-up and shop windows join this test as they are built.
bool isMapBusy() {
  const StorySys* story = StorySys::Instance;
  return story && story->IsStoryPlaying();
}

}  // namespace game
