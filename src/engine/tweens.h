// Tweens and timers: timed steps that belong to an object and die with it.
//
// Time counts from the frame after the one a tween was created in, so N frames of dt complete a step of
// N * dt seconds wherever the tween was started (between frames, in an update or in another callback).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace engine {

class Sequence;

// Refers to a sequence or timer without keeping it alive.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Sequence> sequence) : sequence_(std::move(sequence)) {}
  // False once it has completed, been killed, or its owner has been destroyed.
  bool isAlive() const;
  void kill();

 private:
  std::weak_ptr<Sequence> sequence_;
};

// Steps that run one after another; time left over at the end of a step carries into the next one.
// Callbacks may destroy the owner or start other tweens; nothing runs once the owner is destroyed.
class Sequence : public std::enable_shared_from_this<Sequence> {
 public:
  Sequence& interval(float seconds);
  Sequence& callback(std::function<void()> fn);
  // Moves the owner's local position linearly from where it is when the step begins.
  Sequence& moveLocal(Vec2 target, float seconds);
  // Runs once, after the last step.
  Sequence& onComplete(std::function<void()> fn);
  // Starts again from the first step instead of completing; a pass that takes no time runs once a frame.
  Sequence& loop();

  void kill() { killed_ = true; }
  bool isAlive() const { return !killed_ && !completed_ && owner_; }
  TweenHandle handle() { return TweenHandle(weak_from_this()); }

 private:
  friend class Tweens;
  enum class Kind { Interval, Call, Move };
  struct Step {
    Kind kind;
    double seconds = 0;
    Vec2 target{};
    std::function<void()> fn;
  };

  Sequence(Object& owner, std::uint64_t createdInFrame) : owner_(&owner), createdInFrame_(createdInFrame) {}
  void advance(double dt);
  // Spends the budget on the current timed step; true when the step finished.
  bool advanceTimed(const Step& step, double& budget);
  void complete();

  Weak<Object> owner_;
  std::uint64_t createdInFrame_;
  std::vector<Step> steps_;
  std::size_t current_ = 0;
  double elapsed_ = 0;  // in the current step
  bool stepBegun_ = false;
  Vec2 moveFrom_{};
  std::function<void()> onComplete_;
  bool looping_ = false;
  bool killed_ = false;
  bool completed_ = false;
};

class Tweens : public Service {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}
  int order() const override { return 200; }
  void afterUpdate(float dt) override;

  // A new, empty sequence; the reference is for chaining steps now (keep a handle for later).
  Sequence& sequence(Object& owner);
  // Calls fn once, after the given time.
  TweenHandle after(Object& owner, float seconds, std::function<void()> fn);
  // Calls fn each time the given time has passed, until killed.
  TweenHandle every(Object& owner, float seconds, std::function<void()> fn);

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<Sequence>> running_;
};

}  // namespace engine
