// Build settings of the advertising service. Store builds pass their own ids with -D; the defaults are
// placeholders that only the local service accepts.
#pragma once

#include <string_view>

#ifndef RPG_REWARDED_AD_UNIT_ID
#define RPG_REWARDED_AD_UNIT_ID "local-rewarded-video"
#endif
#ifndef RPG_AD_TEST_DEVICE_ID
#define RPG_AD_TEST_DEVICE_ID "local-test-device"
#endif

namespace engine::ad_settings {

inline constexpr std::string_view kRewardedAdUnitId = RPG_REWARDED_AD_UNIT_ID;
inline constexpr std::string_view kTestDeviceId = RPG_AD_TEST_DEVICE_ID;

// What the local service pays for a watched advertisement (a real network reads it from the ad unit).
inline constexpr std::string_view kLocalRewardType = "reward";
inline constexpr double kLocalRewardAmount = 1;

}  // namespace engine::ad_settings
