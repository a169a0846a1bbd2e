/*
 * Ties the component names used in layouts to their C++ types, so that an object whose layout
 * names one gets that component added.
 */
#include "game/battle/battle_components.h"

#include "game/battle/battle_bag_wnd.h"
#include "game/battle/battle_end_wnds.h"
#include "game/battle/battle_role.h"
#include "game/battle/battle_skill_wnd.h"
#include "game/battle/battle_wnd.h"

namespace game {

namespace {

// The factory ignores the engine and the layout's properties, so T must be constructible without
// arguments.
template <class T>
void add(engine::Layouts& layouts, const char* name) {
  layouts.registerComponent(
      name, [](engine::Engine&, engine::Object& o, const engine::Properties&) { o.addComponent<T>(); });
}

}  // namespace

// Layouts find a component by the string, so renaming a class must leave its string unchanged.
void registerBattleComponents(engine::Layouts& layouts) {
  add<BattleWnd>(layouts, "BattleWnd");
  add<BattlePropMenu>(layouts, "BattlePropMenu");
  add<Friend>(layouts, "Friend");
  add<Monster>(layouts, "Monster");
  add<BattleSkillWnd>(layouts, "BattleSkillWnd");
  add<BattleBagWnd>(layouts, "BattleBagWnd");
  add<SuccessWnd>(layouts, "SuccessWnd");
  add<LevelUpWnd>(layouts, "LevelUpWnd");
  add<BattleGetObjWnd>(layouts, "BattleGetObjWnd");
  add<DeadWnd>(layouts, "DeadWnd");
}

}  // namespace game
