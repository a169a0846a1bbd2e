#include "engine/local_ads.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/ad_settings.h"
#include "engine/focus.h"
#include "engine/tweens.h"
#include "engine/widgets.h"

namespace engine {

namespace {

constexpr int kOverlaySortOrder = 1000;  // above every window of the game
constexpr Vec2 kCanvasSize{1280, 720};

}  // namespace

// Stands in for the ad network's thread: it answers requests in the order they were made and hands the
// answers to the main thread. Answers carry their captures through untouched, so nothing of the game's
// is ever released on this thread.
class LocalAdService::Worker {
 public:
  explicit Worker(MainThreadQueue& out) : out_(out), thread_([this] { run(); }) {}

  // Stops at once; requests not answered yet are dropped here, on the main thread.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void submit(std::uint64_t frame, std::function<void()> event) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back({frame, std::move(event)});
    }
    wake_.notify_one();
  }

  // Returns once every request submitted so far has been answered.
  void waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return requests_.empty() && !busy_; });
  }

  std::thread::id id() const { return thread_.get_id(); }

 private:
  struct Request {
    std::uint64_t frame;
    std::function<void()> event;
  };

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
      if (stopping_) return;
      Request request = std::move(requests_.front());
      requests_.pop_front();
      busy_ = true;
      lock.unlock();
      out_.post(request.frame, std::move(request.event));
      lock.lock();
      busy_ = false;
      if (requests_.empty()) idle_.notify_all();
    }
  }

  MainThreadQueue& out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Request> requests_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts running once everything above exists
};

class LocalRewardedAd final : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  enum class State { New, Loading, Loaded, Shown };

  LocalRewardedAd(std::weak_ptr<LocalAdService*> service, std::string unitId)
      : service_(std::move(service)), unitId_(std::move(unitId)) {}

  const std::string& unitId() const override { return unitId_; }
  void load(const AdRequest& /*request*/) override {
    if (auto service = service_.lock()) (*service)->load(shared_from_this());
  }
  bool canShow() const override { return state == State::Loaded; }
  void show() override {
    if (auto service = service_.lock()) (*service)->show(shared_from_this());
  }

  State state = State::New;

 private:
  std::weak_ptr<LocalAdService*> service_;
  std::string unitId_;
};

// The local advertisement's screen, on its root: a backdrop that swallows taps, a countdown and a close
// button. It reports what the viewer did, each at most once; however it goes away, it reports closing.
class AdOverlay final : public Component {
 public:
  AdOverlay(std::function<void()> rewardDue, std::function<void()> closed)
      : rewardDue_(std::move(rewardDue)), closed_(std::move(closed)) {}

  // Builds the overlay as a persistent root; the active scene must exist.
  static AdOverlay& open(Engine& engine, Tweens& tweens, const std::string& caption,
                         std::function<void()> rewardDue, std::function<void()> closed);

  bool isOpen() const { return !hasClosed_; }

  void payReward() {
    if (rewarded_ || hasClosed_) return;
    rewarded_ = true;
    countdown_.kill();
    if (Text* t = countdownText_.get()) t->object().setActive(false);
    rewardDue_();
  }

  void close() {
    if (hasClosed_) return;
    finish();
    object().destroyImmediate();
  }

  void onDestroy() override {
    if (!hasClosed_) finish();
  }

 private:
  // Shows the whole seconds left, counted with the frame time; the reward is due when it ends.
  void startCountdown(Tweens& tweens, Text& text) {
    countdownText_ = &text;
    text.text = std::to_string(LocalAdService::kCountdownSeconds);
    Sequence& countdown = tweens.sequence(object());
    for (int left = LocalAdService::kCountdownSeconds - 1; left > 0; --left)
      countdown.interval(1).callback([shown = countdownText_, left] {
        if (Text* t = shown.get()) t->text = std::to_string(left);
      });
    countdown_ = countdown.interval(1).onComplete([this] { payReward(); }).handle();
  }

  void finish() {
    hasClosed_ = true;
    countdown_.kill();
    closed_();
  }

  std::function<void()> rewardDue_;
  std::function<void()> closed_;
  Weak<Text> countdownText_;
  TweenHandle countdown_;
  bool rewarded_ = false;
  bool hasClosed_ = false;
};

AdOverlay& AdOverlay::open(Engine& engine, Tweens& tweens, const std::string& caption,
                           std::function<void()> rewardDue, std::function<void()> closed) {
  auto root = std::make_unique<Object>("AdOverlay");
  root->setTag(kModalLayerTag);  // keys, like taps, go to the overlay alone
  root->setLocalPosition(kCanvasSize * 0.5f);
  root->setSize(kCanvasSize);
  root->addComponent<Canvas>().sortOrder = kOverlaySortOrder;

  Object& backdrop = root->addChild("AdBackdrop");
  backdrop.setSize(kCanvasSize);
  backdrop.addComponent<Image>().color = {0, 0, 0, 220};
  backdrop.addComponent<Button>();  // no handler: taps on the game behind are swallowed

  Object& screen = root->addChild("AdScreen");
  screen.setSize({960, 540});
  screen.addComponent<Image>().color = {46, 46, 58, 255};

  // What stands in for the advertisement, in the player's words.
  Object& captionLine = root->addChild("AdCaption");
  captionLine.setSize({880, 120});
  Text& captionText = captionLine.addComponent<Text>();
  captionText.text = caption;
  captionText.fontSize = 36;
  captionText.align = TextAlign::Center;

  Object& countdown = root->addChild("AdCountdown");
  countdown.setLocalPosition({-572, -304});
  countdown.setSize({96, 72});
  Text& countdownText = countdown.addComponent<Text>();
  countdownText.fontSize = 40;
  countdownText.align = TextAlign::Center;

  Object& close = root->addChild("AdClose");
  close.setLocalPosition({584, -304});
  close.setSize({72, 72});
  close.addComponent<Image>().color = {90, 90, 104, 255};
  Text& cross = close.addComponent<Text>();
  cross.text.assign(1, 'x');  // assigning the literal trips a false -Wrestrict in g++ 12
  cross.fontSize = 40;
  cross.align = TextAlign::Center;
  AdOverlay& overlay = root->addComponent<AdOverlay>(std::move(rewardDue), std::move(closed));
  Button& closeButton = close.addComponent<Button>();
  closeButton.setHandler("onAdClose", [&overlay] { overlay.close(); });
  closeButton.back = true;  // Escape and the gamepad's B close the advertisement

  Object& placed = engine.activeScene()->root->adopt(std::move(root));
  engine.markPersistent(placed);
  overlay.startCountdown(tweens, countdownText);
  return overlay;
}

