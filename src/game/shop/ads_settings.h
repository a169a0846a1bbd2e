// Build settings of the rewarded advertisements: one ad unit per reward and the test device. Store builds set
// them through the CMake cache; the defaults name the local advertisement service.
#pragma once

#ifndef RPG_AD_UNIT_DEAD_RELIVE
#define RPG_AD_UNIT_DEAD_RELIVE "local-rewarded-revive"
#endif
#ifndef RPG_AD_UNIT_FREE_GOLD
#define RPG_AD_UNIT_FREE_GOLD "local-rewarded-point"
#endif
#ifndef RPG_AD_TEST_DEVICE
#define RPG_AD_TEST_DEVICE "local-test-device"
#endif

namespace game::ads_settings {

inline constexpr const char* kAdUnitDeadRelive = RPG_AD_UNIT_DEAD_RELIVE;
inline constexpr const char* kAdUnitFreeGold = RPG_AD_UNIT_FREE_GOLD;
inline constexpr const char* kTestDevice = RPG_AD_TEST_DEVICE;
// The name ad services give every simulator in their test device list.
inline constexpr const char* kSimulatorDevice = "SIMULATOR";

}  // namespace game::ads_settings
