#include <gtest/gtest.h>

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

const std::string kTexts = table(
    "<skipped id=\"1\"><en>never read</en></skipped>\n"
    "<row id=\"1\"><zh_cn>简</zh_cn><zh_tw>繁</zh_tw><en>Hello\\n</en><de>Hallo</de><es>Hola</es></row>\n"
    "<row id=\"2\"><zh_cn>只有中文</zh_cn></row>\n");

TEST(LanguageTest, TextsComeFromTheChosenColumnUnchanged) {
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
  auto count = [&lines](const std::string& fragment) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != l.npos; });
  };
  EXPECT_EQ(count("LanguageText has no row 99"), 1);
  EXPECT_EQ(count("LanguageText row 2 has no en"), 1);
  LanguageSvc::Instance->setLanguageText(text, std::string("composed: 5"));
  EXPECT_EQ(text.text, "composed: 5");
}

}  // namespace
}  // namespace game
