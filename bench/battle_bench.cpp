// A whole auto battle, three heroes against three monsters, played by the battle rules alone: no scene, no
// actors, no timers. A small round driver stands in for the scene's sequencing: auto commands, the acting
// order, each monster's choice, and each command applied to its targets in the order a turn applies it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/battle/battle_damage.h"
#include "game/battle/battle_lineup.h"
#include "game/battle/battle_order.h"
#include "game/battle/battle_rewards.h"
#include "game/battle/battle_status.h"
#include "game/core/saturating.h"

namespace {

using namespace game;

// Joins fragments into one table document. A fragment may hold several rows, as kMonsters does.
std::string rows(std::initializer_list<std::string> list) {
  std::string text = "<root>\n";
  for (const std::string& r : list) text += r + "\n";
  return text + "</root>\n";
}

// Monsters that poison with their blows, strike the party with a skill or heal a friend; a hero weapon that
// confuses; regeneration in a hero's first slot.
const char* kMonsters =
    "<row id=\"64\"><iq>0</iq></row><row id=\"65\"><iq>0</iq></row><row id=\"66\"><iq>0</iq></row>"
    "<row "
    "id=\"1\"><lv>4</lv><hp>260</hp><mp>60</mp><at>46</at><df>18</df><shenFa>9</shenFa><lingLi>8</lingLi>"
    "<xingYun>20</xingYun><iq>40</iq><mianYi>10000</mianYi><puGongBuff>11000</puGongBuff>"
    "<buffKeep>13000</buffKeep><skill_01>30</skill_01><skill_02>31</skill_02><exp>30</exp><money>12</money>"
    "<object>90</object><objectProb>0.3</objectProb></row>";

using TableTexts = std::map<std::string, std::string>;

// The engine, tables and model are set up once and reused by every battle. lineUp() must run
// before each play(), since a battle leaves its wounds and fallen in the model. actions and rounds
// are not reset between battles: they add up over the whole run, and the benchmark divides them at
// the end.
struct AutoBattle {
  engine::Engine engine;
  ConfigTables tables;
  BattleModel model;
  int actions = 0;
  int rounds = 0;

  AutoBattle() {
    engine.log().setEcho(false);
    const TableTexts texts = {
        {"Monster", rows({kMonsters})},
        {"Skill", rows({"<row id=\"30\"><type>2</type><costMp>15</costMp><hpChange>60</hpChange>"
                        "<buff>10100</buff><buffKeep>10200</buffKeep></row>",
                        "<row id=\"31\"><type>3</type><costMp>10</costMp><hpChange>50</hpChange>"
                        "<fangEff>0.3</fangEff><fangHuihe>2</fangHuihe></row>"})},
        {"Equipment",
         rows({"<row id=\"50\"><buff>10100</buff><buffKeep>10100</buffKeep><isSingle>1</isSingle></row>",
               "<row id=\"84\"/>"})},
        {"Level", rows({"<row id=\"6405\"><exp>60</exp><maxHp>20</maxHp></row>"})}};
    // The path's "Config/" prefix is cut off to get the key, so "Config/Skill" finds "Skill". A
    // table with no text above loads as an empty root instead of failing.
    tables.load(
        [&texts](std::string_view path) -> TableText {
          const auto found = texts.find(std::string(path.substr(std::string_view("Config/").size())));
          return found == texts.end() ? std::optional<std::string>("<root/>") : found->second;
        },
        engine.log());
  }
  // The roll function holds a reference to the engine's Random service, so it must not be used
  // after this battle's engine is gone. Seeding that service therefore decides the rolls of the
  // next battle.
  BattleRules rules() {
    engine::Random& random = engine.service<engine::Random>();
    return {tables, engine.log(), [&random](int low, int high) { return random.range(low, high); }};
  }

  // Heroes take positions 0 to 2 with role ids 64 to 66, the same ids as the three bare rows in
  // kMonsters. Their values are staggered by h: HP 320, 300, 280 and attack 52, 56, 60.
  void lineUp() {
    model.reset(1);
    for (int h = 0; h < 3; ++h) {
      RoleBaseInfo& r = model._selfInfoArray[h];
      r._roleId = 64 + h;
      r._lv = 5;
      r._curHp = r._maxHp = 320 - 20 * h;
      r._curMp = r._maxMp = 40;
      r._iAt = 52 + 4 * h;
      r._iDf = 22;
      r._iShenFa = 10 + h;
      r._iLingLi = 10;
      r._iXingYun = 25;
    }
    model._selfInfoArray[0]._equip[4] = 50;
    model._selfInfoArray[1]._equip[0] = 84;
    // All the monsters are copies of row 1. The lookup is dereferenced unchecked, so the Monster
    // text must keep that row.
    for (RoleBaseInfo& m : model._monsterInfoArray) m = monsterRole(1, *tables.GetCfg_Monster(1));
  }

