// StoryWnd: the dialogue window. Shows one story line at a time, the speaker's portrait beside a typed
// text; a tap or the action key completes the typing, then hands the line back to the story engine.
#pragma once

#include "engine/object.h"
#include "engine/widgets.h"
#include "game/core/window_root.h"
#include "game/story/text_write_effect.h"

namespace game {

class StoryWnd : public engine::Component, public PlainWindow {
 public:
  // Taps and keys wait this long after a line is set before they advance it.
  static constexpr float kClickCd = 0.5f;

  void awake() override;
  void update(float dt) override;

  void setStoryId(int storyId);
  // The window's tap handler; also the action key's.
  void onWndClicked();

  engine::Image* Img_Speaker = nullptr;
  engine::Text* Text_Words = nullptr;
  TextWriteEffect* m_textWriteEffect = nullptr;
  int m_storyId = 0;
  float m_clickCd = 0;

 private:
  // Finds the widgets and wires the tap once; the story engine sets lines before the window first shows.
  void bind();
  bool bound_ = false;
};

}  // namespace game
