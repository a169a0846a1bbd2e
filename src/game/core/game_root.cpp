/*
 * Boots the game from the components attached to one root object. Each is looked up by type and
 * initialised in a fixed order, ResSvc first, and the first failure ends the sequence. Only a
 * complete run goes on to load the lobby scene; a failed one leaves its reason in bootFault_. A
 * separate function reports which of the same components have their static Instance set.
 */
#include "game/core/game_root.h"

#include "engine/engine.h"
#include "game/battle/battle_sys.h"
#include "game/config/language_svc.h"
#include "game/core/constants.h"
#include "game/core/res_svc.h"
#include "game/frontend/setting_sys.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/map/monster_sys.h"
#include "game/party/bag_sys.h"
#include "game/party/equip_sys.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/ads_svc.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Finds the component on the root and runs its initialisation; false when the layout lacks it.
template <class T, class Init>
bool initialise(engine::Object& root, const char* name, Init init) {
  T* component = root.getComponent<T>();
  if (!component) {
    // The missing component is named only here; the fault text set in Init just points to the log.
    root.engine()->log().error("boot", std::string("the game root has no ") + name);
    return false;
  }
  return init(*component);
}

}  // namespace

void GameRoot::Init() {
  engine::Object& root = object();
  engine::Engine& engine = *root.engine();
  engine.markPersistent(root);

  // InitSys reports no result, so a step using this adapter fails only when its component is
  // missing.
  auto plain = [](auto& c) {
    c.InitSys();
    return true;
  };
  // The fault is copied whether or not loading succeeded, so the reason is already in bootFault_
  // when a false result stops the boot.
  bool ok = initialise<ResSvc>(root, "ResSvc", [this](ResSvc& c) {
    bool loaded = c.InitSvc(reader_);
    bootFault_ = c.bootFault();
    return loaded;
  });
  // Once ok is false, && skips the lookup as well as the initialisation, so at most one missing
  // component is logged per boot.
  ok = ok && initialise<AdsSvc>(root, "AdsSvc", [](AdsSvc& c) {
         c.InitSvc();
         return true;
       });
  ok = ok && initialise<LanguageSvc>(root, "LanguageSvc", [](LanguageSvc& c) {
         c.InitSvc();
         return true;
       });
  ok = ok && initialise<SaveSys>(root, "SaveSys", plain) && initialise<MapSys>(root, "MapSys", plain) &&
       initialise<BattleSys>(root, "BattleSys", plain) && initialise<StorySys>(root, "StorySys", plain) &&
       initialise<MonsterSys>(root, "MonsterSys", plain) && initialise<SoundSys>(root, "SoundSys", plain) &&
       initialise<MapUISys>(root, "MapUISys", plain) && initialise<EquipSys>(root, "EquipSys", plain) &&
       initialise<BagSys>(root, "BagSys", plain) && initialise<SkillSys>(root, "SkillSys", plain) &&
       initialise<SettingSys>(root, "SettingSys", plain);
  if (!ok) {
    // A reason given by ResSvc is kept; the general text only fills an empty one.
    if (bootFault_.empty()) bootFault_ = "the game root is incomplete (see the log)";
    return;
  }
  ResSvc::Instance->LoadScene(Constants::SceneLobby);
}

// A snapshot taken at the call, in the order Init uses; a component added there needs its own
// entry here.
std::vector<std::pair<const char*, bool>> instanceStates() {
  return {{"ResSvc", ResSvc::Instance != nullptr},           {"AdsSvc", AdsSvc::Instance != nullptr},
          {"LanguageSvc", LanguageSvc::Instance != nullptr}, {"SaveSys", SaveSys::Instance != nullptr},
          {"MapSys", MapSys::Instance != nullptr},           {"BattleSys", BattleSys::Instance != nullptr},
          {"StorySys", StorySys::Instance != nullptr},       {"MonsterSys", MonsterSys::Instance != nullptr},
          {"SoundSys", SoundSys::Instance != nullptr},       {"MapUISys", MapUISys::Instance != nullptr},
          {"EquipSys", EquipSys::Instance != nullptr},       {"BagSys", BagSys::Instance != nullptr},
          {"SkillSys", SkillSys::Instance != nullptr},       {"SettingSys", SettingSys::Instance != nullptr}};
}

}  // namespace game
