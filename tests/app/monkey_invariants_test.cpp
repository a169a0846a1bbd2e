/*
 * Tests two checkers that return an empty string for an allowed state and an exact message for a
 * broken rule. The first compares a hero before and after a change, using a bare engine and a
 * two-row equipment table. The second inspects a booted game in which one hero's points are edited
 * in place.
 */
#include "app/monkey_invariants.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/core/res_svc.h"
#include "game/save/save_sys.h"
#include "support/game_fixture.h"
#include "support/tables.h"

namespace {

// Item 1: a ring for slots 0 and 1 that only hero 0 may wear; item 2: a slot-2 piece for heroes 0 and 1.
const testing_support::TableTexts kTables = {
    {"Equipment",
     testing_support::table("<row id=\"1\"><type>0</type><role01>1</role01></row>\n"
                            "<row id=\"2\"><type>2</type><role01>1</role01><role02>1</role02></row>\n")},
};

// Fills one slot and leaves the others at their defaults; item 0 stands for an empty slot.
game::HeroInfo heroAt(int level, int slot = 0, int item = 0) {
  game::HeroInfo hero;
  hero.m_Lv = level;
  hero.m_equipId[slot] = item;
  return hero;
}

TEST(HeroChange, FlagsWhatPlayCannotDoToAHero) {
  engine::Engine engine;
  engine.log().setEcho(false);
  engine::Object root{"GameRoot"};
  root.setEngine(&engine);
  testing_support::addTables(root, kTables);
  const game::ConfigTables& tables = *root.getComponent<game::ResSvc>();

  struct Case {
    const char* what;
    int hero;
    game::HeroInfo before, after;
    const char* broken;  // empty when the change is allowed
  };
  // Changes are judged, not states: item 99999 is reported when newly put on but passes when
  // already worn, and level 9999 passes unchanged while 60 to 61 fails.
  const Case cases[] = {
      {"level up to the top", 0, heroAt(59), heroAt(60), ""},
      {"level past the top", 0, heroAt(60), heroAt(61), "hero 0 rose to level 61, past the top level 60"},
      {"several levels at once", 1, heroAt(3), heroAt(7), ""},
      {"a level far past the top, kept", 0, heroAt(9999), heroAt(9999), ""},
      {"level lost", 2, heroAt(4), heroAt(3), "hero 2 fell from level 4 to 3"},
      {"ring in slot 0", 0, heroAt(1), heroAt(1, 0, 1), ""},
      {"ring in slot 1", 0, heroAt(1), heroAt(1, 1, 1), ""},
      {"ring in slot 2", 0, heroAt(1), heroAt(1, 2, 1), "hero 0 wears item 1 of type 0 in slot 2"},
      {"slot-2 piece in slot 1", 1, heroAt(1), heroAt(1, 1, 2), "hero 1 wears item 2 of type 2 in slot 1"},
      {"ring on a hero it is not for, as the battle's item menu allows", 1, heroAt(1), heroAt(1, 0, 1), ""},
      {"no such equipment", 0, heroAt(1), heroAt(1, 3, 99999),
       "hero 0 put on item 99999, which is no equipment"},
      {"no such equipment, worn before", 0, heroAt(1, 3, 99999), heroAt(1, 3, 99999), ""},
      {"taken off", 0, heroAt(1, 3, 99999), heroAt(1), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::brokenHeroChange(c.hero, c.before, c.after, tables), c.broken) << c.what;
}

// The game state's heroes stay within 0 .. maximum: a battle that left a hero above it ends by holding it
// there.
TEST(GameInvariants, HoldAHerosPointsWithinTheMaximum) {
  testing_support::GameFixture game;
  game.boot();
  game::HeroInfo& hero = game::SaveSys::Instance->m_heroInfoArray[1];
  // Setting the maxima too makes the limits 100 and 10 whatever a new game starts with; full
  // points are still allowed, as the first expectation shows.
  hero.m_maxHp = 100;
  hero.m_curHp = 100;
  hero.m_maxMp = 10;
  hero.m_curMp = 10;
  EXPECT_EQ(app::brokenInvariant(game.engine()), "");
  hero.m_curHp = 101;
  EXPECT_EQ(app::brokenInvariant(game.engine()), "hero 1 HP 101 is not within 0 .. 100");
  // HP returns to its limit first, so the next message can come only from MP.
  hero.m_curHp = 100;
  hero.m_curMp = 11;
  EXPECT_EQ(app::brokenInvariant(game.engine()), "hero 1 MP 11 is not within 0 .. 10");
  // The lower bound: 0 would pass, -1 is the first value below it.
  hero.m_curMp = -1;
  EXPECT_EQ(app::brokenInvariant(game.engine()), "hero 1 MP -1 is not within 0 .. 10");
}

}  // namespace
