// TextWriteEffect: reveals a text widget's text one 16-bit unit at a time (the dialogue and the opening).
#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/widgets.h"

namespace game {

// The first `units` 16-bit units of a UTF-8 text, as UTF-8. A cut through a surrogate pair, or (for rich
// text) through a `<b>` or `</b>` tag, leaves that tail out until it is whole.
std::string typedPrefix(std::string_view words, std::size_t units, bool richText);
// The length of a UTF-8 text in 16-bit units.
std::size_t utf16Length(std::string_view words);

class TextWriteEffect : public engine::Component {
 public:
  void update(float dt) override;

  // Takes the widget's current text as the text to type and types it from nothing.
  void StartEffect();
  // Stops typing and shows the whole text.
  void OnFinish();
  bool isPlaying() const { return isActive; }

  // In spite of its name, the seconds between two revealed units.
  float charsPerSecond = 0.05f;
  engine::Text* myText = nullptr;
  std::string words;
  bool isActive = false;
  float timer = 0;
  int currentPos = 0;

 private:
  // The Text on the same object, found on first use: typing may start before the object was ever shown.
  engine::Text* widget();
  std::size_t length_ = 0;
};

}  // namespace game
