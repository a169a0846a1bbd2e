// Named constants shared by the whole game.
#pragma once

namespace game::Constants {

// Passed to ResSvc's LoadScene as the last step of GameRoot::Init, so it is the first scene
// requested, and only after the whole boot has succeeded.
inline constexpr const char* SceneLobby = "Lobby";
inline constexpr const char* SceneStart = "Start";
inline constexpr const char* SceneMap = "Map";
inline constexpr const char* SceneBattle = "Battle";

inline constexpr int HERO_01_SKILL_COUNT = 21;
inline constexpr int HERO_02_SKILL_COUNT = 30;
inline constexpr int HERO_03_SKILL_COUNT = 16;
inline constexpr int SAVE_ITEM_COUNT = 10;
inline constexpr float AD_SHOW_CD = 120.0f;

}  // namespace game::Constants
