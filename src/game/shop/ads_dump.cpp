/*
 * Writes the state of AdsSvc as one JSON object, or nothing at all without the service; true means
 * an advertisement object exists, not that it has loaded.
 */
#include "game/shop/ads_dump.h"

#include "game/shop/ads_svc.h"

namespace game {

void dumpAdsSvc(engine::JsonWriter& json) {
  const AdsSvc* ads = AdsSvc::Instance;
  if (!ads) return;
  json.key("AdsSvc")
      .beginObject()
      .key("m_curUnitType")
      .value(static_cast<int>(ads->m_curUnitType))
      .key("rewardedAd_DeadRelive")
      .value(ads->rewardedAd_DeadRelive != nullptr)
      .key("rewardedAd_FreeGold")
      .value(ads->rewardedAd_FreeGold != nullptr)
      .endObject();
}

}  // namespace game
