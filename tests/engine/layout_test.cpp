/*
 * Checks how layout text becomes a tree of objects and components, and how faults in it are
 * reported. Scenes and templates are read from a temporary directory set as the resource root,
 * while buildFromText takes the text directly and uses the file name for messages. A failed build
 * returns false or null and leaves the reason in lastError().
 */
#include "engine/layout.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

using engine::Engine;
using engine::Object;

namespace {

struct LayoutTest : ::testing::Test {
  // Declared before the engine and so destroyed after it, which keeps the files in place for as
  // long as the engine lives.
  testing_support::TempDir dir;
  Engine engine;
  engine::Layouts* layouts = nullptr;
  void SetUp() override {
    engine.service<engine::Resources>().setRoot(dir.path());
    layouts = &engine.service<engine::Layouts>();
  }
};

TEST_F(LayoutTest, SceneFileBuildsObjectsWithTransformsAndWidgets) {
  dir.write("Scenes/Title.xml", R"(<layout>
  <object name="UI"><Canvas sortOrder="3"/>
    <object name="Panel" x="10" y="-20" w="300" h="200" tag="panel" active="false">
      <Image color="#11223380" slice="4"/>
      <object name="Btn_New" w="100" h="40"><Button interactable="false"/></object>
      <object name="Text_Tittle"><Text text="Hi &lt;b&gt;there&lt;/b&gt;" size="32" align="center"/></object>
    </object>
  </object>
</layout>)");
  // No scene of this name is registered, so the load falls to Scenes/Title.xml under the resource
  // root.
  ASSERT_TRUE(engine.loadSceneNow("Title"));
  // Panel is inactive, yet find must still return it, and the objects inside it too.
  Object* panel = engine.find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->localPosition(), (engine::Vec2{10, -20}));
  EXPECT_EQ(panel->size(), (engine::Vec2{300, 200}));
  EXPECT_EQ(panel->tag(), "panel");
  EXPECT_FALSE(panel->activeSelf());
  // Eight hex digits are read as red, green, blue and alpha, two for each.
  EXPECT_EQ(panel->getComponent<engine::Image>()->color, (engine::Color{0x11, 0x22, 0x33, 0x80}));
  EXPECT_EQ(engine.find("UI")->getComponent<engine::Canvas>()->sortOrder, 3);
  EXPECT_FALSE(engine.find("Btn_New")->getComponent<engine::Button>()->interactable);
  auto* text = engine.find("Text_Tittle")->getComponent<engine::Text>();
  // The XML escapes are decoded once, and the resulting tags stay in the string as plain text.
  EXPECT_EQ(text->text, "Hi <b>there</b>");
  EXPECT_EQ(text->align, engine::TextAlign::Center);
}

TEST_F(LayoutTest, TemplatesAreInstantiatedWholeBeforeTheyWake) {
  struct Awake : engine::Component {
    // The probe's element stands before Icon in the template. If awake ran as soon as the
    // component was attached, the child would not exist yet.
    void awake() override { sawChild = object().child("Icon") != nullptr; }
    bool sawChild = false;
  };
  // Must come before the template is built, because an unregistered element is reported as an
  // unknown component.
  layouts->registerComponent("AwakeProbe",
                             [](Engine&, Object& o, const engine::Properties&) { o.addComponent<Awake>(); });
  dir.write("Prefabs/Item/Cell.xml", R"(<layout><object name="Cell" w="80" h="80"><AwakeProbe/>
    <object name="Icon"><Image/></object></object></layout>)");
  engine.registerScene("S", [](Engine&, Object&) {});
  engine.loadSceneNow("S");
  // The parent belongs to the active scene, so the new cell wakes during instantiate and the flag
  // can be checked without a frame.
  Object& list = engine.activeScene()->root->addChild("List");
  Object* cell = layouts->instantiate("Prefabs/Item/Cell", list);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->parent(), &list);
  EXPECT_TRUE(cell->getComponent<Awake>()->sawChild);
}

TEST_F(LayoutTest, FaultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"<layout>\n<object>\n<Sparkle/></object></layout>", "x.xml:3: unknown component <Sparkle>"},
      {"<layout>\n\n<object x=\"ten\"/></layout>", "x.xml:3: attribute x is not a number: \"ten\""},
      {"<layout>\n<object wobble=\"1\"/></layout>", "x.xml:2: unknown attribute wobble on <object>"},
      {"<layout>\n<object>\n\n<Image color=\"red\"/></object></layout>",
       "x.xml:4: attribute color is not a colour"},
      {"<layout>\n<object>\n</layout>", "x.xml:3: "},
      {"<scene/>", "x.xml:1: the document element must be <layout>"},
      {"<layout>\n<instance template=\"Prefabs/None\"/></layout>",
       "x.xml:2: cannot instantiate Prefabs/None"},
  };
  for (const auto& c : cases) {
    Object parent("parent");
    EXPECT_FALSE(layouts->buildFromText(c.text, "x.xml", parent)) << c.text;
    EXPECT_NE(layouts->lastError().find(c.message), std::string::npos) << layouts->lastError();
  }
}

TEST_F(LayoutTest, ATemplateThatIncludesItselfIsStoppedNotOverflowed) {
  dir.write("Prefabs/Loop.xml",
            R"(<layout><object name="Loop"><instance template="Prefabs/Loop"/></object></layout>)");
  Object parent("parent");
  // Each copy asks for another, so the nesting has no natural end and a depth limit must stop it.
  EXPECT_EQ(layouts->instantiate("Prefabs/Loop", parent), nullptr);
  EXPECT_NE(layouts->lastError().find("nest too deep"), std::string::npos) << layouts->lastError();
}

TEST_F(LayoutTest, DeepNestingIsBuiltToALimitAndRefusedBeyondItWithoutOverflowing) {
  // For depth 2 this opens L1 and L2, puts the image in L2, closes L2, adds After2 inside L1,
  // closes L1 and adds After1 at the top. Each object opens on its own line.
  auto nested = [](int depth) {
    std::string text = "<layout>\n";
    for (int i = 0; i < depth; ++i) text += "<object name=\"L" + std::to_string(i + 1) + "\">\n";
    text += "<Image/>";
    for (int i = 0; i < depth; ++i)
      text += "</object><object name=\"After" + std::to_string(depth - i) + "\"/>";
    return text + "</layout>";
  };
  Object deep("parent");
  ASSERT_TRUE(layouts->buildFromText(nested(100), "x.xml", deep)) << layouts->lastError();
  const Object* level = deep.child("L1");
  // Walks down from L1 and stops at the first missing level, which the assertion below then
  // reports.
  for (int i = 2; level && i <= 100; ++i) level = level->child("L" + std::to_string(i));
  ASSERT_NE(level, nullptr);
  EXPECT_NE(level->getComponent<engine::Image>(), nullptr);
  // A sibling that follows a nested object lands beside it, not inside it.
  ASSERT_EQ(deep.children().size(), 2u);
  EXPECT_EQ(deep.children()[1]->name(), "After1");
  EXPECT_EQ(deep.child("L1")->children().back()->name(), "After2");

  for (int depth : {101, 100000}) {
    Object parent("parent");
    EXPECT_FALSE(layouts->buildFromText(nested(depth), "x.xml", parent));
    EXPECT_EQ(layouts->lastError(), "x.xml:102: objects nest deeper than 100 levels");
    // A refused build must leave no partial tree in the parent.
    EXPECT_TRUE(parent.children().empty());
  }
}

}  // namespace
