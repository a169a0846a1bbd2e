/*
 * Types a text into its widget step by step. StartEffect keeps a copy of the words and empties the
 * widget, update shows one more 16-bit unit after each delay, and OnFinish puts the whole text
 * back. Progress is counted in 16-bit units while the string is UTF-8, so typedPrefix turns the
 * count into a byte position.
 */
#include "game/story/text_write_effect.h"

#include <algorithm>
#include <array>

#include "engine/rich_text.h"

namespace game {

namespace {

// U+1F600 lies above 0xFFFF and takes a surrogate pair in UTF-16, so it counts as 2 and appears
// only at its second tick.
std::size_t unitsOf(char32_t codePoint) {
  return codePoint >= 0x10000 ? 2 : 1;
}

}  // namespace

std::size_t utf16Length(std::string_view words) {
  std::size_t units = 0;
  for (std::size_t at = 0, length = 0; at < words.size(); at += length)
    units += unitsOf(engine::decodeUtf8(words, at, length));
  return units;
}

std::string typedPrefix(std::string_view words, std::size_t units, bool richText) {
  std::size_t end = 0;
  for (std::size_t length = 0; end < words.size(); end += length) {
    const std::size_t needed = unitsOf(engine::decodeUtf8(words, end, length));
    if (needed > units) break;  // nothing left, or only half of a pair
    units -= needed;
  }
  if (richText) {
    // Tags are ASCII, so a tag cut at `end` starts at most three bytes before it.
    static constexpr std::array<std::string_view, 2> kTags = {"<b>", "</b>"};
    // With "a</b>" cut after 4 bytes, the scan starts at 1, finds a tag reaching to 5, and moves
    // the cut back to 1, leaving "a".
    for (std::size_t at = end >= 3 ? end - 3 : 0; at < end; ++at)
      if (std::any_of(kTags.begin(), kTags.end(), [&](std::string_view tag) {
            return at + tag.size() > end && words.substr(at).starts_with(tag);
          })) {
        end = at;
        break;
      }
  }
  return std::string(words.substr(0, end));
}

engine::Text* TextWriteEffect::widget() {
  if (!myText) myText = object().getComponent<engine::Text>();
  return myText;
}

void TextWriteEffect::StartEffect() {
  engine::Text* text = widget();
  isActive = true;
  timer = 0;
  currentPos = 0;
  words = text ? text->text : std::string();
  length_ = utf16Length(words);
  if (text) text->text.clear();
}

void TextWriteEffect::OnFinish() {
  isActive = false;
  timer = 0;
  currentPos = 0;
  if (engine::Text* text = widget()) text->text = words;
}

void TextWriteEffect::update(float dt) {
  if (!isActive) return;
  // An empty text is already complete: it finishes at its first tick.
  if (static_cast<std::size_t>(currentPos) >= length_) return OnFinish();
  timer += dt;
  if (timer < charsPerSecond) return;
  // Time beyond the delay is dropped, so a slow frame of 0.2 seconds still reveals a single unit.
  timer = 0;
  ++currentPos;
  engine::Text* text = widget();
  if (text) text->text = typedPrefix(words, static_cast<std::size_t>(currentPos), text->richText);
  if (static_cast<std::size_t>(currentPos) >= length_) OnFinish();
}

}  // namespace game
