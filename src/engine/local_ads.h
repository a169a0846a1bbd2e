// The desktop ad service: a local "advertisement" overlay with a countdown and a close button.
//
// Like a mobile SDK, it produces its events on a thread of its own and hands them to the main thread, where
// subscribers run during the next frame's beginFrame. The main thread waits there for the worker to answer
// what earlier frames asked, so the same inputs always give the same events on the same frames.
#pragma once

#include <memory>
#include <thread>

#include "engine/ads.h"
#include "engine/engine.h"
#include "engine/main_thread_queue.h"

namespace engine {

class LocalRewardedAd;
class AdOverlay;
class Tweens;

class LocalAdService final : public Service, public AdService {
 public:
  // Seconds the viewer watches before the reward is due.
  static constexpr int kCountdownSeconds = 5;

  explicit LocalAdService(Engine& engine);
  ~LocalAdService() override;

  void beginFrame() override;

  // Desktop apps are not suspended by an advertisement: nothing to do.
  void setIosAppPauseOnBackground(bool /*pause*/) override {}
  void setRequestConfiguration(RequestConfiguration configuration) override;
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  void initialize(std::function<void(const InitStatus&)> onComplete) override;
  void runOnMainThreadNextFrame(std::function<void()> fn) override;
  std::shared_ptr<RewardedAd> createRewardedAd(std::string unitId) override;
  // The line the next overlays show under the countdown, saying what the screen stands for.
  void setOverlayCaption(std::string caption) { caption_ = std::move(caption); }

  // Console hooks: the showing ad pays its reward at once (as if the countdown ended) / closes.
  // False when no ad is showing.
  bool watchPending();
  bool closePending();

  std::thread::id workerThreadId() const;

 private:
  friend class LocalRewardedAd;
  class Worker;

  void load(const std::shared_ptr<LocalRewardedAd>& ad);
  void show(const std::shared_ptr<LocalRewardedAd>& ad);
  void failToShow(const std::shared_ptr<LocalRewardedAd>& ad, AdErrorCode code, std::string message);
  // The worker produces the event; it runs on the main thread in the next frame.
  void produce(std::function<void()> event);
  AdOverlay* showingOverlay() const;

  Engine& engine_;
  Tweens& tweens_;
  std::thread::id mainThread_;
  RequestConfiguration configuration_;
  std::string caption_;
  Weak<AdOverlay> overlay_;
  // Ads reach the service through this while it lives.
  std::shared_ptr<LocalAdService*> self_;
  MainThreadQueue mainQueue_;
  std::unique_ptr<Worker> worker_;  // after the queue: it stops before the queue goes
};

}  // namespace engine
