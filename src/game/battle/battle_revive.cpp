/*
 * Runs the revive as a chain of advertisement events: loading shows it, the reward refills the
 * heroes, closing restarts the battle. The shared reviveAd keeps the object alive between events
 * and turns away a second request meanwhile.
 */
#include "game/battle/battle_revive.h"

#include <memory>

#include "engine/ad_settings.h"
#include "engine/ads.h"
#include "game/battle/battle_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The revive advertisement being shown; one at a time.
std::shared_ptr<engine::RewardedAd> reviveAd;

}  // namespace

void reviveByAdvertisement() {
  BattleSys* battle = BattleSys::Instance;
  if (!battle || !battle->engine() || reviveAd) return;
  SaveSys& save = *SaveSys::Instance;
  for (int hero = 0; hero < 3; ++hero) {
    if (!save.isHeroPresent(hero)) continue;
    const HeroInfo& info = save.m_heroInfoArray[hero];
    // Written before the advertisement, so closing it early still leaves this quarter. The
    // division drops the remainder: 250 gives 62.
    save.setRoleCurHp(hero, info.m_maxHp / 4);
    save.setRoleCurMp(hero, info.m_maxMp / 4);
  }
  reviveAd = engine::adService(*battle->engine())
                 .createRewardedAd(std::string(engine::ad_settings::kRewardedAdUnitId));
  engine::RewardedAd* ad = reviveAd.get();
  // The handlers are attached before load, so none of its events can come too early. The plain
  // pointer is enough because reviveAd owns the object.
  ad->loaded.subscribe([ad] { ad->show(); });
  ad->userEarnedReward.subscribe([](const engine::Reward&) {
    SaveSys& heroes = *SaveSys::Instance;
    for (int hero = 0; hero < 3; ++hero) {
      if (!heroes.isHeroPresent(hero)) continue;
      heroes.setRoleCurHp(hero, heroes.m_heroInfoArray[hero].m_maxHp);
      heroes.setRoleCurMp(hero, heroes.m_heroInfoArray[hero].m_maxMp);
    }
  });
  ad->closed.subscribe([] {
    // The advertisement is still raising this event: it is let go next frame.
    if (BattleSys::Instance->engine())
      engine::adService(*BattleSys::Instance->engine()).runOnMainThreadNextFrame([] { reviveAd.reset(); });
    BattleSys::Instance->enterBattle(BattleSys::Instance->m_curBattleId);
    BattleSys::Instance->showDeadWnd(false);
  });
  ad->load(engine::AdRequest{});
}

}  // namespace game
