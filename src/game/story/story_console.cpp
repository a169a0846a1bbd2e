/*
 * Lets a text console read and drive the story engine through its single shared instance. The dump
 * copies the switches and current ids into JSON and changes nothing. The command runs its checks
 * in order (word count, number, boot, table row), and a group starts only after all of them pass.
 */
#include "game/story/story_console.h"

#include "engine/parse_number.h"
#include "game/core/res_svc.h"
#include "game/story/story_sys.h"

namespace game {

void dumpStory(engine::JsonWriter& json) {
  StorySys* story = StorySys::Instance;
  if (!story) return;
  json.key("StorySys").beginObject().key("_heroStoryDate").beginArray();
  // Pairs go out as arrays, not object members, because the keys are integers.
  for (const auto& [key, value] : story->_heroStoryDate) json.beginArray().value(key).value(value).endArray();
  json.endArray();
  json.key("m_curStoryId")
      .value(story->m_curStoryId)
      .key("m_curStoryGroupId")
      .value(story->m_curStoryGroupId);
  json.endObject();
}

std::string storyCommand(const std::vector<std::string>& words) {
  if (words.size() != 2) return "usage: story G";
  const std::string& text = words[1];
  int groupId = 0;
  if (!engine::parseNumber(text, groupId)) return "story: \"" + text + "\" is not a group number";
  if (!StorySys::Instance || !ResSvc::Instance) return "story: the game has not booted";
  // A group without a row would simply not play, so it is reported here.
  if (!ResSvc::Instance->GetCfg_StoryGroup(groupId))
    return "story: StoryGroup has no row " + std::to_string(groupId);
  StorySys::Instance->setCurSoryGroupId(groupId);
  return {};
}

}  // namespace game
