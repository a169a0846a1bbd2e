#include "game/map/npc_controller.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/random.h"
#include "engine/widgets.h"
#include "game/core/res_svc.h"
#include "game/map/map_busy.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

constexpr float kFreezeRelease = 30;
// A character that drew a speed of at most this stands until its next change of motion.
constexpr float kWalkAbove = 0.2f;
// Below this in both components the step is no step and the character keeps its facing.
constexpr float kAtRest = 1e-4f;
constexpr int kWalkFrames = 4;
constexpr float kWalkFps = 8;
constexpr std::array<const char*, 4> kWalkWays{"down", "left", "right", "up"};
// Characters are figures of a tile by a tile and a half; they collide with their lower part, from the feet
// up, so rays cast at the hero's height meet them and heads may overlap walls behind them.
constexpr engine::Vec2 kFigureSize{1, 1.5f};
constexpr engine::Vec2 kBodySize{0.8f, 1};

// The walk cycles of art "npc_001": Img/Anim/Role/npc_001_down_0 .. npc_001_up_3.
std::vector<engine::AnimationClip> walkClips(const std::string& art) {
  std::vector<engine::AnimationClip> clips;
  for (const char* way : kWalkWays) {
    engine::AnimationClip clip{way, {}, kWalkFps, true};
    for (int frame = 0; frame < kWalkFrames; ++frame)
      clip.frames.push_back("Img/Anim/Role/" + art + "_" + way + "_" + std::to_string(frame));
    clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace

const Cfg_MapNpc& NpcController::row() const {
  return ResSvc::Instance->rowOrDefault<Cfg_MapNpc>(mapNpcId, engine()->log());
}

void NpcController::awake() {
  m_isFreezeAll = false;
  m_freezeAllTimer = 0;
  m_npcSpeed = 4;
  m_timer = -0.01f;
  dress(row());
  setLook({0, -1});
}

void NpcController::dress(const Cfg_MapNpc& npc) {
  engine::Object& figure = object();
  if (figure.size().x <= 0 || figure.size().y <= 0) figure.setSize(kFigureSize);
  auto& body = figure.addComponent<engine::Body>();
  body.type = engine::BodyType::Dynamic;
  body.layer = "Npc";
  body.size = kBodySize;
  body.offset = {0, (kBodySize.y - figure.size().y) / 2};
  // A character who never walks keeps his place: a villager wandering into the smith does not push him
  // down the street, away from his door.
  body.setFrozen(npc.isMove != 1);
  m_npcRigidbody = &body;
  const std::string art = npc.res.value_or("");
  if (art.empty()) {
    engine()->log().warnOnce("npc without art " + std::to_string(mapNpcId), "map",
                             "map character " + std::to_string(mapNpcId) + " has no art: it walks unseen");
    return;
  }
  engine::Image* image = figure.getComponent<engine::Image>();
  if (!image) image = &figure.addComponent<engine::Image>();
  figure.addComponent<engine::YSort>();  // drawn among the hero and the others by where it stands
  // The map is drawn once before the animator's first step: the character stands facing down until then.
  image->setSprite(walkClips(art).front().frames.front());
  auto& animator = figure.addComponent<engine::Animator>();
  animator.walkAbove = kWalkAbove;
  for (engine::AnimationClip& clip : walkClips(art)) animator.addClip(std::move(clip));
  m_npcAnimator = &animator;
}

void NpcController::setLook(engine::Vec2 look) {
  m_npcLookDir = look;
  if (engine::Animator* animator = m_npcAnimator.get()) {
    animator->setFloat("LookX", look.x);
    animator->setFloat("LookY", look.y);
  }
}

void NpcController::update(float dt) {
  const int isMove = row().isMove;
  if (isMapBusy() || isMove == 0) return;
  engine::Body* body = m_npcRigidbody.get();
  // However long the hero leans on a character, it gets going again after a while.
  if (m_isFreezeAll) {
    m_freezeAllTimer += dt;
    if (m_freezeAllTimer >= kFreezeRelease) {
      m_freezeAllTimer = 0;
      if (body && isMove == 1) body->setFrozen(false);
    }
  }
  m_timer -= dt;
  if (m_timer <= 0) chooseMotion(isMove);
  const engine::Vec2 step{horizontal, vertical};
  if (std::abs(step.x) >= kAtRest || std::abs(step.y) >= kAtRest) setLook(step * (1 / step.length()));
  if (npc_speed > kWalkAbove && body && !body->frozen())
    body->moveTo(object().position() + step * (m_npcSpeed * dt));
}

void NpcController::chooseMotion(int isMove) {
  horizontal = vertical = npc_speed = 0;
  if (isMove == 1) {
    auto& random = engine()->service<engine::Random>();
    const bool upDown = random.range(0, 1) == 1;
    float low = -1, high = 1;
    // Touched by the hero, the character steps away from it or stands.
    if (const engine::Object* hero = m_isEnterHero ? m_hero.get() : nullptr) {
      const engine::Vec2 heroAt = hero->position(), at = object().position();
      const bool heroBehind = upDown ? heroAt.y < at.y : heroAt.x < at.x;
      (heroBehind ? low : high) = 0;
    }
    (upDown ? vertical : horizontal) = random.uniform(low, high);
    npc_speed = random.uniform(0, 1);
  }
  m_timer = changTime;
  if (engine::Animator* animator = m_npcAnimator.get()) animator->setFloat("Speed", npc_speed);
}

void NpcController::onCollisionEnter(engine::Object& other) {
  if (other.name() != "Hero") return;
  if (engine::Body* body = m_npcRigidbody.get()) body->setFrozen(true);
  m_isFreezeAll = true;
  m_isEnterHero = true;
  m_freezeAllTimer = 0;
  m_hero = &other;
}

void NpcController::onCollisionExit(engine::Object& other) {
  if (other.name() != "Hero") return;
  if (engine::Body* body = m_npcRigidbody.get(); body && row().isMove == 1) body->setFrozen(false);
  m_isEnterHero = false;
  m_hero.reset();
}

void NpcController::heroAsk() {
  StorySys* story = StorySys::Instance;
  if (!story || story->IsStoryPlaying()) return;
  if (const int group = npcStoryGroup(mapNpcId)) story->setCurSoryGroupId(group);
}

}  // namespace game