  // The result stays within 0 and the maximum: a hero at 300 of 320 who gains 50 ends at 320, and
  // one at 30 who loses 46 ends at 0.
  void addHp(RoleBaseInfo& r, int change) { r._curHp = std::clamp(satAdd(r._curHp, change), 0, r._maxHp); }
  void addMp(RoleBaseInfo& r, int change) { r._curMp = std::clamp(satAdd(r._curMp, change), 0, r._maxMp); }

  // One target's part of the command: cures, HP, theft, MP, statuses, then whether it fell.
  void hit(const BattleRules& r, const OrderDate& order, int target) {
    RoleBaseInfo& t = model.role(target);
    // Only a hurting order skips the fallen. Any other goes on, and because t refers to the
    // model's own role, the checks for the dead further down see whatever state removeBuffs left.
    if (t._battleState == BRS_Dead && isHurtingType(order._orderType)) return;
    removeBuffs(model, r, order, t);
    const int hp = getHurtNum(model, r, order, target);
    // getHurtNum gives an amount whose direction comes from the order type: a hurting order
    // subtracts it, any other adds it.
    if (hp != 0 && isHurtingType(order._orderType)) addHp(t, -hp);
    if (hp != 0 && !isHurtingType(order._orderType) && t._battleState != BRS_Dead) addHp(t, hp);
    if (hp != 0) rollSteal(model, r, order, t);
    if (const int mp = getMpChangeNum(model, r, order, target); mp != 0 && t._battleState != BRS_Dead)
      addMp(t, mp);
    for (const BuffChange& change : rollBuffs(model, r, order, target)) addBuff(t, change);
    // Death is settled last, from the final HP, so the theft and status rolls above still run for
    // a target this blow brought to 0.
    if (t._curHp <= 0) t._battleState = BRS_Dead;
  }

  void act(const BattleRules& r, int pos) {
    // Recorded before anything can return early, so a monster that does not act has still had its
    // turn. The round in play() ends only when sortIndex leaves nobody in the order.
    model._passedRoleVec.push_back(pos);
    if (isHeroPos(pos)) {
      changeOrderTarget(model, pos);
      const HuiFuGain gain = huiFuGainOf(model.role(pos));
      addHp(model.role(pos), gain.hp);
      addMp(model.role(pos), gain.mp);
    } else if (chooseMonsterOrder(model, r, pos) != MonsterTurn::Acts) {
      return;
    }
    // Read only now, because changeOrderTarget or chooseMonsterOrder has just had its chance to
    // settle the order.
    const OrderDate order = getCurOrderDate(model);
    RoleBaseInfo& self = model.role(pos);
    roleAction(self);
    for (int target : orderTargets(model, r, order)) hit(r, order, target);
    // The actor's own status damage comes after its blows have landed, and only if it is still
    // standing.
    if (self._duAddKeep > 0 && self._battleState != BRS_Dead) {
      dunHurt(self);
      duAction(self);
    }
    ++actions;
  }

  // A side is three positions in a row: first is 0 for the heroes and 3 for the monsters, so
  // sideDown(3) looks at 3, 4 and 5.
  bool sideDown(int first) const {
    for (int pos = first; pos < first + 3; ++pos)
      if (model.isLiving(pos)) return false;
    return true;
  }

  // Rounds until a side has fallen; true for a victory.
  bool play() {
    const BattleRules r = rules();
    while (true) {
      ++rounds;
      autoBattleOrders(model);
      model._passedRoleVec.clear();
      // The order is sorted anew after every action and only its front is used, so changes made by
      // one action can affect who is next. There is no limit on rounds: only a fallen side ends
      // the battle.
      for (sortIndex(model); !model._shenFaSortVector.empty(); sortIndex(model)) {
        act(r, model._shenFaSortVector.front().first);
        // The heroes are checked first, so if both sides are down after the same action it counts
        // as a defeat.
        if (sideDown(0)) return false;
        if (sideDown(3)) return true;
      }
    }
  }

  void finish() {
    const BattleRules r = rules();
    applyVictoryRecovery(model);
    shareExp(model, rollRewards(model, r).exp);
    // Asks again after each level applied, until a negative index says that nobody is left to
    // level up.
    for (int h = levelUpRoleIndex(model, r); h >= 0; h = levelUpRoleIndex(model, r))
      applyLevelUp(model, r, h);
  }
};

// Loading the tables happens before the loop and is not timed; lining up, fighting and the victory
// steps are.
void BM_WholeAutoBattle(benchmark::State& state) {
  AutoBattle battle;
  int victories = 0;
  int battles = 0;
  for (auto _ : state) {
    // The same seed before each battle makes every iteration draw the same sequence of rolls.
    battle.engine.service<engine::Random>().seed(12345);
    battle.lineUp();
    if (battle.play()) {
      ++victories;
      battle.finish();
    }
    ++battles;
    benchmark::DoNotOptimize(battle.model);
  }
  state.counters["actions/battle"] = static_cast<double>(battle.actions) / battles;
  state.counters["rounds/battle"] = static_cast<double>(battle.rounds) / battles;
  // A share from 0 to 1, not a count.
  state.counters["victories"] = static_cast<double>(victories) / battles;
}
BENCHMARK(BM_WholeAutoBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
