/*
 * Checks how a battle's records are built from the tables and the saved heroes, changed during the
 * fight, and copied back or dropped at its end. No turns are played: after enterBattle a test
 * fills the records itself with addMonsterRoles and addFriendRoles, then calls the step under test
 * directly. Positions 0 to 2 address _selfInfoArray and 3 to 5 _monsterInfoArray. The battle and
 * the save are shared through their Instance pointers, so what one call leaves behind is what the
 * next one starts from.
 */
#include "game/battle/battle_sys.h"

#include <gtest/gtest.h>

#include "battle_rules_fixture.h"
#include "engine/random.h"
#include "game/core/res_svc.h"
#include "game/game.h"
#include "game/party/skill_sys.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"
#include "support/game_fixture.h"

namespace game {
namespace {

using testing_support::row;
using testing_support::table;

// A booted game with a party of three, a few monsters, battles and two pieces of equipment.
class BattleSysTest : public ::testing::Test {
 protected:
  // Monster 12 is the only opponent with a row. Battles of type 1 name their monsters directly;
  // those of type 0 use monster_01 as the number of a MapMonster row to draw from. Battle 3 names
  // no monster, and group 9 has one only in monster_08, so battles 3 and 4 cannot start. Hero 64
  // begins at level 2, which makes 6402 his level row.
  BattleSysTest()
      : game({{"Monster",
               table(row(64, {{"hp", "120"}, {"mp", "30"}, {"at", "20"}, {"iq", "7"}, {"lv", "2"}}) +
                     row(65, {{"hp", "90"}}) + row(66, {{"hp", "80"}}) +
                     row(12, {{"hp", "50"},
                              {"mp", "9"},
                              {"at", "11"},
                              {"df", "3"},
                              {"shenFa", "4"},
                              {"lingLi", "5"},
                              {"xingYun", "6"},
                              {"iq", "40"},
                              {"lv", "3"},
                              {"maxStealNum", "2"},
                              {"exp", "6"},
                              {"money", "1000"},
                              {"object", "80"},
                              {"objectProb", "1"}}))},
              {"Battle", table(row(1, {{"type", "1"}, {"monster_01", "12"}, {"monster_03", "12"}}) +
                               row(2, {{"type", "0"}, {"monster_01", "8"}}) + row(3, {{"type", "1"}}) +
                               row(4, {{"type", "0"}, {"monster_01", "9"}}) +
                               row(120, {{"type", "1"}, {"monster_02", "12"}, {"storyGroupId", "5"}}) +
                               row(121, {{"type", "1"}, {"monster_02", "12"}, {"storyGroupId", "6"}}))},
              {"Level", table(row(6402, {{"exp", "10"}, {"learnSkill", "44"}}))},
              {"MapMonster", table(row(8, {{"monster_03", "12"}}) + row(9, {{"monster_08", "12"}}))},
              {"Equipment", table(row(80, {{"maxHp", "20"}, {"at", "5"}}) + row(81, {{"maxMp", "6"}}))}}) {
    // Booting comes first, so the two pointers taken below are the systems of this game.
    game.boot();
    battle = BattleSys::Instance;
    save = SaveSys::Instance;
  }
  // The state a battle changes or must leave alone.
  std::string snapshot() {
    // dumpState writes members only; the enclosing object has to be opened and closed here.
    engine::JsonWriter json;
    json.beginObject();
    dumpState(game.engine(), json);
    json.endObject();
    return json.str();
  }

