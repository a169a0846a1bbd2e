/*
 * Connects the game to the engine. At set-up, install gives the engine's layouts one factory per
 * component name, so that a layout which names a component gets the matching C++ object attached.
 * The table reader and the language choice are worked out once there and copied into the factories
 * that need them, which lets the settings go away afterwards. The other functions serve a running
 * game: they find the GameRoot by name, or reach the systems through their static instance
 * pointers, to report faults, write the dump and pass console words on to the command that handles
 * them.
 */
#include "game/game.h"

#include <fstream>
#include <sstream>

#include "engine/audio.h"
#include "engine/layout.h"
#include "engine/resources.h"
#include "game/battle/battle_components.h"
#include "game/battle/battle_console.h"
#include "game/battle/battle_sys.h"
#include "game/config/language_svc.h"
#include "game/core/game_root.h"
#include "game/core/res_svc.h"
#include "game/core/un_rugular_shape_click.h"
#include "game/core/window_focus.h"
#include "game/frontend/help_wnd.h"
#include "game/frontend/lobby_wnd.h"
#include "game/frontend/setting_sys.h"
#include "game/frontend/setting_wnd.h"
#include "game/frontend/sound_sys.h"
#include "game/frontend/start_wnd.h"
#include "game/map/hero_controller.h"
#include "game/map/map_console.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_dump.h"
#include "game/map/map_ui_sys.h"
#include "game/map/map_wnd.h"
#include "game/map/monster_sys.h"
#include "game/map/tishi_wnd.h"
#include "game/party/bag_item.h"
#include "game/party/bag_sys.h"
#include "game/party/choose_equip_wnd.h"
#include "game/party/equip_sys.h"
#include "game/party/hero_equip_wnd.h"
#include "game/party/party_dump.h"
#include "game/party/skill_item.h"
#include "game/party/skill_sys.h"
#include "game/party/skill_wnd.h"
#include "game/save/save_item.h"
#include "game/save/save_sys.h"
#include "game/save/save_wnd.h"
#include "game/set_command.h"
#include "game/shop/ad_wnd.h"
#include "game/shop/ads_dump.h"
#include "game/shop/ads_svc.h"
#include "game/shop/buy_wnd.h"
#include "game/shop/sell_wnd.h"
#include "game/story/get_obj_item.h"
#include "game/story/get_obj_wnd.h"
#include "game/story/important_tishi_wnd.h"
#include "game/story/select_wnd.h"
#include "game/story/story_console.h"
#include "game/story/story_sys.h"
#include "game/story/story_wnd.h"
#include "game/story/text_write_effect.h"

