#include "game/map/map_ui_wnd.h"

#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/hero_controller.h"
#include "game/map/map_ui_sys.h"
#include "game/party/equip_sys.h"
#include "game/shop/ads_svc.h"

namespace game {

namespace {

void playButtonSound() {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
}

}  // namespace

void MapUIWnd::start() {
  // The store is switched off for good; its handler stays for the sound only.
  if (engine::Object* store = part("Btn_Store")) store->setActive(false);
  WIRE_BUTTON("Btn_Menu", onBtnMenuClicked);
  WIRE_BUTTON("Btn_Enter", onBtnEnterClicked);
  WIRE_BUTTON("Btn_Ad", onBtnAdClicked);
  WIRE_BUTTON("Btn_Store", onBtnStoreClicked);
}

void MapUIWnd::InitWnd() {
  // The store opens once the service holds a point advertisement, that is once it has started.
  const AdsSvc* ads = AdsSvc::Instance;
  if (engine::Object* ad = part("Btn_Ad")) ad->setActive(ads && ads->rewardedAd_FreeGold != nullptr);
}

void MapUIWnd::setMapName(int mapId) {
  const Cfg_Map& row = ResSvc::Instance->rowOrDefault<Cfg_Map>(mapId, engine()->log());
  if (auto* name = widget<engine::Text>("text_mapName"))
    LanguageSvc::Instance->setLanguageText(*name, row.name);
}

void MapUIWnd::onBtnMenuClicked() {
  playButtonSound();
  MapUISys& ui = *MapUISys::Instance;
  ui.showMapUIWnd(false);
  ui.showPropWnd(true);
  EquipSys::Instance->showHeroEquipWnd(true);
}

void MapUIWnd::onBtnEnterClicked() {
  playButtonSound();
  if (HeroController* hero = HeroController::Instance) hero->heroRaycast();
}

void MapUIWnd::onBtnAdClicked() {
  if (AdsSvc* ads = AdsSvc::Instance) ads->showAdWnd(true);
}

void MapUIWnd::onBtnStoreClicked() {
  playButtonSound();
}

}  // namespace game
