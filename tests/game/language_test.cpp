/*
 * Checks how a device tag or a stored preference decides the game's language, how texts are then
 * read from the LanguageText table, and how a change of language reaches captions already on
 * screen. The tag tests call the mapping functions directly. The others boot a GameFixture with a
 * table and a device tag and go through LanguageSvc::Instance, so a stored preference has to be
 * written before boot() to count as the player's earlier choice.
 */
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/widgets.h"
#include "game/config/language_svc.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;
using testing_support::table;

namespace game {
namespace {

TEST(LanguageTest, DeviceTagsChooseTheLanguage) {
  struct Case {
    const char* tag;
    LanguageType expected;
  };
  // A script subtag beats the region: "zh-Hans-HK" is simplified although "zh-HK" alone is
  // traditional. Case, the underscore form and an encoding suffix make no difference, and "zhx"
  // shows that a mere prefix match is not enough. German and Spanish devices get English, although
  // both languages can be chosen by hand.
  const Case cases[] = {
      {"zh-Hant", LanguageType::zh_tw},
      {"zh-Hans", LanguageType::zh_cn},
      {"zh", LanguageType::zh_cn},
      {"zh-CN", LanguageType::zh_cn},
      {"zh_TW", LanguageType::zh_tw},
      {"zh-HK", LanguageType::zh_tw},
      {"zh-MO", LanguageType::zh_tw},
      {"zh-Hans-HK", LanguageType::zh_cn},
      {"ZH-hant-CN", LanguageType::zh_tw},
      {"zh-SG", LanguageType::zh_cn},
      {"zh_TW.UTF-8", LanguageType::zh_tw},
      {"de", LanguageType::en},
      {"es-ES", LanguageType::en},
      {"en-US", LanguageType::en},
      {"", LanguageType::en},
      {"zhx", LanguageType::en},
  };
  for (const auto& c : cases) EXPECT_EQ(languageForDeviceTag(c.tag), c.expected) << c.tag;
}

// The first element is skipped whatever it holds, so its id 1 does not clash with the real row 1.
// Row 2 has one column only, for the missing-text test. The doubled backslash puts a backslash and
// an n into the table, not a line break.
const std::string kTexts = table(
    "<skipped id=\"1\"><en>never read</en></skipped>\n"
    "<row id=\"1\"><zh_cn>简</zh_cn><zh_tw>繁</zh_tw><en>Hello\\n</en><de>Hallo</de><es>Hola</es></row>\n"
    "<row id=\"2\"><zh_cn>只有中文</zh_cn></row>\n");

TEST(LanguageTest, TextsComeFromTheChosenColumnUnchanged) {
  // The first element spells out std::pair so that the list's type can be deduced; the bare braces
  // after it are converted to that type.
  for (auto [tag, expected] :
       {std::pair{"zh-Hant", "繁"}, {"zh", "简"}, {"de", "Hello\\n"}, {"es", "Hello\\n"}}) {
    GameFixture game({{"LanguageText", kTexts}}, tag);
    game.boot();
    ASSERT_NE(LanguageSvc::Instance, nullptr);
    EXPECT_EQ(LanguageSvc::Instance->getLanguageString(1), expected) << tag;
  }
}

TEST(LanguageTest, MissingRowsAndColumnsShowEmptyAndAreLoggedOnce) {
  GameFixture game({{"LanguageText", kTexts}}, "en");
  game.boot();
  engine::Object label("label");
  auto& text = label.addComponent<engine::Text>();
  text.text = "old";
  LanguageSvc::Instance->setLanguageText(text, 2);
  EXPECT_EQ(text.text, "");
  LanguageSvc::Instance->setLanguageText(text, 99);
  LanguageSvc::Instance->setLanguageText(text, 99);
  EXPECT_EQ(text.text, "");
  const auto& lines = game.engine().log().lines();
  // Matches a fragment anywhere in a line, so a prefix added by the log does not matter.
  auto count = [&lines](const std::string& fragment) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != l.npos; });
  };
  // Row 99 was asked for twice above, so a count of 1 proves that the repeat was not logged.
  EXPECT_EQ(count("LanguageText has no row 99"), 1);
  EXPECT_EQ(count("LanguageText row 2 has no en"), 1);
  LanguageSvc::Instance->setLanguageText(text, std::string("composed: 5"));
  EXPECT_EQ(text.text, "composed: 5");
}

