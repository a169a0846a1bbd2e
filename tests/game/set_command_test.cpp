/*
 * Runs setCommand on word lists as a console would pass them, against a booted game. An empty
 * answer means the value was written to SaveSys or StorySys; any other answer is the error text,
 * and then nothing may have changed.
 */
#include "game/set_command.h"

#include <gtest/gtest.h>

#include "game/save/save_sys.h"
#include "game/story/story_sys.h"
#include "support/game_fixture.h"

using testing_support::table;

namespace game {
namespace {

struct SetCommandTest : ::testing::Test {
  // Item 151 is the one row in BagObj, so it is the one id that "set bag" accepts here.
  testing_support::GameFixture game{{{"BagObj", table("<row id=\"151\"/>\n")}}};
  void SetUp() override { game.boot(); }
};

TEST_F(SetCommandTest, WritesTheLiveState) {
  EXPECT_EQ(setCommand({"set", "switch", "77", "2"}), "");
  EXPECT_EQ(setCommand({"set", "money", "-2147483648"}), "");
  EXPECT_EQ(setCommand({"set", "bag", "151", "12"}), "");
  EXPECT_EQ(setCommand({"set", "ad", "2147483647"}), "");
  EXPECT_EQ(StorySys::Instance->getStoryDate(77), 2);
  // The literal has a type wider than int, because 2147483648 does not fit one; the money is
  // widened for the comparison, so the value is checked exactly.
  EXPECT_EQ(SaveSys::Instance->getMoneyNum(), -2147483648);
  EXPECT_EQ(SaveSys::Instance->getBagObjNum(151), 12);
  EXPECT_EQ(SaveSys::Instance->getAdNum(), 2147483647);
}

TEST_F(SetCommandTest, MalformedOrOutOfRangeArgumentsFailAndChangeNothing) {
  // These cover wrong word counts, an unknown target, numbers one past either limit, and text with
  // a leading space or trailing letters, which a lenient parser would accept in part.
  const std::vector<std::string> bad[] = {
      {"set"},
      {"set", "gold", "5"},
      {"set", "money"},
      {"set", "money", "5", "6"},
      {"set", "money", "2147483648"},
      {"set", "money", "1e3"},
      {"set", "money", "12abc"},
      {"set", "money", ""},
      {"set", "money", " 5"},
      {"set", "ad", "-2147483649"},
      {"set", "switch", "3"},
      {"set", "switch", "x", "1"},
      {"set", "bag", "151"},
      {"set", "bag", "0", "1"},
      {"set", "bag", "999", "1"},
      {"set", "bag", "151", "99999999999"},
  };
  for (const auto& words : bad) {
    const std::string answer = setCommand(words);
    EXPECT_FALSE(answer.empty()) << testing::PrintToString(words);
  }
  EXPECT_EQ(setCommand({"set", "money", "12abc"}),
            "set money: \"12abc\" is not a whole number from -2147483648 to 2147483647");
  EXPECT_EQ(setCommand({"set", "bag", "999", "1"}), "set bag: BagObj has no row 999");
  // Checked once after all the refusals: 500 is the new-game money, and neither the bag nor the
  // switches may have gained an entry.
  EXPECT_EQ(SaveSys::Instance->getMoneyNum(), 500);
  EXPECT_EQ(SaveSys::Instance->getAdNum(), 0);
  EXPECT_FALSE(SaveSys::Instance->m_BagDic.contains(151));
  EXPECT_TRUE(StorySys::Instance->_heroStoryDate.empty());
}

}  // namespace
}  // namespace game
