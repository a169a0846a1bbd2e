#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/fonts.h"
#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_wnd.h"
#include "support/game_fixture.h"

namespace game {
namespace {

std::string shippedTable(const char* name) {
  std::ifstream file(std::string(RPG_ASSETS) + "/Config/" + name + ".xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every map of the campaign names itself in the bar at the bar's full size, as Millbrook does: a name a
// grid too long for the box would show at half the size of the others ("Crypt Antechamber" once did).
TEST(MapNameBarTest, EveryShippedMapNameFitsTheBarAtItsFullSizeInEnglish) {
  engine::Log log;
  engine::Fonts fonts(engine::findSystemFonts(log), log);
  if (!fonts.pixelText()) GTEST_SKIP() << "needs the package fonts-unifont";
  testing_support::GameFixture game(
      {{"Map", shippedTable("Map")}, {"LanguageText", shippedTable("LanguageText")}});
  game.boot();
  engine::Object& name = *game.engine().find("GameRoot")->findDescendant("text_mapName");
  auto& bar = *name.getComponentInParent<MapUIWnd>();
  const auto& text = *name.getComponent<engine::Text>();
  const engine::Rect box = engine::rectOf(name);
  const int fullSize = fonts.labelSize("Millbrook", text.richText, text.fontSize, box.w, box.h);
  EXPECT_EQ(fullSize, 32);
  int maps = 0;
  for (const Cfg_Map& row : ResSvc::Instance->cfgDic_Map) {
    bar.setMapName(row.Id);
    ASSERT_FALSE(text.text.empty()) << row.Id;
    EXPECT_EQ(fonts.labelSize(text.text, text.richText, text.fontSize, box.w, box.h), fullSize) << text.text;
    ++maps;
  }
  EXPECT_EQ(maps, 6);
}

}  // namespace
}  // namespace game
