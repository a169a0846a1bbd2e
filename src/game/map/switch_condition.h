// The rule by which a table row is enabled by the story switches.
#pragma once

#include "game/story/story_sys.h"

namespace game {

// Switch `switchOn` reads 1 and switch `switchOff` reads 0 (a switch never set reads 0).
inline bool switchHolds(int switchOn, int switchOff) {
  const StorySys* story = StorySys::Instance;
  return story && story->getStoryDate(switchOn) == 1 && story->getStoryDate(switchOff) == 0;
}

}  // namespace game