LocalAdService::LocalAdService(Engine& engine)
    : engine_(engine),
      // Made now: a service created inside another service's frame hook would disturb the engine's loop.
      tweens_(engine.service<Tweens>()),
      mainThread_(std::this_thread::get_id()),
      self_(std::make_shared<LocalAdService*>(this)),
      worker_(std::make_unique<Worker>(mainQueue_)) {}

LocalAdService::~LocalAdService() {
  self_.reset();
  worker_.reset();
}

void LocalAdService::beginFrame() {
  worker_->waitIdle();
  mainQueue_.runDue(engine_.frameCount());
}

void LocalAdService::setRequestConfiguration(RequestConfiguration configuration) {
  configuration_ = std::move(configuration);
}

void LocalAdService::initialize(std::function<void(const InitStatus&)> onComplete) {
  produce([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(InitStatus{true});
  });
}

void LocalAdService::runOnMainThreadNextFrame(std::function<void()> fn) {
  // Other threads cannot read the frame counter safely; their work runs at the next frame's start.
  std::uint64_t frame = std::this_thread::get_id() == mainThread_ ? engine_.frameCount() : 0;
  mainQueue_.post(frame, std::move(fn));
}

std::shared_ptr<RewardedAd> LocalAdService::createRewardedAd(std::string unitId) {
  return std::make_shared<LocalRewardedAd>(self_, std::move(unitId));
}

bool LocalAdService::watchPending() {
  AdOverlay* overlay = showingOverlay();
  if (overlay) overlay->payReward();
  return overlay != nullptr;
}

bool LocalAdService::closePending() {
  AdOverlay* overlay = showingOverlay();
  if (overlay) overlay->close();
  return overlay != nullptr;
}

std::thread::id LocalAdService::workerThreadId() const {
  return worker_->id();
}

void LocalAdService::load(const std::shared_ptr<LocalRewardedAd>& ad) {
  if (ad->unitId().empty()) {
    produce([ad] { ad->failedToLoad.emit({AdErrorCode::InvalidRequest, "no ad unit id"}); });
    return;
  }
  switch (ad->state) {
    case LocalRewardedAd::State::New:
      ad->state = LocalRewardedAd::State::Loading;
      produce([ad] {
        ad->state = LocalRewardedAd::State::Loaded;
        ad->loaded.emit();
      });
      return;
    case LocalRewardedAd::State::Loading:
    case LocalRewardedAd::State::Loaded:
      return;  // the load under way answers
    case LocalRewardedAd::State::Shown:
      produce([ad] {
        ad->failedToLoad.emit({AdErrorCode::AlreadyShown, "an ad shows once: create a new one"});
      });
      return;
  }
}

void LocalAdService::show(const std::shared_ptr<LocalRewardedAd>& ad) {
  if (ad->state == LocalRewardedAd::State::Shown)
    return failToShow(ad, AdErrorCode::AlreadyShown, "this ad has been shown already");
  if (ad->state != LocalRewardedAd::State::Loaded)
    return failToShow(ad, AdErrorCode::NotLoaded, "the ad has not loaded");
  if (showingOverlay()) return failToShow(ad, AdErrorCode::AnotherAdShowing, "another ad is showing");
  if (!engine_.activeScene()) return failToShow(ad, AdErrorCode::NoScene, "no scene to show the ad over");
  ad->state = LocalRewardedAd::State::Shown;
  auto rewardDue = [this, ad] {
    Reward reward{std::string(ad_settings::kLocalRewardType), ad_settings::kLocalRewardAmount};
    produce([ad, reward] { ad->userEarnedReward.emit(reward); });
  };
  auto closed = [this, ad] { produce([ad] { ad->closed.emit(); }); };
  overlay_ = &AdOverlay::open(engine_, tweens_, caption_, rewardDue, closed);
  produce([ad] { ad->opening.emit(); });
}

void LocalAdService::failToShow(const std::shared_ptr<LocalRewardedAd>& ad, AdErrorCode code,
                                std::string message) {
  produce([ad, error = AdError{code, std::move(message)}] { ad->failedToShow.emit(error); });
}

void LocalAdService::produce(std::function<void()> event) {
  worker_->submit(engine_.frameCount(), std::move(event));
}

AdOverlay* LocalAdService::showingOverlay() const {
  AdOverlay* overlay = overlay_.get();
  return overlay && overlay->isOpen() ? overlay : nullptr;
}

AdService& adService(Engine& engine) {
  return engine.service<LocalAdService>();
}

}  // namespace engine
