#include "game/map/hero_controller.h"

#include <cmath>
#include <string>

#include "engine/input.h"
#include "game/battle/battle_sys.h"
#include "game/core/constants.h"
#include "game/map/hide_obj_controller.h"
#include "game/map/live_obj_controller.h"
#include "game/map/map_busy.h"
#include "game/map/map_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/map/monster_sys.h"
#include "game/map/npc_controller.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

// Keeps the key press that closed a dialogue from starting a new interaction.
constexpr float kActionWait = 0.2f;
// Below this in both components the stick is at rest and the hero keeps facing the same way.
constexpr float kAtRest = 1e-4f;
constexpr float kRayRise = 0.3f;

}  // namespace

void HeroController::awake() {
  publishInstance();
  m_heroAnimator = object().getComponentInChildren<engine::Animator>();
  m_heroRigidbody = object().getComponent<engine::Body>();
  m_heroSpeed = 8;
  m_heroLookDir = {0, -1};
  if (engine::Animator* animator = m_heroAnimator.get()) {
    animator->setFloat("LookX", 0);
    animator->setFloat("LookY", -1);
  }
}

void HeroController::update(float dt) {
  if (!handleActionKey()) return;
  const auto& input = engine()->service<engine::Input>();
  const engine::Vec2 axes{input.axis("Horizontal"), input.axis("Vertical")};
  walk(axes, dt);
  if (axes.length() > 0.01f) checkEncounter();
}

bool HeroController::handleActionKey() {
  if (!engine()->service<engine::Input>().actionWentDown()) return true;
  // The key closes the item-gain pop-up and does nothing else; the hero walks on.
  if (MapUISys* ui = MapUISys::Instance; ui && ui->m_getObjWnd && ui->m_getObjWnd->isShown()) {
    ui->showGetObjWnd(false);
    return true;
  }
  if (isMapBusy()) return false;
  const StorySys* story = StorySys::Instance;
  if (!story || story->storyWndHideTime >= kActionWait) heroRaycast();
  return true;
}

void HeroController::walk(engine::Vec2 input, float dt) {
  engine::Animator* animator = m_heroAnimator.get();
  if (std::abs(input.x) >= kAtRest || std::abs(input.y) >= kAtRest) {
    const float length = input.length();
    m_heroLookDir = {input.x / length, input.y / length};
    if (animator) {
      animator->setFloat("LookX", m_heroLookDir.x);
      animator->setFloat("LookY", m_heroLookDir.y);
    }
  }
  if (animator) animator->setFloat("Speed", input.length());

  const engine::Vec2 step = input * (m_heroSpeed * dt);
  const engine::Vec2 target = object().position() + step;
  if (engine::Body* body = m_heroRigidbody.get())
    body->moveTo(target);
  else
    object().setPosition(target);
  if (SaveSys* save = SaveSys::Instance) save->m_heroMoveDistance += std::abs(step.x) + std::abs(step.y);
}

void HeroController::checkEncounter() {
  // No battle starts on a busy map; the distance still counts, so the next free frame rolls.
  if (!MonsterSys::Instance || isMapBusy()) return;
  const int battleId = MonsterSys::Instance->checkMonster();
  if (battleId == 0 || engine()->activeSceneName() == Constants::SceneBattle) return;
  if (MapSys* map = MapSys::Instance) map->m_heroPos = object().localPosition();
  if (SaveSys* save = SaveSys::Instance) save->m_heroMoveDistance = 0;
  enterBattle(battleId);
}

void HeroController::heroRaycast() {
  auto& physics = engine()->service<engine::Physics>();
  const engine::Vec2 origin = object().position() + engine::Vec2{0, kRayRise};
  // Something on a ray's layer without the matching controller is ignored.
  if (auto hit = physics.raycast(origin, m_heroLookDir, 1.0f, "HideObj"))
    if (auto* hidden = hit->object->getComponent<HideObjController>()) hidden->heroTouch();
  if (auto hit = physics.raycast(origin, m_heroLookDir, 1.6f, "Npc")) {
    if (auto* npc = hit->object->getComponent<NpcController>()) npc->heroAsk();
    return;
  }
  if (auto hit = physics.raycast(origin, m_heroLookDir, 1.0f, "LiveObj"))
    if (auto* live = hit->object->getComponent<LiveObjController>()) live->heroTouch();
}

void HeroController::enterBattle(int battleId) {
  if (BattleSys* battle = BattleSys::Instance) battle->enterBattle(battleId);
}

}  // namespace game
