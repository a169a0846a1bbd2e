#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/frontend/setting_sys.h"
#include "game/frontend/setting_wnd.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

struct SettingsTest : ::testing::Test {
  GameFixture game{{{"Sound", table("<row id=\"130\"><res>Sound/Effect/130</res></row>\n")},
                    {"LanguageText", table("<first/>\n<row id=\"36\"><en>Save</en></row>\n"
                                           "<row id=\"41\"><en>Back to Title</en></row>\n")}}};
  engine::Audio* audio = nullptr;

  void SetUp() override {
    // The assets are put in place before boot, and the audio is opened before any button can ask
    // for a click sound.
    game.useOwnAssets({{"Sound/Effect/130.wav", "RIFF"}});
    audio = &game.engine().service<engine::Audio>();
    audio->open(false);
    game.boot();
    // A scene with an empty builder is enough here: the page needs the game to have left the
    // lobby, not a real map. It is registered before LoadScene asks for it by name.
    game.engine().registerScene("Map", [](engine::Engine&, engine::Object&) {});
    ResSvc::Instance->LoadScene("Map");
    game.frames(2);
    SettingSys::Instance->showSettingWnd(true);
    // The page needs a frame after it is shown before its captions and buttons are ready.
    game.frames(1);
  }
  engine::Object& part(const char* name) { return *game.engine().find(name); }
};

TEST_F(SettingsTest, CaptionsAreSetWhenThePageFirstShows) {
  EXPECT_TRUE(part("SettingWnd").activeSelf());
  EXPECT_EQ(part("Text_BtnSave").getComponent<engine::Text>()->text, "Save");
  EXPECT_EQ(part("Text_BtnBack").getComponent<engine::Text>()->text, "Back to Title");
}

TEST_F(SettingsTest, HelpOpensOverThePageAndBackReturnsToTheTitle) {
  SettingSys::Instance->m_settingWnd->object()
      .findDescendant("Btn_Help")
      ->getComponent<engine::Button>()
      ->click();
  game.frames(1);
  EXPECT_TRUE(part("HelpWnd").activeSelf());
  SettingSys::Instance->m_settingWnd->object()
      .findDescendant("Btn_Back")
      ->getComponent<engine::Button>()
      ->click();
  game.frames(2);
  EXPECT_EQ(game.engine().activeSceneName(), "Lobby");
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Lobby");
  EXPECT_FALSE(part("SettingWnd").activeSelf());  // the title hides what the map left open
}

TEST_F(SettingsTest, ThePageOffersOnlyButtonsThatLeadSomewhere) {
  // Collected in the order of the walk, so the comparison covers the order of the buttons as well
  // as which ones exist. An extra button wired to another handler would make the list longer and
  // fail.
  std::vector<std::string> handlers;
  part("SettingWnd").walk([&handlers](engine::Object& o) {
    if (auto* button = o.getComponent<engine::Button>()) handlers.push_back(button->handlerName);
  });
  EXPECT_EQ(handlers, (std::vector<std::string>{"onBtnSaveClicked", "onBtnReadClicked", "onBtnHelplicked",
                                                "onBtnBackClicked", "onBtnLanguageClicked"}));
  // Sharing, purchases and the advertisement wall keep their handlers, which only click.
  SettingWnd& page = *SettingSys::Instance->m_settingWnd.get();
  // Taken as a base because earlier steps may have played effects. Each of the three handlers adds
  // exactly one, and the scene stays on Map.
  const int before = audio->effectsPlayed();
  page.onBtnShareClicked();
  page.onBtnChargeClicked();
  page.onBtnAdslicked();
  game.frames(1);
  EXPECT_EQ(audio->effectsPlayed(), before + 3);
  EXPECT_EQ(game.engine().activeSceneName(), "Map");
  EXPECT_FALSE(game.engine().log().contains("SettingWnd has no"));
}

}  // namespace
}  // namespace game
