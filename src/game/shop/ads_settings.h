// Build settings of the rewarded advertisements: one ad unit per reward and the test device, set through the
// CMake cache (RPG_AD_UNIT_DEAD_RELIVE, RPG_AD_UNIT_FREE_GOLD, RPG_AD_TEST_DEVICE); the defaults name the
// local advertisement service.
#pragma once

namespace game::ads_settings {

inline constexpr const char* kAdUnitDeadRelive = RPG_AD_UNIT_DEAD_RELIVE;
inline constexpr const char* kAdUnitFreeGold = RPG_AD_UNIT_FREE_GOLD;
inline constexpr const char* kTestDevice = RPG_AD_TEST_DEVICE;
// The name ad services give every simulator in their test device list.
inline constexpr const char* kSimulatorDevice = "SIMULATOR";

}  // namespace game::ads_settings
