/*
 * Runs the opening: starts its music, fills the labels and types out language text 7, while the
 * skip button leads to map 1. The stored text passes through openingText before it reaches the
 * widget, and the typing effect is started last, when text and speed are in place.
 */
#include "game/frontend/start_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/story/text_write_effect.h"

namespace game {

namespace {

constexpr float kOpeningSecondsPerCharacter = 0.06f;

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement is not searched again. An empty
  // `from` would match forever; both callers pass a fixed, non-empty one.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string openingText(std::string stored) {
  replaceAll(stored, "\\n", "\n");
  replaceAll(stored, "\\u00A0", "\u00A0");
  return stored;
}

void StartWnd::start() {
  SoundSys::Instance->PlayMusic(1);
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* t = widget<engine::Text>("text_Tittle")) texts.setLanguageText(*t, 4);
  if (auto* t = widget<engine::Text>("Text_BtnSkip")) texts.setLanguageText(*t, 8);
  WIRE_BUTTON("Btn_Skip", onBtnSkipClicked);
  auto* story = widget<engine::Text>("text_Story");
  // Without the story text m_textWriteEffect stays null. The skip button is already wired by then,
  // so the player can still leave.
  if (!story) return;
  texts.setLanguageText(*story, openingText(texts.getLanguageString(7)));
  m_textWriteEffect = &story->object().getOrAddComponent<TextWriteEffect>();
  m_textWriteEffect->charsPerSecond = kOpeningSecondsPerCharacter;
  m_textWriteEffect->StartEffect();
}

void StartWnd::onBtnSkipClicked() {
  // No button sound here. The map scene loads twice: at once, then again by the map entry, which builds
  // map 1.
  ResSvc::Instance->LoadScene(Constants::SceneMap);
  MapSys::Instance->EnterMap(1);
}

}  // namespace game
