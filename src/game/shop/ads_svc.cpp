/*
 * Runs the rewarded advertisements through the engine's ad service. InitSvc must come first: it
 * stores the main thread, the unit ids and the service that later calls use. Once the service is
 * ready, one advertisement per reward is created and loaded; ShowRewardedAd opens a showing, the
 * reward event pays for it and the close event loads a replacement. Both events act only while
 * m_showingOpen holds, and onMainThread keeps their work on the main thread.
 */
#include "game/shop/ads_svc.h"

#include "engine/engine.h"
#include "engine/local_ads.h"
#include "game/config/language_svc.h"
#include "game/core/saturating.h"
#include "game/core/windows.h"
#include "game/save/save_sys.h"
#include "game/shop/ads_settings.h"

namespace game {

namespace {

// Our local advertisement is a stand-in; its screen says so in the player's language.
constexpr int kStandInText = 7800;

void forEachPresentHero(const std::function<void(SaveSys&, int, const HeroInfo&)>& act) {
  SaveSys* save = SaveSys::Instance;
  if (!save) return;
  for (int hero = 0; hero < kHeroCount; ++hero)
    if (save->isHeroPresent(hero)) act(*save, hero, save->m_heroInfoArray[hero]);
}

}  // namespace

void AdsSvc::InitSvc() {
  publishInstance();
  // onMainThread compares against this id, so InitSvc has to run on the main thread.
  m_mainThread = std::this_thread::get_id();
  adUnitId_DeadRelive = ads_settings::kAdUnitDeadRelive;
  adUnitId_FreeGold = ads_settings::kAdUnitFreeGold;
  m_AdWnd = windowOnRoot<AdWnd>(object(), "AdWnd");
  m_service = &engine::adService(*engine());
  m_service->setIosAppPauseOnBackground(true);
  m_service->setRequestConfiguration(
      {engine::ChildDirectedTreatment::Unset, {ads_settings::kSimulatorDevice, ads_settings::kTestDevice}});
  engine::Weak<AdsSvc> self(this);
  m_service->initialize([self](const engine::InitStatus& status) {
    if (AdsSvc* ads = self.get()) ads->HandleInitCompleteAction(status);
  });
}

void AdsSvc::HandleInitCompleteAction(const engine::InitStatus& /*initstatus*/) {
  engine::Weak<AdsSvc> self(this);
  // The advertisements are created on the main thread, whichever thread reported the completion;
  // the weak reference drops the work if the component is gone by then.
  m_service->runOnMainThreadNextFrame([self] {
    AdsSvc* ads = self.get();
    if (!ads) return;
    ads->engine()->log().info("ads", "Initialization complete");
    ads->rewardedAd_DeadRelive = ads->RequestAndLoadRewardedAd(ads->adUnitId_DeadRelive);
    ads->rewardedAd_FreeGold = ads->RequestAndLoadRewardedAd(ads->adUnitId_FreeGold);
  });
}

std::shared_ptr<engine::RewardedAd> AdsSvc::RequestAndLoadRewardedAd(const std::string& adUnitId) {
  std::shared_ptr<engine::RewardedAd> ad = m_service->createRewardedAd(adUnitId);
  // Subscribing before the load means an event raised during it still finds its handler.
  subscribe(*ad);
  ad->load(engine::AdRequest{});
  return ad;
}

void AdsSvc::subscribe(engine::RewardedAd& ad) {
  engine::Weak<AdsSvc> self(this);
  ad.loaded.subscribe([self] {
    if (AdsSvc* ads = self.get()) ads->H_OnAdLoaded();
  });
  ad.failedToLoad.subscribe([self](const engine::AdError& error) {
    if (AdsSvc* ads = self.get()) ads->H_OnAdFailedToLoad(error);
  });
  ad.opening.subscribe([self] {
    if (AdsSvc* ads = self.get()) ads->H_OnAdOpening();
  });
  ad.failedToShow.subscribe([self](const engine::AdError& error) {
    if (AdsSvc* ads = self.get()) ads->H_OnAdFailedToShow(error);
  });
  ad.userEarnedReward.subscribe([self](const engine::Reward& reward) {
    if (AdsSvc* ads = self.get()) ads->H_OnUserEarnedReward(reward);
  });
  ad.closed.subscribe([self] {
    if (AdsSvc* ads = self.get()) ads->H_OnAdClosed();
  });
}

void AdsSvc::ShowRewardedAd(int unitType) {
  m_curUnitType = static_cast<AdUnitType>(unitType);
  // This copy keeps the advertisement alive through show(), even if a close event during it
  // replaces the member.
  std::shared_ptr<engine::RewardedAd> ad;
  if (unitType == AdUnitType_FreeGold)
    ad = rewardedAd_FreeGold;
  else if (unitType == AdUnitType_DeadRelive)
    ad = rewardedAd_DeadRelive;
  else
    return;
  if (!ad) {
    engine()->log().info("ads", "Rewarded ad is not ready yet.");
    return;
  }
  if (auto* local = dynamic_cast<engine::LocalAdService*>(m_service); local && LanguageSvc::Instance)
    local->setOverlayCaption(LanguageSvc::Instance->getLanguageString(kStandInText));
  // Both flags are set before show(), since an event raised inside it would otherwise be ignored
  // as belonging to no showing.
  m_showingOpen = true;
  m_showingPaid = false;
  ad->show();
}

void AdsSvc::showAdWnd(bool isShow) {
  if (AdWnd* wnd = m_AdWnd.get()) wnd->SetWndState(isShow);
}

bool AdsSvc::reviveWithAd(std::function<void()> restartBattle) {
  if (!rewardedAd_DeadRelive) return false;
  // The quarter is a whole-number division: a maximum of 101 gives 25.
  forEachPresentHero([](SaveSys& save, int hero, const HeroInfo& info) {
    save.setRoleCurHp(hero, info.m_maxHp / 4);
    save.setRoleCurMp(hero, info.m_maxMp / 4);
  });
  // Stored before the showing starts, because H_OnAdClosed takes it from here.
  m_afterRevive = std::move(restartBattle);
  ShowRewardedAd(AdUnitType_DeadRelive);
  return true;
}

void AdsSvc::H_OnUserEarnedReward(const engine::Reward& /*reward*/) {
  onMainThread([this] {
    // A reward event that arrives after the close pays nothing, as H_OnAdClosed has already ended
    // the showing.
    if (!m_showingOpen || m_showingPaid) return;
    m_showingPaid = true;
    if (m_curUnitType == AdUnitType_FreeGold) {
      if (SaveSys* save = SaveSys::Instance) save->m_adNum = satAdd(save->m_adNum, 1);
      showAdWnd(true);
    } else if (m_curUnitType == AdUnitType_DeadRelive) {
      forEachPresentHero([](SaveSys& save, int hero, const HeroInfo& info) {
        save.setRoleCurHp(hero, info.m_maxHp);
        save.setRoleCurMp(hero, info.m_maxMp);
      });
    }
  });
}

void AdsSvc::H_OnAdClosed() {
  onMainThread([this] {
    if (!m_showingOpen) return;
    m_showingOpen = false;
    if (m_curUnitType == AdUnitType_FreeGold) {
      rewardedAd_FreeGold = RequestAndLoadRewardedAd(adUnitId_FreeGold);
    } else if (m_curUnitType == AdUnitType_DeadRelive) {
      rewardedAd_DeadRelive = RequestAndLoadRewardedAd(adUnitId_DeadRelive);
      // The callback is taken out and the member cleared before the call, so a restart that asks
      // for another revival can store its own without losing it. A moved-from std::function has no
      // specified content, hence the explicit null.
      if (std::function<void()> restart = std::move(m_afterRevive)) {
        m_afterRevive = nullptr;
        restart();
      }
    }
  });
}

void AdsSvc::onMainThread(std::function<void()> work) {
  if (std::this_thread::get_id() == m_mainThread) return work();
  engine::Weak<AdsSvc> self(this);
  // The work may hold a plain pointer to this component, so the weak reference is checked just
  // before it runs.
  m_service->runOnMainThreadNextFrame([self, work = std::move(work)] {
    if (self.get()) work();
  });
}

}  // namespace game
