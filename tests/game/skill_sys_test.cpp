/*
 * Runs SkillSys on a bare engine and root object, without booting the game. Each test passes its
 * tables to start, which adds them and then the system, and afterwards compares the three per-hero
 * skill lists. InitSys fills those lists from the first rows of each hero's table: one row for the
 * first hero, four for the second and five for the third. The tests also write the lists directly
 * to see what a second InitSys keeps.
 */
#include "game/party/skill_sys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/core/res_svc.h"
#include "support/tables.h"

namespace game {
namespace {

using testing_support::TableTexts;

// Each pair is a row id and its skill id. Rows are written in the order given, so a test can put
// the ids out of order in the text.
std::string skillRows(const std::vector<std::pair<int, int>>& rowAndSkill) {
  std::string text = "<root>\n";
  for (auto [row, skill] : rowAndSkill)
    text += "<row id=\"" + std::to_string(row) + "\"><skillId>" + std::to_string(skill) +
            "</skillId><lv_limit>1</lv_limit><switch_id>0</switch_id></row>\n";
  return text + "</root>\n";
}

// ResSvc with the given hero skill tables on a root, and SkillSys started over them.
struct SkillSysTest : ::testing::Test {
  // Declared before root, so it is destroyed after the object that holds a pointer to it.
  engine::Engine engine;
  engine::Object root{"GameRoot"};
  SkillSys* skills = nullptr;

  void start(const TableTexts& texts) {
    engine.log().setEcho(false);
    root.setEngine(&engine);
    testing_support::addTables(root, texts);
    // A fatal assertion inside a helper only leaves that helper, so without this check the system
    // would start over tables that failed to load.
    if (HasFatalFailure()) return;
    skills = &root.addComponent<SkillSys>();
    skills->InitSys();
  }
};

TEST_F(SkillSysTest, ANewGameKnowsTheFirstRowsInRowOrder) {
  // Rows written out of order in the files: the lists follow the row ids.
  start({{"Hero01Skills", skillRows({{2, 8}, {1, 5}, {3, 9}})},
         {"Hero02Skills", skillRows({{4, 14}, {2, 12}, {6, 16}, {1, 11}, {3, 13}, {5, 15}})},
         {"Hero03Skills", skillRows({{7, 27}, {6, 26}, {5, 25}, {4, 24}, {3, 23}, {2, 22}, {1, 21}})}});
  EXPECT_EQ(SkillSys::Instance, skills);
  EXPECT_EQ(skills->_hero01SkillVec, std::vector<int>{5});
  EXPECT_EQ(skills->_hero02SkillVec, (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(skills->_hero03SkillVec, (std::vector<int>{21, 22, 23, 24, 25}));
  EXPECT_EQ(skills->m_curSelectSkillItemId, -1);
  // Rows beyond the starting count are optional reading: with every starting row present, nothing
  // is logged.
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(SkillSysTest, MissingRowsAndSkillZeroAreSkippedAndRepeatsKeptOnce) {
  // For the second hero, row 1 gives 31, row 2 holds skill 0 and is skipped, row 3 repeats 31 and
  // row 4 gives 34, hence {31, 34}. A gap does not end the reading: the third hero still gets 45
  // from row 5.
  start({{"Hero02Skills", skillRows({{1, 31}, {2, 0}, {3, 31}, {4, 34}})},
         {"Hero03Skills", skillRows({{1, 41}, {3, 43}, {5, 45}})}});
  EXPECT_TRUE(skills->_hero01SkillVec.empty());
  EXPECT_EQ(skills->_hero02SkillVec, (std::vector<int>{31, 34}));
  EXPECT_EQ(skills->_hero03SkillVec, (std::vector<int>{41, 43, 45}));
  for (const char* line :
       {"warning content: Hero01Skills has no row 1", "warning content: Hero03Skills has no row 2",
        "warning content: Hero03Skills has no row 4"})
    EXPECT_TRUE(engine.log().contains(line)) << line;
}

TEST_F(SkillSysTest, InitSysReplacesLearnedSkillsAndKeepsTheSelection) {
  start({{"Hero01Skills", skillRows({{1, 5}})}, {"Hero02Skills", skillRows({{1, 11}})}});
  skills->_hero01SkillVec.push_back(7);
  // This hero has no table here, so the list must end up empty and not keep 50 and 51.
  skills->_hero03SkillVec = {50, 51};
  // Skill 7 is no longer learned after the reset, yet the selection still holds it; InitSys leaves
  // that field alone.
  skills->m_curSelectSkillItemId = 7;
  skills->InitSys();
  EXPECT_EQ(skills->_hero01SkillVec, std::vector<int>{5});
  EXPECT_EQ(skills->_hero02SkillVec, std::vector<int>{11});
  EXPECT_TRUE(skills->_hero03SkillVec.empty());
  EXPECT_EQ(skills->m_curSelectSkillItemId, 7);
}

TEST_F(SkillSysTest, SkillsAreLearnedOnceAndForgottenByHeroIndex) {
  start({{"Hero01Skills", skillRows({{1, 5}})}});
  skills->setRoleSkillValue(0, 96, 1);
  skills->setRoleSkillValue(0, 96, 2);  // any non-zero value learns, once
  // Role indexes count from 0, so role 2 is _hero03SkillVec. Neither 96 nor 11 is in a table:
  // learning does not check the id against the tables.
  skills->setRoleSkillValue(2, 11, 1);
  EXPECT_EQ(skills->_hero01SkillVec, (std::vector<int>{5, 96}));
  EXPECT_EQ(skills->_hero03SkillVec, std::vector<int>{11});
  skills->setRoleSkillValue(0, 5, 0);
  skills->setRoleSkillValue(1, 77, 0);  // not learned: nothing to forget
  EXPECT_EQ(skills->_hero01SkillVec, std::vector<int>{96});
  EXPECT_TRUE(skills->_hero02SkillVec.empty());
  // Other hero indexes and skill 0 change nothing.
  for (int role : {-1, 3}) skills->setRoleSkillValue(role, 40, 1);
  skills->setRoleSkillValue(1, 0, 1);
  EXPECT_TRUE(skills->_hero02SkillVec.empty());
  // Reads 1 although the last value set was 2, because the lists record only whether a skill is
  // known.
  EXPECT_EQ(skills->getRoleSkillValue(0, 96), 1);
  EXPECT_EQ(skills->getRoleSkillValue(0, 5), 0);
  EXPECT_EQ(skills->getRoleSkillValue(3, 96), 0);
}

}  // namespace
}  // namespace game
