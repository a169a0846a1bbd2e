// The rewarded-video advertising service: the operations a mobile ad SDK offers, in the shape the game uses.
//
// Guarantees: every event reaches subscribers on the main thread; when the viewer watched long enough the
// earned-reward event comes before the closed event; the closed event comes once per showing, rewarded or
// not.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The child-directed treatment tag; Unset sends none.
enum class ChildDirectedTreatment { Unset, True, False };

struct RequestConfiguration {
  ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::Unset;
  std::vector<std::string> testDeviceIds;
};

struct InitStatus {
  bool ready = false;
};

// Per-request targeting; the game sends it empty.
struct AdRequest {};

enum class AdErrorCode {
  InvalidRequest,    // e.g. no ad unit id
  NotLoaded,         // shown before it loaded
  AlreadyShown,      // an ad object shows once
  AnotherAdShowing,  // one advertisement at a time
  NoScene,           // nothing to show it over
};

struct AdError {
  AdErrorCode code;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// Handlers subscribed to one kind of event.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Called by the service, on the main thread. Handlers added meanwhile wait for the next event.
  void emit(const Args&... args) const {
    for (std::size_t i = 0, n = handlers_.size(); i < n; ++i) {
      Handler handler = handlers_[i];  // a copy: subscribing during the call may move the stored ones
      handler(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

// One rewarded advertisement: loaded once, shown once.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual const std::string& unitId() const = 0;
  virtual void load(const AdRequest& request) = 0;
  // Loaded and not shown yet.
  virtual bool canShow() const = 0;
  virtual void show() = 0;

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<> opening;
  AdEvent<AdError> failedToShow;
  AdEvent<Reward> userEarnedReward;
  AdEvent<> closed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // iOS only: pause the app while an advertisement is in front.
  virtual void setIosAppPauseOnBackground(bool pause) = 0;
  virtual void setRequestConfiguration(RequestConfiguration configuration) = 0;
  // onComplete runs on the main thread.
  virtual void initialize(std::function<void(const InitStatus&)> onComplete) = 0;
  // From any thread: fn runs on the main thread during the next frame.
  virtual void runOnMainThreadNextFrame(std::function<void()> fn) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(std::string unitId) = 0;
};

// The platform's ad service for this engine.
AdService& adService(Engine& engine);

}  // namespace engine