TEST(LanguageTest, ChoiceTags) {
  EXPECT_EQ(languageChoiceFromTag("de"), std::optional<LanguageChoice>(LanguageType::de));
  EXPECT_EQ(languageChoiceFromTag("zh_tw"), std::optional<LanguageChoice>(LanguageType::zh_tw));
  // LanguageChoice is itself an optional, so there are two kinds of empty. std::in_place builds a
  // filled outer optional around an empty choice, meaning "follow the device", while a plain
  // nullopt would mean that the tag was not understood.
  for (const char* device : {"device", ""})
    EXPECT_EQ(languageChoiceFromTag(device), std::optional<LanguageChoice>(std::in_place)) << device;
  // The match is exact: capitals, a device-style tag and a trailing space are all refused.
  for (const char* bad : {"fr", "DE", "zh-Hant", "en "})
    EXPECT_EQ(languageChoiceFromTag(bad), std::nullopt) << bad;
}

TEST(LanguageTest, StoredChoiceRulesUntilChangedAndChangesRewriteTheCaptionsStillShown) {
  GameFixture game({{"LanguageText", kTexts}}, "zh-Hant");
  auto& prefs = game.engine().service<engine::Preferences>();
  // Stored before boot(), so that "de" wins over the traditional Chinese device.
  prefs.setString(LanguageSvc::kPreference, "de");
  game.boot();
  LanguageSvc& texts = *LanguageSvc::Instance;
  EXPECT_EQ(texts.languageType, LanguageType::de);

  engine::Object window("window");
  auto& caption = window.addChild("caption").addComponent<engine::Text>();
  auto& overwritten = window.addChild("overwritten").addComponent<engine::Text>();
  auto& composed = window.addChild("composed").addComponent<engine::Text>();
  texts.setLanguageText(caption, 1);
  texts.setLanguageText(overwritten, 1);
  // Written straight to the widget, behind the service's back. The later language change must
  // notice this and leave the text alone.
  overwritten.text = "5 gold";
  texts.setLanguageText(composed, 1);
  // The string overload ends the link to row 1, so this caption must not turn back into the row's
  // text.
  texts.setLanguageText(composed, std::string("Lv 3"));
  EXPECT_EQ(caption.text, "Hallo");

  texts.setLanguageChoice(std::nullopt);  // the device's: traditional Chinese
  EXPECT_EQ(texts.languageType, LanguageType::zh_tw);
  EXPECT_EQ(caption.text, "繁");
  EXPECT_EQ(overwritten.text, "5 gold");
  EXPECT_EQ(composed.text, "Lv 3");
  // The default "unset" tells a missing key from a stored empty string, which is how following the
  // device is saved.
  EXPECT_EQ(prefs.getString(LanguageSvc::kPreference, "unset"), "");

  texts.setLanguageChoice(LanguageType::es);
  EXPECT_EQ(caption.text, "Hola");
  EXPECT_EQ(prefs.getString(LanguageSvc::kPreference), "es");
}

TEST(LanguageTest, StoredValueThatIsNoLanguageFallsBackToTheDeviceRule) {
  GameFixture game({{"LanguageText", kTexts}}, "zh-Hans");
  // "fr" is not a choice tag, so the device's "zh-Hans" decides and the choice reads as empty.
  game.engine().service<engine::Preferences>().setString(LanguageSvc::kPreference, "fr");
  game.boot();
  EXPECT_EQ(LanguageSvc::Instance->languageType, LanguageType::zh_cn);
  EXPECT_EQ(LanguageSvc::Instance->languageChoice(), std::nullopt);
  EXPECT_TRUE(game.engine().log().contains("Language \"fr\" is no language of the game"));
}

}  // namespace
}  // namespace game
