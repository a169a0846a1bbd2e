// AdsSvc: the rewarded advertisements of the game on the persistent root. It keeps one loaded advertisement
// per reward (a point for the store, the revival after a lost battle), shows one on request and pays its
// reward only when the service says it was watched to the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/ads.h"
#include "engine/object.h"
#include "game/core/registry.h"
#include "game/shop/ad_wnd.h"

namespace game {

enum AdUnitType {
  AdUnitType_DeadRelive = 0,
  AdUnitType_FreeGold = 1,
};

class AdsSvc : public engine::Component, public Registered<AdsSvc> {
 public:
  // Configures and starts the advertising service; the advertisements are requested once it is ready.
  void InitSvc();
  void HandleInitCompleteAction(const engine::InitStatus& initstatus);
  std::shared_ptr<engine::RewardedAd> RequestAndLoadRewardedAd(const std::string& adUnitId);
  // Any unitType but the two rewards only records it.
  void ShowRewardedAd(int unitType);
  void showAdWnd(bool isShow);

  // The defeat window's revive: every present hero gets a quarter of its HP and MP, then the revive
  // advertisement shows; watched to the end it raises them to full. When it closes, watched or not,
  // `restartBattle` runs (the defeat window restarts the lost battle and hides itself). False, and nothing
  // changes, while no revive advertisement exists: giving up is then the only way out.
  bool reviveWithAd(std::function<void()> restartBattle);

  void H_OnAdLoaded() {}
  void H_OnAdFailedToLoad(const engine::AdError&) {}
  void H_OnAdOpening() {}
  void H_OnAdFailedToShow(const engine::AdError&) {}
  void H_OnUserEarnedReward(const engine::Reward& reward);
  void H_OnAdClosed();

  engine::Weak<AdWnd> m_AdWnd;
  std::shared_ptr<engine::RewardedAd> rewardedAd_DeadRelive;
  std::shared_ptr<engine::RewardedAd> rewardedAd_FreeGold;
  AdUnitType m_curUnitType = AdUnitType_DeadRelive;
  std::string adUnitId_DeadRelive;
  std::string adUnitId_FreeGold;

 private:
  // Runs `work` now on the main thread; from any other thread it is handed to the main thread first.
  void onMainThread(std::function<void()> work);
  void subscribe(engine::RewardedAd& ad);

  engine::AdService* m_service = nullptr;
  std::thread::id m_mainThread;
  // The showing under way: it pays at most once and closes once, whatever the service repeats.
  bool m_showingOpen = false;
  bool m_showingPaid = false;
  std::function<void()> m_afterRevive;
};

}  // namespace game
