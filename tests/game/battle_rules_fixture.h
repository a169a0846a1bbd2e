// The battle rules over a model of six records and a few table rows, with the generator's draws scripted:
// each draw takes the next value and records the range it was asked for, so a test sees the draws' order too.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/battle_model.h"
#include "support/tables.h"

namespace testing_support {

struct ScriptedDraws {
  std::deque<int> values;
  std::vector<std::pair<int, int>> ranges;

  int operator()(int low, int high) {
    ranges.emplace_back(low, high);
    if (values.empty()) {
      ADD_FAILURE() << "an unscripted draw " << low << ".." << high;
      return low;
    }
    const int value = values.front();
    values.pop_front();
    EXPECT_TRUE(value >= low && value <= high) << value << " outside " << low << ".." << high;
    return value;
  }
};

class BattleRulesFixture : public ::testing::Test {
 protected:
  // Loads the given tables (the others empty).
  void useTables(const TableTexts& texts) {
    log.setEcho(false);
    const auto fault = tables.load(
        [&texts](std::string_view path) -> game::TableText {
          const auto found = texts.find(path.substr(std::string_view("Config/").size()));
          return found == texts.end() ? std::optional<std::string>("<root/>") : found->second;
        },
        log);
    ASSERT_FALSE(fault) << *fault;
  }
  game::BattleRules rules() {
    return game::BattleRules{tables, log, [this](int low, int high) { return draws(low, high); }};
  }
  // A standing participant at the position.
  game::RoleBaseInfo& place(int posIndex, int roleId = 1) {
    game::RoleBaseInfo& r = model.role(posIndex);
    r._roleId = roleId;
    r._curHp = r._maxHp = 100;
    r._curMp = r._maxMp = 50;
    return r;
  }
  void script(std::initializer_list<int> values) { draws.values.insert(draws.values.end(), values); }

  engine::Log log;
  game::ConfigTables tables;
  ScriptedDraws draws;
  game::BattleModel model;
};

// One table row: <row id="id"> with the elements given as name/value pairs.
inline std::string row(int id, const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string text = "<row id=\"" + std::to_string(id) + "\">";
  for (const auto& [name, value] : fields) text += "<" + name + ">" + value + "</" + name + ">";
  return text + "</row>\n";
}

}  // namespace testing_support
