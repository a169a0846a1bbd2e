/*
 * Puts one story line into the dialogue window and decides when the player may move on. setStoryId
 * fills in the text and portrait and starts the typing. Taps and the action key both reach
 * onWndClicked, which completes a running typing first and on a later press tells StorySys that
 * the line is done. StorySys then sets the next line or hides the window.
 */
#include "game/story/story_wnd.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Four no-break spaces indent every line; they are typed like any other character.
constexpr const char* kIndent = "\u00A0\u00A0\u00A0\u00A0";

}  // namespace

void StoryWnd::bind() {
  if (bound_) return;
  bound_ = true;
  engine::Object& self = object();
  auto find = [&self](const char* name) {
    engine::Object* found = self.findDescendant(name);
    if (!found && self.engine())
      self.engine()->log().warnOnce(std::string("StoryWnd/") + name, "layout",
                                    std::string("StoryWnd has no ") + name);
    return found;
  };
  if (engine::Object* o = find("Img_Speaker")) Img_Speaker = o->getComponent<engine::Image>();
  if (engine::Object* o = find("Text_Words")) {
    Text_Words = o->getComponent<engine::Text>();
    m_textWriteEffect = o->getComponent<TextWriteEffect>();
  }
  auto* button = self.getComponent<engine::Button>();
  if (!button) button = &self.addComponent<engine::Button>();
  button->setHandler("onWndClicked", [this] { onWndClicked(); });
}

void StoryWnd::awake() {
  bind();
}

void StoryWnd::setStoryId(int storyId) {
  bind();
  m_storyId = storyId;
  m_clickCd = 0;
  engine::Log& log = engine()->log();
  const ResSvc& res = *ResSvc::Instance;
  const Cfg_Story& line = res.rowOrDefault<Cfg_Story>(storyId, log);
  const bool hasLine = res.GetCfg_Story(storyId) != nullptr;
  // Type 1 mirrors the whole window. The text lies inside it and gets the same scale, so -1 times
  // -1 gives 1 and the words stay readable.
  const engine::Vec2 scale = line.type == 1 ? engine::Vec2{-1, 1} : engine::Vec2{1, 1};
  object().setLocalScale(scale);
  if (Text_Words) {
    Text_Words->object().setLocalScale(scale);
    Text_Words->text = kIndent + LanguageSvc::Instance->getLanguageString(line.strWords);
  }
  if (Img_Speaker) {
    // Without a row for the line no speaker is looked up, so the log names the line and not a
    // speaker id taken from a default row.
    const Cfg_StoryNpc* speaker = hasLine ? &res.rowOrDefault<Cfg_StoryNpc>(line.speakerId, log) : nullptr;
    Img_Speaker->setSprite(speaker ? speaker->headIcon.value_or("") : std::string());
    // No picture: show nothing rather than the image's plain colour.
    Img_Speaker->visible = Img_Speaker->sprite() != nullptr;
    if (Img_Speaker->visible) Img_Speaker->setNativeSize();
  }
  // This has to follow the new text, because StartEffect takes its words from the widget and then
  // clears it.
  if (m_textWriteEffect) m_textWriteEffect->StartEffect();
}

void StoryWnd::update(float dt) {
  m_clickCd += dt;
  if (engine()->service<engine::Input>().actionWentDown()) onWndClicked();
}

void StoryWnd::onWndClicked() {
  if (m_textWriteEffect && m_textWriteEffect->isPlaying()) return m_textWriteEffect->OnFinish();
  // The wait counts from setStoryId, not from the end of the typing: a tap at 0.2 seconds
  // completes the text, one at 0.4 does nothing and one at 0.6 moves on.
  if (m_clickCd < kClickCd) return;
  StorySys::Instance->oneStoryEnd();
}

}  // namespace game
