/*
 * Each check looks at the live game through the Instance pointers of its systems and describes the
 * first fault it meets, an empty string meaning that all held. brokenInvariant judges a frame by
 * itself, while HeroWatch keeps a copy of the heroes from its previous call and hands both states
 * to brokenHeroChange. The remaining functions tell the monkey which map is in play, where the
 * hero stands and which places it can walk to. A system that does not exist is passed over rather
 * than reported.
 */
#include "app/monkey_invariants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/tiled_scene.h"
#include "game/battle/battle_rewards.h"
#include "game/battle/battle_sys.h"
#include "game/core/res_svc.h"
#include "game/core/saturating.h"
#include "game/map/hero_controller.h"
#include "game/map/map_sys.h"
#include "game/party/equip_sys.h"
#include "game/save/save_sys.h"
#include "game/save/save_wnd.h"

namespace app {

namespace {

// The warp layer has to stay first: placesToVisit marks a place as a warp by comparing its layer
// with entry 0.
constexpr std::array<std::string_view, 5> kPlaceLayers = {"WarpPoint", "Npc", "LiveObj", "HideObj",
                                                          "MapStory"};
// A scene missing from this list is reported as a broken rule, so a new scene has to be added
// here.
constexpr std::array<std::string_view, 5> kScenes = {"Boot", "Lobby", "Start", "Map", "Battle"};

// "what 12 is not within 0 .. 10", or empty.
std::string outOfRange(const std::string& what, int value, int max) {
  // Both ends are allowed. A negative max refuses every value, so a maximum that has itself gone
  // below 0 is reported too.
  if (value >= 0 && value <= max) return {};
  return what + " " + std::to_string(value) + " is not within 0 .. " + std::to_string(max);
}

// How far a hero's current HP and MP may stand above the maximum in battle. An equipment change there moves
// the item's bonus off the maximum and leaves the current value where it is until the next write (at the
// latest the battle's end) holds it at the maximum; at most, then, from the largest bonus to the largest
// malus in each of the eight slots. The game state's heroes are held at their maxima.
struct Slack {
  // Zero, the default, is the strict case: the current value may not pass the maximum at all.
  int hp = 0;
  int mp = 0;
};

Slack heroSlack() {
  // 64 bits wide, so that neither the absolute value of the lowest int nor the products below
  // overflow.
  std::int64_t hp = 0, mp = 0;
  if (const game::ResSvc* tables = game::ResSvc::Instance)
    for (const game::Cfg_Equipment& row : tables->table<game::Cfg_Equipment>()) {
      hp = std::max(hp, std::abs(std::int64_t{row.maxHp}));
      mp = std::max(mp, std::abs(std::int64_t{row.maxMp}));
    }
  // A swap from the best bonus to the worst malus moves the maximum by twice the largest absolute
  // value. With 50 as the largest HP value and eight slots, that is 50 * 2 * 8 = 800.
  return {game::saturate(hp * 2 * game::kEquipSlotCount), game::saturate(mp * 2 * game::kEquipSlotCount)};
}

// MP is looked at only when HP holds, so one fault is described at a time. With a maximum of 100
// and a slack of 800, HP from 0 to 900 passes.
std::string brokenPoints(const std::string& who, int hp, int maxHp, int mp, int maxMp, Slack slack) {
  std::string broken = outOfRange(who + " HP", hp, game::satAdd(maxHp, slack.hp));
  return broken.empty() ? outOfRange(who + " MP", mp, game::satAdd(maxMp, slack.mp)) : broken;
}

}  // namespace

std::string brokenInvariant(const engine::Engine& engine) {
  const std::string& scene = engine.activeSceneName();
  if (std::find(kScenes.begin(), kScenes.end(), scene) == kScenes.end())
    return "the scene \"" + scene + "\" is not one of the game's";
  std::string broken;
  if (const game::SaveSys* save = game::SaveSys::Instance) {
    if (save->m_moneyNum < 0) return "money " + std::to_string(save->m_moneyNum) + " is below 0";
    for (const auto& [id, count] : save->m_BagDic)
      if (count < 0) return "bag count of item " + std::to_string(id) + " is " + std::to_string(count);
    // The loop stops at the first fault, as another round would overwrite its description.
    for (std::size_t i = 0; i < save->m_heroInfoArray.size() && broken.empty(); ++i) {
      const game::HeroInfo& hero = save->m_heroInfoArray[i];
      broken = brokenPoints("hero " + std::to_string(i), hero.m_curHp, hero.m_maxHp, hero.m_curMp,
                            hero.m_maxMp, Slack{});
    }
  }
  // Battle positions count only while the battle scene is active, and only if the heroes above
  // passed, which keeps the earlier report.
  if (const game::BattleSys* battle = game::BattleSys::Instance;
      battle && scene == "Battle" && broken.empty()) {
    // Worked out once before the loop, because it goes through the whole equipment table.
    const Slack slack = heroSlack();
    for (int pos = 0; pos < 2 * game::kBattleSideSize && broken.empty(); ++pos) {
      const game::RoleBaseInfo& role = battle->role(pos);
      // Only hero positions get the slack, as it comes from worn equipment; the others are held
      // strictly to their maximum.
      broken = brokenPoints("battle position " + std::to_string(pos), role._curHp, role._maxHp, role._curMp,
                            role._maxMp, game::isHeroPos(pos) ? slack : Slack{});
    }
  }
  return broken;
}

std::string brokenHeroChange(int index, const game::HeroInfo& before, const game::HeroInfo& after,
                             const game::ConfigTables& tables) {
  const std::string who = "hero " + std::to_string(index);
  if (after.m_Lv < before.m_Lv)
    return who + " fell from level " + std::to_string(before.m_Lv) + " to " + std::to_string(after.m_Lv);
  // Only a rise is judged. A hero who was already past the top level, from an edited save for
  // instance, passes as long as the level stays put.
  if (after.m_Lv > before.m_Lv && after.m_Lv > game::kMaxHeroLevel)
    return who + " rose to level " + std::to_string(after.m_Lv) + ", past the top level " +
           std::to_string(game::kMaxHeroLevel);
  for (int slot = 0; slot < game::kEquipSlotCount; ++slot) {
    const int item = after.m_equipId[slot];
    // Only what changed in this slot is judged: 0 is an empty slot, and an item worn since the
    // last frame was either checked then or came with the loaded state. An item moved from another
    // slot counts as newly put on here.
    if (item == 0 || item == before.m_equipId[slot]) continue;
    const game::Cfg_Equipment* row = tables.GetCfg_Equipment(item);
    if (!row) return who + " put on item " + std::to_string(item) + ", which is no equipment";
    if (!game::slotAccepts(slot, row->type))
      return who + " wears item " + std::to_string(item) + " of type " + std::to_string(row->type) +
             " in slot " + std::to_string(slot);
  }
  return {};
}

std::string HeroWatch::brokenChange(const engine::Engine& engine) {
  const game::SaveSys* save = game::SaveSys::Instance;
  const game::ResSvc* tables = game::ResSvc::Instance;
  const std::string& scene = engine.activeSceneName();
  // Stays null without a save system or a save window, so the condition below can test it
  // directly.
  const game::SaveWnd* saveScreen = save ? save->m_saveWnd.get() : nullptr;
  if (!save || !tables || scene == "Boot" || scene == "Lobby" || scene == "Start" ||
      (saveScreen && saveScreen->object().activeInHierarchy())) {
    // With the copy dropped, the next call outside these cases has nothing to compare with and
    // merely records the heroes.
    last_.reset();
    return {};
  }
  std::string broken;
  if (last_)
    for (int i = 0; i < game::kHeroCount && broken.empty(); ++i)
      broken = brokenHeroChange(i, (*last_)[i], save->m_heroInfoArray[i], *tables);
  // Stored even after a fault, so the next call compares with the faulty state and does not report
  // the same change again.
  last_ = save->m_heroInfoArray;
  return broken;
}

// Callers can use 0 as "no map": the monkey counts frames only for a map id other than 0.
int mapInPlay(const engine::Engine& engine) {
  const game::MapSys* map = game::MapSys::Instance;
  return map && engine.activeSceneName() == "Map" ? map->GetCurMapId() : 0;
}

std::optional<engine::Vec2> heroPosition(const engine::Engine& engine) {
  const game::HeroController* hero = game::HeroController::Instance;
  if (!hero || engine.activeSceneName() != "Map") return std::nullopt;
  return hero->object().position();
}

// A place is a Tiled object whose direct parent is one of the place layers; anything nested deeper
// is left out. The walk covers only active objects, so hidden ones are never chosen as a goal.
std::vector<MapPlace> placesToVisit(engine::Engine& engine) {
  std::vector<MapPlace> places;
  for (engine::Object* root : engine.roots())
    root->walk(
        [&](engine::Object& o) {
          const engine::Object* layer = o.parent();
          if (o.getComponent<engine::TiledObject>() && layer &&
              std::find(kPlaceLayers.begin(), kPlaceLayers.end(), layer->name()) != kPlaceLayers.end())
            places.push_back({o.position(), layer->name() == kPlaceLayers[0]});
        },
        false);
  return places;
}

}  // namespace app
