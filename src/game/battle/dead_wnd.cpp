// The defeat window: revive through an advertisement, or give up to the title.
#include "game/battle/battle_end_wnds.h"
#include "game/battle/battle_sys.h"
#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/shop/ads_svc.h"

namespace game {

void DeadWnd::awake() {
  WIRE_BUTTON("Btn_Relive", onBtnReliveClicked);
  WIRE_BUTTON("Btn_Cancle", onBtnCancleClicked);
  WIRE_BUTTON("Btn_Wnd", onBtWndClicked);
}

void DeadWnd::InitWnd() {
  LanguageSvc& texts = *LanguageSvc::Instance;
  static constexpr std::pair<const char*, int> kTexts[] = {
      {"Text_Tittle", 1862}, {"Text_About", 1863}, {"Text_BtnRelive", 1890}, {"Text_BtnCancle", 41}};
  for (const auto& [name, textId] : kTexts)
    if (auto* text = widget<engine::Text>(name)) texts.setLanguageText(*text, textId);
  // Reviving needs a revive advertisement; until one exists a tap anywhere gives up.
  const bool canRevive = AdsSvc::Instance && AdsSvc::Instance->rewardedAd_DeadRelive;
  if (engine::Object* o = part("Btn_Relive")) o->setActive(canRevive);
  if (engine::Object* o = part("Btn_Cancle")) o->setActive(canRevive);
  if (engine::Object* o = part("Btn_Wnd")) o->setActive(!canRevive);
}

void DeadWnd::onBtnReliveClicked() {
  SoundSys::Instance->playSoundEffect(130);
  // A quarter of HP and MP now, all of it when the advertisement is watched to the end; when it closes the
  // same battle starts again.
  AdsSvc::Instance->reviveWithAd([] {
    BattleSys& battle = *BattleSys::Instance;
    battle.showDeadWnd(false);
    battle.enterBattle(battle.m_curBattleId);
  });
}

void DeadWnd::onBtnCancleClicked() {
  SoundSys::Instance->playSoundEffect(130);
  BattleSys::Instance->showDeadWnd(false);
  ResSvc::Instance->LoadScene(Constants::SceneLobby);
}

void DeadWnd::onBtWndClicked() {
  onBtnCancleClicked();
}

}  // namespace game
