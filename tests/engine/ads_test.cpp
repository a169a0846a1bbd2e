/*
 * Drives the local rewarded-ad service through a real engine, one simulated frame at a time.
 * Requests such as load and show are answered by events that reach their handlers on the main
 * thread in a later frame, while the overlay itself appears and disappears at once. The tests
 * therefore alternate between acting, checking the overlay, running frames and comparing the
 * recorded event order. They cover the countdown and reward, the ways to close, refused requests,
 * and shutdown with events still queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ad_settings.h"
#include "engine/draw_order.h"
#include "engine/input.h"
#include "engine/local_ads.h"
#include "engine/widgets.h"

using engine::AdErrorCode;
using engine::Button;
using engine::Engine;
using engine::LocalAdService;
using engine::Object;
using engine::RewardedAd;
using engine::Text;

namespace {

// A running game with the local ad service.
struct World {
  // Must stay declared before ads: members are initialized in declaration order, and the
  // constructor takes the reference out of this engine.
  Engine engine;
  LocalAdService& ads;

  World() : ads(engine.service<LocalAdService>()) {
    engine.registerScene("Game", [](Engine&, Object& root) { root.addChild("Map"); });
    // An empty second scene, there so that a test can switch scenes under a showing ad.
    engine.registerScene("Battle", [](Engine&, Object&) {});
    engine.loadSceneNow("Game");
  }
  void frames(int n) {
    // Steps of a fixed 1/60 s make time countable: 60 frames are one second of countdown, whatever
    // the real clock does.
    for (int i = 0; i < n; ++i) engine.frame(1 / 60.f);
  }
  // The live overlay (a destroyed persistent root may linger in the engine's list).
  Object* overlay() const {
    for (const auto& root : engine.persistentRoots())
      if (root->name() == "AdOverlay" && !root->isDestroyed()) return root.get();
    return nullptr;
  }
  // Gives null both when no overlay is up and when it has no such part. Callers that use the
  // result directly rely on an ad showing at that moment.
  Object* overlayPart(std::string_view name) const {
    Object* o = overlay();
    return o ? o->findDescendant(name) : nullptr;
  }
  // Returns an ad that is ready to show. The frame after load() delivers the loaded event, so a
  // recorder attached to the result afterwards does not see it.
  std::shared_ptr<RewardedAd> loadedAd() {
    auto ad = ads.createRewardedAd(std::string(engine::ad_settings::kRewardedAdUnitId));
    ad->load({});
    frames(1);
    return ad;
  }
};

// Every event of one ad, in arrival order, and whether each arrived on the main thread.
struct Recorder {
  std::vector<std::string> events;
  std::vector<AdErrorCode> errors;
  engine::Reward reward;
  // Can go from true to false but not back, so one event on a wrong thread is remembered. It also
  // stays true when nothing arrives, so check it together with the events.
  bool allOnMainThread = true;

  // Call this on the main thread, since the calling thread is taken as the main one. The handlers
  // keep a pointer to this recorder, so it has to be alive whenever the ad delivers an event.
  void attach(RewardedAd& ad) {
    const std::thread::id mainThread = std::this_thread::get_id();
    auto note = [this, mainThread](const char* what) {
      events.emplace_back(what);
      allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
    };
    ad.loaded.subscribe([note] { note("loaded"); });
    ad.failedToLoad.subscribe([this, note](const engine::AdError& e) {
      // The code is kept apart from the event name, so errors holds one entry for each failure, to
      // load or to show, in order of arrival.
      errors.push_back(e.code);
      note("failedToLoad");
    });
    ad.opening.subscribe([note] { note("opening"); });
    ad.failedToShow.subscribe([this, note](const engine::AdError& e) {
      errors.push_back(e.code);
      note("failedToShow");
    });
    ad.userEarnedReward.subscribe([this, note](const engine::Reward& r) {
      reward = r;
      note("reward");
    });
    ad.closed.subscribe([note] { note("closed"); });
  }
};

using Events = std::vector<std::string>;

// What the player can read of the countdown. A missing part and an inactive one both give
// "(hidden)", so that result alone does not prove an overlay is up.
std::string countdownText(const World& world) {
  Object* countdown = world.overlayPart("AdCountdown");
  if (!countdown || !countdown->activeSelf()) return "(hidden)";
  return countdown->getComponent<Text>()->text;
}

TEST(LocalAds, EventsAreMadeOnTheWorkerAndDeliveredOnTheMainThreadNextFrame) {
  World world;
  Recorder recorder;
  auto ad = world.ads.createRewardedAd("unit");
  recorder.attach(*ad);
  const std::thread::id mainThread = std::this_thread::get_id();
  EXPECT_NE(world.ads.workerThreadId(), mainThread);
  EXPECT_NE(world.ads.workerThreadId(), std::thread::id{});

  bool initReady = false;
  bool initOnMain = false;
  bool followUpRan = false;
  bool fromOtherThreadOnMain = false;
  world.ads.initialize([&](const engine::InitStatus& status) {
    initReady = status.ready;
    initOnMain = std::this_thread::get_id() == mainThread;
    // Queued from inside a callback that is itself being delivered. It has to wait for the next
    // frame, or work that keeps asking for more work could hold up a single frame for good.
    world.ads.runOnMainThreadNextFrame([&followUpRan] { followUpRan = true; });
  });
  ad->load({});
  std::thread other([&] {
    world.ads.runOnMainThreadNextFrame([&fromOtherThreadOnMain, mainThread] {
      fromOtherThreadOnMain = std::this_thread::get_id() == mainThread;
    });
  });
  // Joining first makes sure the other thread's request is queued before the frame that should run
  // it.
  other.join();
  // Nothing may arrive before a frame runs, even if the worker has already finished.
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(initReady);
  EXPECT_FALSE(ad->canShow());

  world.frames(1);
  // One frame has to be enough however the threads are scheduled; there is no allowance here for a
  // late worker.
  EXPECT_EQ(recorder.events, Events{"loaded"});
  EXPECT_TRUE(recorder.allOnMainThread);
  EXPECT_TRUE(ad->canShow());
  EXPECT_TRUE(initReady);
  EXPECT_TRUE(initOnMain);
  EXPECT_TRUE(fromOtherThreadOnMain);
  EXPECT_FALSE(followUpRan) << "work asked for during a frame runs in the next one";
  world.frames(1);
  EXPECT_TRUE(followUpRan);
}

TEST(LocalAds, WatchedToTheEndTheCountdownRunsThenTheRewardComesBeforeClosed) {
  World world;
  Recorder recorder;
  auto ad = world.loadedAd();
  recorder.attach(*ad);
  ad->show();
  // The ad is used up by the call itself, before any frame has run.
  EXPECT_FALSE(ad->canShow());
  ASSERT_NE(world.overlay(), nullptr);
  EXPECT_EQ(countdownText(world), "5");

  // Adding up the steps puts the checks at frames 1, 59, 60, 120, 180, 240, 299 and 300. The digit
  // changes on each full second, so 59 still reads 5 and 60 reads 4, and the countdown disappears
  // at 300, after five seconds.
  const std::pair<int, const char*> countdown[] = {{1, "5"},  {58, "5"}, {1, "4"},  {60, "3"},
                                                   {60, "2"}, {60, "1"}, {59, "1"}, {1, "(hidden)"}};
  int elapsed = 0;
  for (auto [frames, shown] : countdown) {
    world.frames(frames);
    elapsed += frames;
    EXPECT_EQ(countdownText(world), shown) << "after " << elapsed << " frames";
  }
  // The countdown has just ended, but the reward is still on its way as an event and arrives one
  // frame later.
  EXPECT_EQ(recorder.events, Events{"opening"});
  world.frames(1);
  EXPECT_EQ(recorder.events, (Events{"opening", "reward"}));
  EXPECT_EQ(recorder.reward.type, engine::ad_settings::kLocalRewardType);
  EXPECT_EQ(recorder.reward.amount, engine::ad_settings::kLocalRewardAmount);

  world.overlayPart("AdClose")->getComponent<Button>()->click();
  EXPECT_EQ(world.overlay(), nullptr);
  // The overlay went with the click, while closed still needs a frame. Two seconds of further
  // frames would expose a second reward or a repeated closed.
  world.frames(120);
  EXPECT_EQ(recorder.events, (Events{"opening", "reward", "closed"}));
  EXPECT_TRUE(recorder.allOnMainThread);
}

TEST(LocalAds, ClosedEarlyGivesNoRewardAndClosedOnlyOnce) {
  World world;
  Recorder recorder;
  auto ad = world.loadedAd();
  recorder.attach(*ad);
  ad->show();
  // 100 frames are about 1.7 s, well short of the five seconds that earn the reward.
  world.frames(100);
  // The result tells whether there was an ad to close: true here, false when asked again two lines
  // below.
  EXPECT_TRUE(world.ads.closePending());
  EXPECT_EQ(world.overlay(), nullptr);
  EXPECT_FALSE(world.ads.closePending());
  EXPECT_FALSE(world.ads.watchPending());
  // Ten seconds, twice the countdown, so a countdown left running after the close would show up as
  // a reward.
  world.frames(600);
  EXPECT_EQ(recorder.events, (Events{"opening", "closed"}));
}

// Ways a showing overlay can be closed or lost, alone or together in one frame.
struct Closing {
  const char* name;
  std::function<void(World&)> close;
};

TEST(LocalAds, EveryWayOfClosingDeliversClosedExactlyOnce) {
  auto clickClose = [](World& w) { w.overlayPart("AdClose")->getComponent<Button>()->click(); };
  const Closing closings[] = {
      {"close button", clickClose},
      {"console", [](World& w) { w.ads.closePending(); }},
      {"button then console",
       [&](World& w) {
         // The click has already closed the ad, so the console call that follows must find nothing
         // left to close.
         clickClose(w);
         w.ads.closePending();
       }},
      {"overlay destroyed now", [](World& w) { w.overlay()->destroyImmediate(); }},
      {"overlay destroyed at end of frame", [](World& w) { w.overlay()->destroy(); }},
      {"button then overlay destroyed",
       [&](World& w) {
         // Fetched before the click, because overlay() no longer finds the object afterwards.
         Object* overlay = w.overlay();
         clickClose(w);
         overlay->destroyImmediate();
       }},
  };
  for (const Closing& closing : closings) {
    // A fresh engine and service for each case, so that events left over from one cannot count for
    // the next.
    World world;
    Recorder recorder;
    auto ad = world.loadedAd();
    recorder.attach(*ad);
    ad->show();
    // Gives opening time to arrive before the close; the ten frames afterwards cover closed and
    // any destruction put off to the end of a frame.
    world.frames(10);
    closing.close(world);
    world.frames(10);
    EXPECT_EQ(recorder.events, (Events{"opening", "closed"})) << closing.name;
    EXPECT_EQ(world.overlay(), nullptr) << closing.name;
    EXPECT_FALSE(world.ads.closePending()) << closing.name;
  }
}

TEST(LocalAds, ConsoleHooksPayAtOnceAndReportWhetherAnAdIsShowing) {
  World world;
  Recorder recorder;
  // With no ad showing, both hooks report false and do nothing that the recorder could see later.
  EXPECT_FALSE(world.ads.watchPending());
  EXPECT_FALSE(world.ads.closePending());
  auto ad = world.loadedAd();
  recorder.attach(*ad);
  ad->show();
  EXPECT_TRUE(world.ads.watchPending());
  EXPECT_TRUE(world.ads.watchPending());  // already paid: no second reward
  // Paying through the hook ends the countdown at once but leaves the overlay up until it is
  // closed.
  EXPECT_EQ(countdownText(world), "(hidden)");
  world.frames(1);
  EXPECT_EQ(recorder.events, (Events{"opening", "reward"}));
  world.frames(400);  // the countdown was stopped: it pays nothing more
  EXPECT_TRUE(world.ads.closePending());
  world.frames(1);
  EXPECT_EQ(recorder.events, (Events{"opening", "reward", "closed"}));
  EXPECT_FALSE(world.ads.watchPending());
}

TEST(LocalAds, OverlayIsAPersistentTopCanvasWhoseBackdropSwallowsTaps) {
  World world;
  // A game button under the middle of the screen.
  Object& hud = world.engine.activeScene()->root->addChild("Hud");
  hud.addComponent<engine::Canvas>();
  hud.setLocalPosition({640, 360});
  Object& gameButton = hud.addChild("Btn_Map");
  gameButton.setSize({200, 80});
  gameButton.addComponent<Button>().setHandler("onBtnMapClicked", [] {});
  auto& input = world.engine.service<engine::Input>();
  // Establishes that the game button can be tapped without an ad. Otherwise finding the backdrop
  // at the same point later would prove nothing.
  ASSERT_EQ(input.buttonAt({640, 360}), gameButton.getComponent<Button>());

  auto ad = world.loadedAd();
  ad->show();
  Object* overlay = world.overlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->getComponent<engine::Canvas>(), nullptr);
  EXPECT_GE(overlay->getComponent<engine::Canvas>()->sortOrder, 1000);

  Object* backdrop = world.overlayPart("AdBackdrop");
  ASSERT_NE(backdrop, nullptr);
  auto* swallow = backdrop->getComponent<Button>();
  ASSERT_NE(swallow, nullptr);
  EXPECT_TRUE(swallow->interactable);
  // With neither a handler name nor a callback, a tap ends at the backdrop: it is hit like a
  // button but triggers nothing.
  EXPECT_TRUE(swallow->handlerName.empty());
  EXPECT_FALSE(swallow->onClick);
  engine::Rect covered = engine::rectOf(*backdrop);
  EXPECT_EQ(covered.x, 0);
  EXPECT_EQ(covered.y, 0);
  EXPECT_EQ(covered.w, 1280);
  EXPECT_EQ(covered.h, 720);

  Object* close = world.overlayPart("AdClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getComponent<Button>()->handlerName, "onAdClose");
  EXPECT_TRUE(close->getComponent<Button>()->interactable);
  EXPECT_TRUE(covered.contains(engine::rectOf(*close).centre()));
  // Away from the close button the backdrop takes the tap; at the close button's centre, which it
  // also covers, the close button wins.
  EXPECT_EQ(input.buttonAt({640, 360}), swallow);
  EXPECT_EQ(input.buttonAt(engine::rectOf(*close).centre()), close->getComponent<Button>());

  // The topmost layer, with the close button drawn (and tapped) above the backdrop.
  auto layers = engine::drawLayers(world.engine);
  ASSERT_EQ(layers.back().canvas, overlay->getComponent<engine::Canvas>());
  const auto& drawn = layers.back().objects;
  // Objects later in the list are drawn later, so a higher position means on top.
  EXPECT_GT(std::find(drawn.begin(), drawn.end(), close) - drawn.begin(),
            std::find(drawn.begin(), drawn.end(), backdrop) - drawn.begin());

  // No words: only the countdown digits and the close glyph.
  overlay->walk([](Object& o) {
    if (auto* text = o.getComponent<Text>()) {
      // Empty text passes as well, since find_first_not_of finds nothing in it.
      EXPECT_TRUE(text->text == "x" || text->text.find_first_not_of("0123456789") == std::string::npos)
          << o.name() << ": " << text->text;
    }
  });

  world.engine.loadScene("Battle");
  world.frames(1);
  // The same pointer after the scene switch shows that the overlay was kept, not rebuilt.
  EXPECT_EQ(world.overlay(), overlay);
}

// Requests the service must refuse; the refusal arrives as an event on the ad, a frame later.
struct Refusal {
  const char* name;
  std::function<std::shared_ptr<RewardedAd>(World&)> act;
  Events events;
  AdErrorCode code;
};

TEST(LocalAds, RefusedRequestsArriveAsFailureEvents) {
  const Refusal refusals[] = {
      {"show before load",
       [](World& w) {
         auto ad = w.ads.createRewardedAd("unit");
         ad->show();
         return ad;
       },
       {"failedToShow"},
       AdErrorCode::NotLoaded},
      {"show while loading",
       [](World& w) {
         auto ad = w.ads.createRewardedAd("unit");
         ad->load({});
         // Loading becomes visible to the game when its event is delivered, so this show comes too
         // early even if the worker is done. The loaded event still arrives first, then the
         // refusal.
         ad->show();
         return ad;
       },
       {"loaded", "failedToShow"},
       AdErrorCode::NotLoaded},
      {"second show while showing",
       [](World& w) {
         auto ad = w.loadedAd();
         ad->show();
         // Flushes the opening event before the recorder is attached, leaving the refusal as the
         // one event to record.
         w.frames(1);
         ad->show();
         return ad;
       },
       {"failedToShow"},
       AdErrorCode::AlreadyShown},
      {"show again after close",
       [](World& w) {
         auto ad = w.loadedAd();
         ad->show();
         w.ads.closePending();
         w.frames(1);
         ad->show();
         return ad;
       },
       {"failedToShow"},
       AdErrorCode::AlreadyShown},
      {"another ad while one shows",
       [](World& w) {
         // The returned pointer is dropped at the end of this statement. For the second show to be
         // refused with AnotherAdShowing, the first ad must go on showing without the caller
         // holding it.
         w.loadedAd()->show();
         auto second = w.loadedAd();
         second->show();
         return second;
       },
       {"failedToShow"},
       AdErrorCode::AnotherAdShowing},
      {"load without a unit id",
       [](World& w) {
         // An empty unit id is accepted when the ad is created and refused when it is loaded.
         auto ad = w.ads.createRewardedAd("");
         ad->load({});
         return ad;
       },
       {"failedToLoad"},
       AdErrorCode::InvalidRequest},
      {"load after showing",
       [](World& w) {
         auto ad = w.loadedAd();
         ad->show();
         w.ads.closePending();
         w.frames(1);
         // An ad is good for one showing; loading it again does not renew it.
         ad->load({});
         return ad;
       },
       {"failedToLoad"},
       AdErrorCode::AlreadyShown},
  };
  for (const Refusal& refusal : refusals) {
    World world;
    Recorder recorder;
    auto ad = refusal.act(world);
    Object* overlayBefore = world.overlay();
    recorder.attach(*ad);  // only what arrives from now on
    world.frames(1);
    EXPECT_EQ(recorder.events, refusal.events) << refusal.name;
    EXPECT_EQ(recorder.errors, std::vector<AdErrorCode>{refusal.code}) << refusal.name;
    EXPECT_EQ(world.overlay(), overlayBefore) << refusal.name << ": a refusal opens or closes no overlay";
    // Longer than the countdown, so an ad that is still showing may pay its reward meanwhile. That
    // is why the errors are counted here and the events are not compared again.
    world.frames(400);
    EXPECT_EQ(recorder.errors.size(), 1u) << refusal.name;
  }
}

TEST(LocalAds, ShutdownStopsTheWorkerWithEventsPendingAndDeliversNothingMore) {
  // Each handler holds a copy of this pointer. The number counts deliveries, and the pointer's use
  // count reveals handlers that were not released.
  auto deliveries = std::make_shared<int>(0);
  std::weak_ptr<RewardedAd> showing;
  {
    // Held by pointer so that the engine and its service can be destroyed while the test still
    // owns ads.
    auto world = std::make_unique<World>();
    auto ad = world->loadedAd();
    ad->closed.subscribe([deliveries] { ++*deliveries; });
    ad->show();
    world->ads.watchPending();
    std::vector<std::shared_ptr<RewardedAd>> loading;
    // Enough requests to make it likely that the worker is still busy at shutdown. No frame runs
    // from here on, so none of their events is due.
    for (int i = 0; i < 500; ++i) {
      loading.push_back(world->ads.createRewardedAd("unit"));
      loading.back()->loaded.subscribe([deliveries] { ++*deliveries; });
      loading.back()->load({});
    }
    world->ads.initialize([deliveries](const engine::InitStatus&) { ++*deliveries; });
    world->ads.runOnMainThreadNextFrame([deliveries] { ++*deliveries; });
    showing = ad;
    world.reset();
    // The service is gone; its ads are inert.
    ad->load({});
    ad->show();
  }
  EXPECT_EQ(*deliveries, 0);
  // Once the block has released its ads, the local variable must be the one owner left; a higher
  // count would mean a queue or an ad outlived the service.
  EXPECT_EQ(deliveries.use_count(), 1) << "undelivered events still hold the game's handlers";
  EXPECT_TRUE(showing.expired());
}

}  // namespace