  testing_support::GameFixture game;
  // Borrowed from the booted game and never freed by the test; null until the constructor's body
  // has run.
  BattleSys* battle = nullptr;
  SaveSys* save = nullptr;
};

TEST_F(BattleSysTest, StartsWithBattle117AndEntersTheBattleScene) {
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->getCurBattleId(), 117);
  // A leftover order, planted so that entering a battle has something to clear.
  battle->_friendsOrderVec.push_back({});
  EXPECT_TRUE(battle->enterBattle(1));
  EXPECT_EQ(battle->m_curBattleId, 1);
  EXPECT_EQ(ResSvc::Instance->curSceneName, "Battle");
  EXPECT_TRUE(battle->_friendsOrderVec.empty());  // nothing of a previous battle survives
}

// A full battle is set up first, so a refusal that cleared or rebuilt any dumped record would show
// in the comparison.
TEST_F(BattleSysTest, ARefusedBattleChangesNothing) {
  save->m_fri01 = 1;
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  const std::string before = snapshot();
  const std::string scene = ResSvc::Instance->curSceneName;
  for (int refused : {3, 4, 99}) {  // no monster, a group with none before monster_08, no row
    EXPECT_FALSE(battle->enterBattle(refused));
    EXPECT_TRUE(game.engine().log().contains("battle " + std::to_string(refused) + " refused"));
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(ResSvc::Instance->curSceneName, scene);
}

TEST_F(BattleSysTest, BothSidesAreBuiltFromTheTablesAndTheGameState) {
  save->m_fri02 = 1;  // hero 1 absent, hero 2 fights at position 2
  save->m_heroInfoArray[0].m_curHp = 70;
  save->m_heroInfoArray[0].m_Exp = 33;
  save->m_heroInfoArray[0].m_equipId[1] = 80;
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  // Battle 1 names monster_01 and monster_03 but no monster_02. The gap stays an empty slot with
  // role 0, and the second monster stands at 3 + 2 = 5.
  EXPECT_EQ(battle->_monsterInfoArray[1]._roleId, 0);
  const RoleBaseInfo m = battle->getRoleInfo(5);
  EXPECT_EQ(m._roleId, 12);
  EXPECT_EQ(m._curHp, 50);
  EXPECT_EQ(m._maxMp, 9);
  EXPECT_EQ(m._iXingYun, 6);
  EXPECT_EQ(m._iq, 40);
  EXPECT_EQ(m._lv, 3);
  EXPECT_EQ(m._stealNum, 2);
  const RoleBaseInfo h = battle->getRoleInfo(0);
  EXPECT_EQ(h._roleId, 64);
  EXPECT_EQ(h._curHp, 70);
  // Equipment 80 would add 20, but the maximum is 120 and not 140: building the record adds
  // nothing for pieces already worn.
  EXPECT_EQ(h._maxHp, 120);
  EXPECT_EQ(h._exp, 33);
  EXPECT_EQ(h._iq, 7);
  EXPECT_EQ(h._equip[1], 80);
  EXPECT_EQ(battle->getRoleInfo(1)._roleId, 0);
  // Each position keeps its own hero, 64 plus the position, so an absent hero 1 does not move hero
  // 2 forward.
  EXPECT_EQ(battle->getRoleInfo(2)._roleId, 66);
}

TEST_F(BattleSysTest, ADrawnLineUpTakesTheSeededGeneratorsDrawsInOrder) {
  // The same seed gives the same line-up; each has 1 to 3 copies of the one candidate.
  std::vector<std::array<int, 3>> lineUps;
  for (int run = 0; run < 2; ++run) {
    // Seeded once for each run and not for each battle, so the twenty line-ups also check that
    // every battle takes the same number of draws in both runs.
    game.engine().service<engine::Random>().seed(5);
    for (int i = 0; i < 20; ++i) {
      battle->enterBattle(2);
      battle->addMonsterRoles();
      std::array<int, 3> ids{};
      for (int s = 0; s < 3; ++s) ids[s] = battle->_monsterInfoArray[s]._roleId;
      EXPECT_NE(ids, (std::array<int, 3>{0, 0, 0}));
      lineUps.push_back(ids);
    }
  }
  // The list holds 40 line-ups; the first 20 are compared one by one with the last 20.
  EXPECT_TRUE(std::equal(lineUps.begin(), lineUps.begin() + 20, lineUps.begin() + 20));
}

TEST_F(BattleSysTest, CurrentValuesAreClampedAndMaximaWrittenPlainly) {
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  battle->setRoleCurHp(0, -5);
  EXPECT_EQ(battle->getRoleCurHp(0), 0);
  battle->setRoleCurHp(4, 60);
  EXPECT_EQ(battle->getRoleCurHp(4), 0);  // an empty slot: maximum 0
  battle->setRoleCurHp(5, 500);
  EXPECT_EQ(battle->getRoleCurHp(5), 50);
  // Writing a maximum leaves the current value alone, so a record can hold 50 HP of 10 for a
  // while. Code that reads both must allow for that.
  battle->setRoleMaxHp(5, 10);
  EXPECT_EQ(battle->getRoleCurHp(5), 50);  // until the next clamped write
  battle->setRoleCurMp(0, 31);
  EXPECT_EQ(battle->getRoleCurMp(0), 30);
  battle->setRoleMaxMp(0, 40);
  EXPECT_EQ(battle->getRoleMaxMp(0), 40);
}

// Uses one battle for both ways out: keepBattleEquip first, then syncHeroDate on the same records.
// The second call must not add the equipment bonus again.
TEST_F(BattleSysTest, AVictoryCopiesTheHeroesBackAndAnEscapeOnlyTheEquipment) {
  save->setBagObjNum(80, 1);
  save->setBagObjNum(81, 1);
  const HeroInfo absent = save->m_heroInfoArray[1];
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  battle->setRoleEquip(0, 1, 80);  // paid from the bag at once
  // Put on and taken off again: the piece returns to the bag, and the slot ends empty.
  battle->setRoleEquip(0, 2, 81);
  battle->setRoleEquip(0, 2, 0);
  EXPECT_EQ(save->getBagObjNum(80), 0);
  EXPECT_EQ(save->getBagObjNum(81), 1);
  const RoleBaseInfo worn = battle->getRoleInfo(0);
  // The bonus is added to the record at once: 120 + 20 = 140 HP and 20 + 5 = 25 attack.
  EXPECT_EQ(worn._maxHp, 140);
  EXPECT_EQ(worn._iAt, 25);
  EXPECT_EQ(worn._curHp, 120);  // not raised
  // These three changes separate the ways out: the escape must drop them all, the victory must
  // keep HP and experience but not the added attack.
  battle->setRoleCurHp(0, 9);
  battle->_selfInfoArray[0]._exp = 500;
  battle->_selfInfoArray[0]._atAddNum = 50;

  // The escape: only the equipment goes back, its bonuses moved as on the map.
  const HeroInfo before = save->m_heroInfoArray[0];
  battle->keepBattleEquip();
  HeroInfo expected = before;
  expected.m_equipId[1] = 80;
  expected.m_maxHp += 20;
  expected.m_at += 5;
  // The whole record is compared, so HP 9 or experience 500 slipping through with the equipment
  // would fail here.
  EXPECT_EQ(save->m_heroInfoArray[0], expected);
  EXPECT_EQ(save->getBagObjNum(80), 0);

  battle->syncHeroDate();
  // A reference, so the checks after the second syncHeroDate read the new values.
  const HeroInfo& won = save->m_heroInfoArray[0];
  EXPECT_EQ(won.m_curHp, 9);
  EXPECT_EQ(won.m_Exp, 500);
  EXPECT_EQ(won.m_at, 25);  // the temporary change ends with the battle
  EXPECT_EQ(won.m_Lv, 2);
  EXPECT_EQ(save->m_heroInfoArray[1], absent);

  // A victory after the battler was left above a lowered maximum brings him back to it.
  battle->_selfInfoArray[0]._curHp = battle->_selfInfoArray[0]._maxHp + 20;
  battle->_selfInfoArray[0]._curMp = battle->_selfInfoArray[0]._maxMp + 5;
  battle->syncHeroDate();
  EXPECT_EQ(won.m_curHp, won.m_maxHp);
  EXPECT_EQ(won.m_curMp, won.m_maxMp);
}

TEST_F(BattleSysTest, AnEscapeOrADefeatLeavesTheGameStateAsItWas) {
  save->m_fri01 = 1;
  save->m_heroInfoArray[1].m_curHp = 40;
  const auto heroes = save->m_heroInfoArray;
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  // The records now differ from the save in HP, maximum and experience, while no equipment has
  // changed, so nothing may be written back.
  battle->setRoleCurHp(0, 0);
  battle->setRoleCurHp(1, 1);
  battle->setRoleMaxHp(1, 500);
  battle->_selfInfoArray[0]._exp = 99;
  battle->onFailedRecords();
  EXPECT_EQ(battle->getRoleCurHp(0), 1);  // the fallen get 1 HP in the battle's records only
  battle->escapeBattle();
  EXPECT_EQ(save->m_heroInfoArray, heroes);
}

TEST_F(BattleSysTest, RewardsAndLevelUpsReachTheBagTheMoneyAndTheSkills) {
  // Leaves room for 647 more. Two monsters pay 1000 each, which would overflow an int, so the sum
  // has to stop at 2147483647.
  save->m_moneyNum = 2147483000;
  save->m_fri01 = 1;
  battle->enterBattle(1);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  // Set after the records are built; a fallen hero gets no share of the experience.
  battle->_selfInfoArray[1]._battleState = BRS_Dead;
  const BattleRewards rewards = battle->payRewards();
  EXPECT_EQ(rewards.exp, 12);
  // Both monsters drop the same item, and the two drops are joined into one entry with a count of
  // 2.
  EXPECT_EQ(rewards.drops, (std::vector<ItemCount>{{80, 2}}));
  EXPECT_EQ(save->m_moneyNum, 2147483647);
  EXPECT_EQ(save->getBagObjNum(80), 2);
  EXPECT_EQ(battle->_selfInfoArray[0]._exp, 12);
  EXPECT_EQ(battle->_selfInfoArray[1]._exp, 0);
  // 12 experience reaches the 10 that row 6402 asks for. After the level-up 2 are left and there
  // is no row 6403, so the search then gives -1.
  ASSERT_EQ(battle->levelUpRoleIndex(), 0);
  EXPECT_EQ(battle->levelUp(0).learnSkill, 44);
  EXPECT_EQ(SkillSys::Instance->getRoleSkillValue(0, 44), 1);
  EXPECT_EQ(battle->levelUpRoleIndex(), -1);
}

TEST_F(BattleSysTest, Winning120LeadsStraightInto121WithTheValuesItLeft) {
  battle->enterBattle(120);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  battle->setRoleCurHp(0, 17);
  battle->onBattleSuccessEnd();
  EXPECT_EQ(battle->m_curBattleId, 121);
  EXPECT_EQ(StorySys::Instance->m_curStoryGroupId, 0);  // no story group between
  // The party is rebuilt from the save, so finding 17 HP shows the victory was copied back before
  // battle 121 began.
  battle->addFriendRoles();
  EXPECT_EQ(battle->getRoleCurHp(0), 17);
  // Battle 122 cannot start: the victory leaves as any other, with 121's story group.
  battle->onBattleSuccessEnd();
  EXPECT_EQ(battle->m_curBattleId, 121);
  EXPECT_TRUE(game.engine().log().contains("battle 122 refused"));
  // No StoryGroup table was loaded, so this message is the proof that group 6 of battle 121 was
  // asked for.
  EXPECT_TRUE(game.engine().log().contains("StoryGroup has no row 6"));
}

TEST_F(BattleSysTest, TheConsoleStartsABattleAndDumpsTheRecords) {
  // Only the start of the reply is compared here; a battle that starts replies with an empty
  // string, as below.
  EXPECT_EQ(debugCommand(game.engine(), {"battle", "3"}).rfind("battle: refused", 0), 0u);
  EXPECT_EQ(debugCommand(game.engine(), {"battle", "x"}), "battle: \"x\" is not a battle number");
  // Any nonzero distance will do: starting a battle must set the walked distance back to 0.
  save->m_heroMoveDistance = 40;
  EXPECT_EQ(debugCommand(game.engine(), {"battle", "1"}), "");
  EXPECT_EQ(save->m_heroMoveDistance, 0);
  battle->addMonsterRoles();
  battle->addFriendRoles();
  battle->_friendsOrderVec.push_back({0, 5, Order_Type_03, 7, false});
  // Sorts the filled positions by shenFa, lowest first. The hero's row has none, so he is [0,0];
  // the two monsters tie at 4 and stay in position order, 3 before 5. The empty positions 1, 2 and
  // 4 do not appear in the dump.
  battle->sortIndex();
  const std::string dump = snapshot();
  for (const char* part :
       {"\"m_curBattleId\":1", "\"_selfInfoArray\":[{\"_roleId\":64",
        "\"_monsterInfoArray\":[{\"_roleId\":12", "\"_shenFaSortVector\":[[0,0],[3,4],[5,4]]",
        "\"_friendsOrderVec\":[{\"_selfPosIndex\":0,\"_targetPosIndex\":5,\"_orderType\":1"})
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
}

}  // namespace
}  // namespace game
