#include "game/frontend/lobby_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Windows of the game root may still be shown after a return from the map; the title shows none of them.
void hideRootWindows(engine::Engine& engine) {
  for (const auto& root : engine.persistentRoots())
    root->walk([](engine::Object& o) {
      for (const auto& c : o.components())
        if (auto* window = dynamic_cast<WindowRoot*>(c.get()); window && window->isScreen() && o.activeSelf())
          window->SetWndState(false);
    });
}

}  // namespace

void LobbyWnd::start() {
  SoundSys& sound = *SoundSys::Instance;
  if (sound.IsSoundOn())
    sound.unpauseSoundMusic();
  else
    sound.pauseSoundMusic();
  sound.PlayMusic(15);
  hideRootWindows(*engine());
  StorySys::Instance->showStroyWnd(
      false);  // a dialogue left open must not take the title's keys; its group stays
  WIRE_BUTTON("Btn_New", onBtnNewClicked);
  WIRE_BUTTON("Btn_Old", onBtnOldClicked);
  WIRE_BUTTON("Btn_Help", onBtnHelpClicked);
  WIRE_BUTTON("btn_Sound", onBtnSoundClicked);
  ReflushWnd();
}

void LobbyWnd::ReflushWnd() {
  if (auto* image = widget<engine::Image>("btn_Sound"))
    image->setSprite(SoundSys::Instance->IsSoundOn() ? PathDefine::ImgUrl_BtnSoundOn
                                                     : PathDefine::ImgUrl_BtnSoundOff);
  LanguageSvc& texts = *LanguageSvc::Instance;
  if (auto* t = widget<engine::Text>("Text_Tittle")) texts.setLanguageText(*t, 4);
  if (auto* t = widget<engine::Text>("Text_BtnNew")) texts.setLanguageText(*t, 5);
  if (auto* t = widget<engine::Text>("Text_BtnOld")) texts.setLanguageText(*t, 6);
}

void LobbyWnd::onBtnNewClicked() {
  SoundSys::Instance->playSoundEffect(130);
  ResSvc::Instance->LoadScene(Constants::SceneStart);
  // The scene switch completes after this handler, so the opening starts with the new-game state in place.
  initGameState();
}

void LobbyWnd::onBtnOldClicked() {
  SoundSys::Instance->playSoundEffect(130);
  SaveSys::Instance->showSaveWnd(true);
  SaveSys::Instance->setSaveType(SaveType_Read);
}

void LobbyWnd::onBtnHelpClicked() {
  SoundSys::Instance->playSoundEffect(130);
  if (HelpWnd* help = MapUISys::Instance->m_helpWnd.get()) help->SetWndState(true);
}

void LobbyWnd::onBtnSoundClicked() {
  // The click is heard when switching off, not when switching on.
  SoundSys::Instance->playSoundEffect(130);
  SoundSys::Instance->setSoundOn(!SoundSys::Instance->IsSoundOn());
  ReflushWnd();
}

}  // namespace game