namespace game {

namespace {

// A component that layouts name by its class and that takes no attributes.
template <class T>
void registerPlain(engine::Layouts& layouts, const char* name) {
  // The factory captures nothing and drops the layout's properties, so T must be constructible
  // without arguments. A component that needs a value from the settings or from the layout has to
  // be registered by hand, as GameRoot, LanguageSvc and TextWriteEffect are below.
  layouts.registerComponent(
      name, [](engine::Engine&, engine::Object& o, const engine::Properties&) { o.addComponent<T>(); });
}

// Tables come from "Config/" below the asset root, or from the folder the command line names.
TableReader tableReader(engine::Engine& engine, const std::string& configDir) {
  // The two readers differ in what they hold. The first keeps a reference to the engine, so the
  // engine must outlive every copy of the reader. The second keeps its own copy of the folder name
  // and needs nothing else to stay alive.
  if (configDir.empty())
    return [&engine](std::string_view path) {
      // The read reports through found.unreadable as well as through the text, so the flag travels
      // with the text to whoever asked for the table.
      TableText found;
      found.text = engine.service<engine::Resources>().readText(path, "xml", false, &found.unreadable);
      return found;
    };
  return [configDir](std::string_view path) {
    // Drops the leading folder: "Config/Level" becomes "Level" and is read as "Level.xml" in the
    // chosen folder. In a path without a slash, find returns npos, npos + 1 wraps to 0, and the
    // whole name is kept.
    std::string_view name = path.substr(path.find('/') + 1);
    TableText found;
    found.text = engine::readWholeFile(std::filesystem::path(configDir) / (std::string(name) + ".xml"),
                                       found.unreadable);
    return found;
  };
}

}  // namespace

// The strings given to registerComponent are the names layouts use, so renaming one here breaks
// the layouts that mention it. Settings are read during this call only; the lambdas capture copies
// and never the settings object itself.
void install(engine::Engine& engine, const Settings& settings) {
  auto& layouts = engine.service<engine::Layouts>();
  TableReader reader = tableReader(engine, settings.configDir);
  layouts.registerComponent("GameRoot",
                            [reader](engine::Engine&, engine::Object& o, const engine::Properties&) {
                              // Each GameRoot gets its own copy of the reader as a constructor
                              // argument, which is why the plain registration does not fit.
                              o.addComponent<GameRoot>(reader);
                            });
  installWindowFocus(engine);
  registerPlain<ResSvc>(layouts, "ResSvc");
  registerPlain<AdsSvc>(layouts, "AdsSvc");
  // Without a language on the command line the optional stays empty, and LanguageSvc receives it
  // that way, which tells "nothing asked for" apart from a real choice.
  std::optional<LanguageChoice> language;
  if (!settings.language.empty()) language = languageChoiceFromTag(settings.language);
  layouts.registerComponent("LanguageSvc",
                            [language](engine::Engine&, engine::Object& o, const engine::Properties&) {
                              o.addComponent<LanguageSvc>(language);
                            });
  registerPlain<SaveSys>(layouts, "SaveSys");
  registerPlain<MapSys>(layouts, "MapSys");
  registerPlain<BattleSys>(layouts, "BattleSys");
  registerPlain<StorySys>(layouts, "StorySys");
  registerPlain<MonsterSys>(layouts, "MonsterSys");
  registerPlain<SoundSys>(layouts, "SoundSys");
  registerPlain<MapUISys>(layouts, "MapUISys");
  registerPlain<EquipSys>(layouts, "EquipSys");
  registerPlain<BagSys>(layouts, "BagSys");
  registerPlain<SkillSys>(layouts, "SkillSys");
  registerPlain<SettingSys>(layouts, "SettingSys");
  registerPlain<UnRugularShapeClick>(layouts, "UnRugularShapeClick");
  registerPlain<MapWnd>(layouts, "MapWnd");
  registerPlain<HeroController>(layouts, "HeroController");
  registerPlain<LobbyWnd>(layouts, "LobbyWnd");
  registerPlain<HelpWnd>(layouts, "HelpWnd");
  registerPlain<MapUIWnd>(layouts, "MapUIWnd");
  registerPlain<PropWnd>(layouts, "PropWnd");
  registerPlain<PageSelectWnd>(layouts, "PageSelectWnd");
  registerPlain<HeroInfoWnd>(layouts, "HeroInfoWnd");
  registerPlain<StartWnd>(layouts, "StartWnd");
  registerPlain<SettingWnd>(layouts, "SettingWnd");
  registerPlain<StoryWnd>(layouts, "StoryWnd");
  registerPlain<SaveWnd>(layouts, "SaveWnd");
  registerPlain<SaveItem>(layouts, "SaveItem");
  registerPlain<BuyWnd>(layouts, "BuyWnd");
  registerPlain<SellWnd>(layouts, "SellWnd");
  registerPlain<TiShiWnd>(layouts, "TiShiWnd");
  registerPlain<SelectWnd>(layouts, "SelectWnd");
  registerPlain<ImportantTiShiWnd>(layouts, "ImportantTiShiWnd");
  registerPlain<GetObjWnd>(layouts, "GetObjWnd");
  registerPlain<GetObjItem>(layouts, "GetObjItem");
  registerPlain<BagWnd>(layouts, "BagWnd");
  registerPlain<BagItem>(layouts, "BagItem");
  registerPlain<HeroEquipWnd>(layouts, "HeroEquipWnd");
  registerPlain<ChooseEquipWnd>(layouts, "ChooseEquipWnd");
  registerPlain<AdWnd>(layouts, "AdWnd");
  registerBattleComponents(layouts);
  registerPlain<SkillWnd>(layouts, "SkillWnd");
  registerPlain<SkillItem>(layouts, "SkillItem");
  layouts.registerComponent(
      "TextWriteEffect", [](engine::Engine&, engine::Object& o, const engine::Properties& p) {
        // The layout may set the pace per object; one that leaves the attribute out gets 0.05.
        o.addComponent<TextWriteEffect>().charsPerSecond = p.number("charsPerSecond", 0.05f);
      });
}

const char* firstSceneName() {
  return "Boot";
}

// A missing object and a missing component are reported as faults too, so an empty result also
// proves that the GameRoot is there.
std::string bootFault(engine::Engine& engine) {
  engine::Object* root = engine.find("GameRoot");
  GameRoot* boot = root ? root->getComponent<GameRoot>() : nullptr;
  if (!boot) return "the first scene has no GameRoot";
  return boot->bootFault();
}

// The caller opens the JSON object and closes it; this function adds keys only. LanguageSvc and
// SoundSys get a key only while their instance exists, so a reader of the dump must accept that
// either is absent.
void dumpState(engine::Engine& engine, engine::JsonWriter& json) {
  json.key("windows").beginArray();
  for (const std::string& name : shownWindows(engine)) json.value(name);
  json.endArray();
  // Lists the names whose instance is set at this moment; the unset ones are skipped rather than
  // written as false.
  json.key("instances").beginArray();
  for (const auto& [name, isSet] : instanceStates())
    if (isSet) json.value(name);
  json.endArray();
  if (LanguageSvc* language = LanguageSvc::Instance)
    json.key("LanguageSvc")
        .beginObject()
        .key("languageType")
        .value(languageName(language->languageType))
        .endObject();
  dumpSaveSys(json);
  dumpMapSys(json);
  dumpMapUISys(json);
  dumpAdsSvc(json);
  if (SoundSys* sound = SoundSys::Instance) {
    auto& audio = engine.service<engine::Audio>();
    // The chain ends on the key "music" with its value still owed, so exactly one value, the clip
    // or null, has to be written before the next key. The switch comes from SoundSys, while the
    // clip and the playing flag come from the engine's audio.
    json.key("SoundSys").beginObject().key("m_isSoundOn").value(sound->m_isSoundOn).key("music");
    if (audio.musicClip())
      json.value(*audio.musicClip());
    else
      json.null();
    json.key("musicPlaying").value(audio.musicPlaying()).endObject();
  }
  dumpStory(json);
  dumpSkillSys(json);
  dumpBagSys(json);
  dumpBattleSys(json);
}

// The list must hold at least one word, since front() on an empty vector is undefined. A first
// word other than set, story or battle goes to warpCommand, which looks only at the words after
// it.
std::string debugCommand(engine::Engine& /*engine*/, const std::vector<std::string>& words) {
  const std::string& command = words.front();
  if (command == "set") return setCommand(words);
  if (command == "story") return storyCommand(words);
  if (command == "battle") return battleCommand(words);
  return warpCommand(words);
}

}  // namespace game
