// A game booted the way the rpg executable boots it, over the shipped scenes and prefabs and a folder of
// fixture tables, one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "game/game.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace testing_support {

class GameFixture {
 public:
  // Tables by name ("Story" → its text); every other table is written empty.
  explicit GameFixture(const std::map<std::string, std::string>& tables = {},
                       const std::string& language = "en", const std::vector<std::string>& missing = {})
      : engine_(std::make_unique<engine::Engine>()) {
    engine_->log().setEcho(false);
    static const char* kTables[] = {
        "Story",    "StoryGroup",   "StoryNpc",     "TiShi",        "LanguageText", "Map",       "HideObj",
        "BagObj",   "MapWarpPoint", "Battle",       "MapMonster",   "Monster",      "Equipment", "UseObject",
        "Throw",    "Skill",        "Hero01Skills", "Hero02Skills", "Hero03Skills", "HeJi",      "Level",
        "MapStory", "MapNpc",       "MapLiveObj",   "MapSelect",    "Sound",        "AdStore"};
    for (const char* name : kTables) {
      if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
      auto text = tables.find(name);
      dir_.write("config/" + std::string(name) + ".xml", text == tables.end() ? "<root/>" : text->second);
    }
    engine_->service<engine::Resources>().setRoot(RPG_ASSETS);
    engine_->service<engine::Platform>().setDataFolder(dir_.path() / "data");
    engine_->service<engine::Platform>().setDeviceLanguageOverride(language);
    engine_->service<engine::Preferences>().setFile(dir_.path() / "data" / "preferences.ini");
    game::install(*engine_, game::Settings{(dir_.path() / "config").string(), {}});
  }

  // Switches to an asset root of the test's own: a copy of the shipped scenes and prefabs, plus the given
  // files (resource file path → bytes), such as sound clips the audio must find.
  void useOwnAssets(const std::map<std::string, std::string>& files) {
    std::filesystem::path root = dir_.path() / "assets";
    std::filesystem::create_directories(root);
    for (const char* folder : {"Scenes", "Prefabs"})
      std::filesystem::copy(std::filesystem::path(RPG_ASSETS) / folder, root / folder,
                            std::filesystem::copy_options::recursive);
    for (const auto& [file, bytes] : files) dir_.write("assets/" + file, bytes);
    engine_->service<engine::Resources>().setRoot(root);
  }

  // Builds the first scene and runs its frame: the boot.
  void boot() {
    ASSERT_TRUE(engine_->loadSceneNow(game::firstSceneName()));
    frames(1);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame(1.0f / 60.0f);
  }

  engine::Engine& engine() { return *engine_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
