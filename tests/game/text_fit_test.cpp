// The windows whose captions differ most in length between the languages, opened over the shipped tables in
// every language and measured in the pixel face the game draws with: each shown text fits its box (as many
// lines as the box is high, no wider than it), no two text boxes of a window overlap, and the captions a
// shrunk size would set apart from their neighbours keep the size they ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "game/core/res_svc.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"
#include "game/shop/buy_wnd.h"
#include "game/shop/shop_stock.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;

namespace game {
namespace {

std::map<std::string, std::string> shippedTables() {
  std::map<std::string, std::string> tables;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(RPG_ASSETS) / "Config")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    tables[entry.path().stem().string()] = bytes.str();
  }
  return tables;
}

// Captions whose neighbours (the other tabs, the other slots, the buttons beside it) ask the same size: a
// shrunk one would stand out.
const std::set<std::string> kKeepSize = {"Text_Caption", "Text_Tittle", "Text_BtnAd", "Text_BtnBuy",
                                         "Text_BtnUse"};

struct Box {
  std::string name;
  float left, top, right, bottom;
};

struct TextFitTest : ::testing::TestWithParam<LanguageType> {
  GameFixture game{shippedTables()};
  engine::Log fontLog;
  std::unique_ptr<engine::Fonts> fonts;

  void SetUp() override {
    fontLog.setEcho(false);
    fonts = std::make_unique<engine::Fonts>(engine::findSystemFonts(fontLog), fontLog);
    if (!fonts->pixelText()) GTEST_SKIP() << "the pixel face (fonts-unifont) is not installed";
    game.boot();
    game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
    ResSvc::Instance->LoadScene("Map");
    game.frames(2);
    ASSERT_NE(MapUISys::Instance, nullptr);
    LanguageSvc::Instance->setLanguageChoice(GetParam());
    MapUISys::Instance->showMapUIWnd(true);
    game.frames(1);
  }

  // The object called `name`, the k-th of that name (an array field's element) with `index`.
  engine::Object& find(std::string_view name, int index = 0) {
    engine::Object* found = nullptr;
    for (engine::Object* root : game.engine().roots())
      root->walk([&](engine::Object& o) {
        if (!found && o.name() == name && index-- == 0) found = &o;
      });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void press(std::string_view name, int index = 0) {
    find(name, index).getComponent<engine::Button>()->click();
    game.frames(60);  // past the window's pop-in
  }

  // Every fault of the shown texts below the window, one line each.
  std::vector<std::string> faults(std::string_view window) {
    std::vector<std::string> found;
    std::vector<Box> boxes;
    find(window).walk(
        [&](engine::Object& o) {
          const auto* text = o.getComponent<engine::Text>();
          if (!text || text->text.empty() || !o.activeInHierarchy()) return;
          const engine::Vec2 size = o.size();
          const engine::Vec2 at = o.position();
          const std::string what = o.name() + " \"" + text->text + "\"";
          const int drawn = fonts->labelSize(text->text, text->richText, text->fontSize, size.x, size.y);
          const engine::TextPicture picture =
              fonts->render(text->text, text->richText, drawn, size.x, text->align);
          // The pixel face's glyphs fill their size; the line gap below the last line stays blank.
          const int lines = picture.height / fonts->lineHeight(drawn);
          const int inked = (lines - 1) * fonts->lineHeight(drawn) + drawn;
          if (static_cast<float>(inked) > size.y)
            found.push_back(what + ": " + std::to_string(lines) + " lines " + std::to_string(inked) +
                            " px high in a box " + std::to_string(static_cast<int>(size.y)) + " high");
          if (static_cast<float>(picture.width) > size.x)
            found.push_back(what + ": " + std::to_string(picture.width) + " px wide in a box " +
                            std::to_string(static_cast<int>(size.x)) + " wide");
          if (kKeepSize.contains(o.name()) && drawn != fonts->drawnSize(text->fontSize))
            found.push_back(what + ": shrunk to " + std::to_string(drawn) + " px");
          const Box box{o.name(), at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
          for (const Box& other : boxes)
            if (box.left < other.right && other.left < box.right && box.top < other.bottom &&
                other.top < box.bottom)
              found.push_back(what + ": overlaps " + other.name);
          boxes.push_back(box);
        },
        false);
    return found;
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST_P(TextFitTest, TheMenuTabsAndTheHeroSheetFit) {
  press("Btn_Menu");
  EXPECT_EQ(joined(faults("PageSelectWnd")), "");
  EXPECT_EQ(joined(faults("HeroInfoWnd")), "");
}

// The staff the hero starts with has the longest name; its panel shows price, count and the equip button.
TEST_P(TextFitTest, TheBagPageFits) {
  SaveSys::Instance->setBagObjNum(89, 3);
  press("Btn_Menu");
  press("m_btnArray", 1);
  ASSERT_TRUE(find("Go_ItemInfoLayer").activeInHierarchy());
  EXPECT_EQ(joined(faults("BagWnd")), "");
}

// Each shopkeeper's goods, one at a time, with a quantity of 1: name, description, price and the two lines
// of quantity and total.
TEST_P(TextFitTest, TheShopPanelFitsEveryGood) {
  MapUISys::Instance->showBuyWnd(true);
  BuyWnd& shop = *MapUISys::Instance->m_buyWnd.get();
  for (int npcId : {9, 19, 27}) {
    const std::vector<int> goods = buyStock(ResSvc::Instance->cfgDic_BagObj, npcId);
    ASSERT_FALSE(goods.empty()) << "shopkeeper " << npcId;
    shop.setNpcId(npcId);
    for (int item : goods) {
      shop.setCurSelectObjId(item);
      shop.setSelectItemNum(1);
      game.frames(1);
      EXPECT_EQ(joined(faults("BuyWnd")), "") << "item " << item;
    }
  }
}

// Slot 1 saved over, the others empty: the tenth slot's number is the widest.
TEST_P(TextFitTest, TheSaveSlotsFit) {
  press("Btn_Menu");
  press("m_btnArray", 3);
  press("Btn_Save");
  press("SaveItem");
  ASSERT_TRUE(find("Go_infoLayer").activeInHierarchy());
  EXPECT_EQ(joined(faults("SaveWnd")), "");
}

TEST_P(TextFitTest, ThePointStoreFits) {
  press("Btn_Ad");
  EXPECT_EQ(joined(faults("AdWnd")), "");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFitTest,
                         ::testing::Values(LanguageType::zh_cn, LanguageType::zh_tw, LanguageType::en,
                                           LanguageType::de, LanguageType::es),
                         [](const auto& info) { return std::string(languageName(info.param)); });

}  // namespace
}  // namespace game
