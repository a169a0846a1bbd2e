/*
 * Checks when scenes change and what outlives the change. loadScene and loadSceneAsync only file a
 * request, and the next engine.frame carries it out; loadSceneNow switches at once. Each
 * registered scene builds one object named after it, so finding a marker tells which scene's
 * objects are alive.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

using engine::Component;
using engine::Engine;
using engine::Object;

namespace {

struct SceneTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    for (const char* name : {"First", "Second", "Third"})
      engine.registerScene(name,
                           [name](Engine&, Object& root) { root.addChild(std::string(name) + "Marker"); });
    ASSERT_TRUE(engine.loadSceneNow("First"));
  }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheStartOfTheNextFrameSoTheHandlerFinishesInTheOldScene) {
  std::string sceneSeenAfterRequest;
  engine.loadScene("Second");
  // Read between the request and the frame, where the old scene must still be whole.
  sceneSeenAfterRequest = engine.activeSceneName();
  EXPECT_NE(engine.find("FirstMarker"), nullptr);
  EXPECT_EQ(sceneSeenAfterRequest, "First");
  engine.frame(1 / 60.f);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.find("FirstMarker"), nullptr);
  EXPECT_NE(engine.find("SecondMarker"), nullptr);
}

TEST_F(SceneTest, AsyncProgressReachesOneOnlyWhenTheNewSceneIsActive) {
  auto op = engine.loadSceneAsync("Second");
  EXPECT_LT(op->progress, 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "First");
  engine.frame(1 / 60.f);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST_F(SceneTest, ALaterRequestCancelsAPendingAsyncLoad) {
  // The handle stays readable after the request is dropped; cancelled tells this apart from a load
  // still waiting.
  auto first = engine.loadSceneAsync("Second");
  engine.loadScene("Third");
  engine.frame(1 / 60.f);
  EXPECT_EQ(engine.activeSceneName(), "Third");
  EXPECT_TRUE(first->cancelled);
  EXPECT_LT(first->progress, 1.0f);
}

TEST_F(SceneTest, PersistentRootSurvivesSceneChangesAndIsFound) {
  struct Counter : Component {
    explicit Counter(int& updates) : updates(updates) {}
    void update(float) override { ++updates; }
    // A reference to the test's own counter, so the count can be read without reaching into the
    // component.
    int& updates;
  };
  int updates = 0;
  Object& root = engine.activeScene()->root->addChild("GameRoot");
  root.addComponent<Counter>(updates);
  root.addChild("Child").setTag("keep");
  // Marking the root is enough: its child is found again after both changes.
  engine.markPersistent(root);
  engine.loadScene("Second");
  engine.frame(1 / 60.f);
  engine.loadScene("Third");
  engine.frame(1 / 60.f);
  // One update for each of the two frames, although each of them also switched scenes.
  EXPECT_EQ(updates, 2);
  EXPECT_NE(engine.find("GameRoot"), nullptr);
  EXPECT_NE(engine.findWithTag("keep"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Third");
}

TEST_F(SceneTest, ADestroyedPersistentRootLeavesTheEngine) {
  Object& overlay = engine.activeScene()->root->addChild("Overlay");
  engine.markPersistent(overlay);
  ASSERT_EQ(engine.persistentRoots().size(), 1u);
  overlay.destroyImmediate();
  // The root is off the list and no longer found at once, before any frame has run.
  EXPECT_TRUE(engine.persistentRoots().empty());
  EXPECT_EQ(engine.find("Overlay"), nullptr);
  engine.frame(1 / 60.f);  // the memory goes at the end of the frame
}

TEST_F(SceneTest, OldSceneObjectsGetOnDestroyWhenReplaced) {
  struct Flag : Component {
    explicit Flag(bool& destroyed) : destroyed(destroyed) {}
    void onDestroy() override { destroyed = true; }
    bool& destroyed;
  };
  bool destroyed = false;
  engine.find("FirstMarker")->addComponent<Flag>(destroyed);
  engine.loadScene("Second");
  // The request alone destroys nothing; onDestroy comes with the switch inside the frame.
  EXPECT_FALSE(destroyed);
  engine.frame(1 / 60.f);
  EXPECT_TRUE(destroyed);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndLeavesAnEmptyScene) {
  engine.loadScene("Nowhere");
  engine.frame(1 / 60.f);
  EXPECT_TRUE(engine.log().contains("cannot load scene Nowhere"));
  // The old scene is gone even though the new one could not be built.
  EXPECT_EQ(engine.find("FirstMarker"), nullptr);
}

}  // namespace
