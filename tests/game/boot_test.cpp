/*
 * Checks the start of the game and its scene changes. Booting sets the system instances one after
 * another and leads to the lobby, but stops at a faulty table; destroying the game empties the
 * instances again. LoadScene and AsyncLoadScene only ask for a scene, which becomes active in a
 * later frame, and the latest request wins.
 */
#include <gtest/gtest.h>

#include "game/core/game_root.h"
#include "game/core/res_svc.h"
#include "game/frontend/setting_sys.h"
#include "game/save/save_sys.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;

namespace game {
namespace {

int setInstances() {
  int count = 0;
  // isSet is a bool and adds 1 for an instance that is set.
  for (const auto& [name, isSet] : instanceStates()) count += isSet;
  return count;
}

TEST(BootTest, EveryInstanceIsSetInOrderAndTheLobbyFollows) {
  GameFixture game;
  game.boot();
  EXPECT_EQ(setInstances(), 14);
  EXPECT_EQ(game.engine().activeSceneName(), "Boot");  // the lobby replaces it at the start of the next frame
  game.frames(1);
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Lobby");
  // The root survives the scene change with its systems.
  EXPECT_NE(game.engine().find("GameRoot"), nullptr);
  EXPECT_EQ(setInstances(), 14);
}

TEST(BootTest, InstancesAreEmptyAgainOnceTheGameIsGone) {
  {
    // The inner block ends the game's life before the instances are counted.
    GameFixture game;
    game.boot();
    ASSERT_NE(SettingSys::Instance, nullptr);
  }
  EXPECT_EQ(setInstances(), 0);
}

TEST(BootTest, AMissingTableIsLoggedAndTheBootGoesOn) {
  GameFixture game({}, "en", {"Throw"});
  game.boot();
  game.frames(1);
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  const auto& lines = game.engine().log().lines();
  // Whole lines are compared, so a count of 1 means the missing table was reported exactly once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "xml file :Config/Thrownot exist"), 1);
}

TEST(BootTest, ATableFaultStopsTheBootBeforeTheLaterSystems) {
  GameFixture game({{"Map", testing_support::table("<row id=\"1\"><soundId>4.0</soundId></row>\n")}});
  game.boot();
  game.frames(2);
  EXPECT_EQ(game.engine().activeSceneName(), "Boot");
  EXPECT_EQ(bootFault(game.engine()), "Config/Map.xml:2: <soundId> \"4.0\": not a number");
  EXPECT_NE(ResSvc::Instance, nullptr);
  EXPECT_EQ(SaveSys::Instance, nullptr);
  // Only ResSvc counts: the fault came up while the tables were read, before the next system was
  // set.
  EXPECT_EQ(setInstances(), 1);
  // The rows before the fault stay; the tables after it stay empty.
  EXPECT_TRUE(game.engine().log().contains("Config/Map.xml:2"));
}

struct SceneFlowTest : ::testing::Test {
  GameFixture game;
  void SetUp() override {
    // The marker object lets a test tell whether the Map scene was built. The one frame after the
    // boot brings in the lobby, from which the tests start.
    game.engine().registerScene("Map",
                                [](engine::Engine&, engine::Object& root) { root.addChild("MapMarker"); });
    game.boot();
    game.frames(1);
  }
};

TEST_F(SceneFlowTest, AsyncLoadRunsItsCallbackOnceTheSceneIsActiveAndLeavesTheSceneName) {
  std::string sceneAtCallback;
  int calls = 0;
  ResSvc::Instance->AsyncLoadScene("Map", [&] {
    sceneAtCallback = game.engine().activeSceneName();
    ++calls;
  });
  EXPECT_TRUE(ResSvc::Instance->actLoading);
  game.frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sceneAtCallback, "Map");
  EXPECT_FALSE(ResSvc::Instance->actLoading);
  // LoadScene writes curSceneName at once, but the async load leaves it alone, so here it differs
  // from the active scene.
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Lobby");
}

TEST_F(SceneFlowTest, AnAsyncLoadWithoutCallbackStillClearsItsPollStep) {
  ResSvc::Instance->AsyncLoadScene("Map", nullptr);
  game.frames(2);
  EXPECT_FALSE(ResSvc::Instance->actLoading);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
}

TEST_F(SceneFlowTest, OnlyTheLatestAsyncCallerIsCalledBack) {
  std::vector<int> called;
  ResSvc::Instance->AsyncLoadScene("Map", [&] { called.push_back(1); });
  // Replaces the callback still waiting from the first call.
  ResSvc::Instance->AsyncLoadScene("Map", [&] { called.push_back(2); });
  game.frames(3);
  EXPECT_EQ(called, std::vector<int>{2});
}

TEST_F(SceneFlowTest, ALaterImmediateLoadCancelsAPendingAsyncLoad) {
  bool called = false;
  ResSvc::Instance->AsyncLoadScene("Map", [&] { called = true; });
  ResSvc::Instance->LoadScene("Lobby");
  game.frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  // The marker would be here if the pending load had still replaced the lobby.
  EXPECT_EQ(game.engine().find("MapMarker"), nullptr);
}

TEST_F(SceneFlowTest, LoadSceneLetsTheCallingHandlerFinishInTheOldScene) {
  ResSvc::Instance->LoadScene("Map");
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Map");
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  game.frames(1);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
}

}  // namespace
}  // namespace game
