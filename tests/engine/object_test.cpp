/*
 * Pins down the life of objects and components: when hooks run, how activation and destruction
 * take effect, how positions compose and how lookups walk the tree. Most tests attach a
 * journalling component below an empty scene's root, run frames and compare the whole journal,
 * which catches extra or misplaced calls as well as absent ones. Some effects are immediate and
 * others wait for a frame, so where the frame calls stand matters.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

using engine::Component;
using engine::Engine;
using engine::Object;

namespace {

// Records every hook it sees into a shared journal.
struct Probe : Component {
  explicit Probe(std::vector<std::string>& journal, std::string id = "p")
      : journal(journal), id(std::move(id)) {}
  void awake() override { journal.push_back(id + ".awake"); }
  void start() override { journal.push_back(id + ".start"); }
  void update(float) override { journal.push_back(id + ".update"); }
  void onDestroy() override { journal.push_back(id + ".destroy"); }
  // Held by reference so the entries survive the component; the journal must therefore outlive the
  // object that carries it.
  std::vector<std::string>& journal;
  std::string id;
};

struct Fixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports onDestroy
  Engine engine;
  Object& sceneRoot() { return engine.activeScene()->root.operator*(); }
  void SetUp() override {
    engine.registerScene("Empty", [](Engine&, Object&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
  }
};

using ObjectTest = Fixture;

// The first check comes before any frame, which shows that awake runs inside addComponent while
// start waits for the first frame.
TEST_F(ObjectTest, HooksRunAwakeOnAttachStartBeforeFirstUpdateThenEveryFrame) {
  Object& o = sceneRoot().addChild("A");
  o.addComponent<Probe>(journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake"}));
  engine.frame(1 / 60.f);
  engine.frame(1 / 60.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.start", "p.update", "p.update"}));
}

TEST_F(ObjectTest, GetOrAddComponentAddsOnlyWhenMissing) {
  struct Counter : Component {
    void awake() override { ++awakes; }
    int awakes = 0;
  };
  Object& o = sceneRoot().addChild("A");
  Counter& added = o.getOrAddComponent<Counter>();
  // Comparing addresses shows that the second call returned the existing component, not an equal
  // new one.
  EXPECT_EQ(&o.getOrAddComponent<Counter>(), &added);
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_EQ(added.awakes, 1);
}

// Attaching to an inactive object holds awake back, and neither adopting it nor a frame releases
// it. Activation runs awake at once; switching off and on again does not repeat it, and start
// still waits for a frame.
TEST_F(ObjectTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  auto detached = std::make_unique<Object>("Hidden");
  detached->setActive(false);
  detached->addComponent<Probe>(journal);
  Object& o = sceneRoot().adopt(std::move(detached));
  engine.frame(0.1f);
  EXPECT_TRUE(journal.empty());
  o.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake"}));
  o.setActive(false);
  o.setActive(true);
  engine.frame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.start", "p.update"}));
}

// The child keeps its own flag when the parent is switched off. It had already woken while active,
// so the journal shows awake but no start or update.
TEST_F(ObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
  Object& parent = sceneRoot().addChild("Parent");
  Object& child = parent.addChild("Child");
  child.addComponent<Probe>(journal);
  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  engine.frame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake"}));
}

TEST_F(ObjectTest, ImmediateDestructionLeavesTheTreeAtOnceAndWeakRefsExpire) {
  Object& parent = sceneRoot().addChild("Parent");
  Object& a = parent.addChild("A");
  parent.addChild("B").addComponent<Probe>(journal, "b");
  // The plain reference to A dangles after the call below, so only the weak one may be asked about
  // it.
  engine::Weak<Object> weakA(&a);
  parent.destroyChildrenImmediate();
  EXPECT_TRUE(parent.children().empty());
  EXPECT_FALSE(weakA);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.awake", "b.destroy"}));
}

// A component may go on using its object after asking for destruction, since the object leaves the
// tree only as the frame ends.
TEST_F(ObjectTest, DeferredDestructionWaitsForTheEndOfTheFrame) {
  struct SelfDestroyer : Component {
    explicit SelfDestroyer(bool& stillThere) : stillThere(stillThere) {}
    void update(float) override {
      object().destroy();
      stillThere = object().parent() != nullptr && !object().isDestroyed();
    }
    // Refers to the test's local because the component itself is gone by the time the result is
    // read.
    bool& stillThere;
  };
  bool stillThere = false;
  Object& o = sceneRoot().addChild("Doomed");
  o.addComponent<SelfDestroyer>(stillThere);
  engine::Weak<Object> weak(&o);
  engine.frame(0.1f);
  EXPECT_TRUE(stillThere);  // still in the tree for the rest of the frame
  EXPECT_FALSE(weak);
  EXPECT_EQ(sceneRoot().child("Doomed"), nullptr);
}

TEST_F(ObjectTest, ComponentDestroyingASiblingDuringUpdateIsSafe) {
  struct Killer : Component {
    void update(float) override {
      if (Object* victim = object().parent()->child("Victim")) victim->destroyImmediate();
    }
  };
  // Added first so that its update comes before the victim's turn in the same pass.
  sceneRoot().addChild("Killer").addComponent<Killer>();
  sceneRoot().addChild("Victim").addComponent<Probe>(journal);
  engine.frame(0.1f);
  // The victim was destroyed before its turn in the pass: it never starts or updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.destroy"}));
}

TEST_F(ObjectTest, PositionsComposeThroughParentsAndScale) {
  Object& parent = sceneRoot().addChild("Parent");
  parent.setLocalPosition({10, 5});
  parent.setLocalScale({2, 2});
  Object& child = parent.addChild("Child");
  child.setLocalPosition({1, -1});
  // Parent position plus scaled local position: 10 + 2 * 1 = 12 and 5 + 2 * -1 = 3. Setting the
  // world position solves the reverse: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
  EXPECT_EQ(child.position(), (engine::Vec2{12, 3}));
  child.setPosition({0, 0});
  EXPECT_EQ(child.localPosition(), (engine::Vec2{-5, -2.5f}));
}

// The target inside A comes first because A's subtree is searched before A's next sibling; a
// search level by level would find the second one.
TEST_F(ObjectTest, FindsByNameAndTagDepthFirst) {
  Object& a = sceneRoot().addChild("A");
  a.addChild("Target").setTag("first");
  sceneRoot().addChild("Target").setTag("second");
  EXPECT_EQ(engine.find("Target")->tag(), "first");
  EXPECT_EQ(engine.findWithTag("second")->name(), "Target");
  EXPECT_EQ(engine.find("Nobody"), nullptr);
}

}  // namespace
