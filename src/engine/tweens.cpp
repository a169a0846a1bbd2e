#include "engine/tweens.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are floats summed in double: a step ends when less than this is missing, so 30 frames of
// 1/60 s always end a 0.5 s step.
constexpr double kSlack = 1e-6;

}  // namespace

bool TweenHandle::isAlive() const {
  auto sequence = sequence_.lock();
  return sequence && sequence->isAlive();
}

void TweenHandle::kill() {
  if (auto sequence = sequence_.lock()) sequence->kill();
}

Sequence& Sequence::interval(float seconds) {
  steps_.push_back({Kind::Interval, std::max(0.0, double{seconds}), {}, {}});
  return *this;
}

Sequence& Sequence::callback(std::function<void()> fn) {
  steps_.push_back({Kind::Call, 0, {}, std::move(fn)});
  return *this;
}

Sequence& Sequence::moveLocal(Vec2 target, float seconds) {
  steps_.push_back({Kind::Move, std::max(0.0, double{seconds}), target, {}});
  return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

Sequence& Sequence::loop() {
  looping_ = true;
  return *this;
}

void Sequence::advance(double dt) {
  double budget = dt;
  bool passTookTime = false;
  while (isAlive()) {
    if (current_ == steps_.size()) {
      if (!looping_) {
        complete();
        return;
      }
      current_ = 0;
      if (!passTookTime) return;
      passTookTime = false;
      continue;
    }
    const Step& step = steps_[current_];
    if (step.kind == Kind::Call) {
      // A copy: the callback may add steps, which moves the stored ones.
      std::function<void()> fn = step.fn;
      ++current_;
      if (fn) fn();
      continue;
    }
    if (!advanceTimed(step, budget)) return;
    passTookTime = passTookTime || step.seconds > 0;
    ++current_;
  }
}

bool Sequence::advanceTimed(const Step& step, double& budget) {
  if (!stepBegun_) {
    stepBegun_ = true;
    elapsed_ = 0;
    if (step.kind == Kind::Move) moveFrom_ = owner_->localPosition();
  }
  double remaining = step.seconds - elapsed_;
  bool finished = budget + kSlack >= remaining;
  // The few microseconds a step may end early are owed by the next one, so repeating timers do not drift.
  double spent = finished ? remaining : budget;
  elapsed_ += spent;
  budget -= spent;
  if (step.kind == Kind::Move) {
    double t = step.seconds > 0 ? std::clamp(elapsed_ / step.seconds, 0.0, 1.0) : 1.0;
    owner_->setLocalPosition(finished ? step.target
                                      : moveFrom_ + (step.target - moveFrom_) * static_cast<float>(t));
  }
  if (finished) stepBegun_ = false;
  return finished;
}

void Sequence::complete() {
  completed_ = true;
  if (!onComplete_) return;
  std::function<void()> fn = std::move(onComplete_);
  fn();
}

void Tweens::afterUpdate(float dt) {
  const std::uint64_t frame = engine_.frameCount();
  // Index loop: callbacks may start tweens, which appends to the list.
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Sequence* sequence = running_[i].get();
    if (sequence->createdInFrame_ < frame && sequence->isAlive()) sequence->advance(dt);
  }
  std::erase_if(running_, [](const std::shared_ptr<Sequence>& s) { return !s->isAlive(); });
}

Sequence& Tweens::sequence(Object& owner) {
  running_.push_back(std::shared_ptr<Sequence>(new Sequence(owner, engine_.frameCount())));
  return *running_.back();
}

TweenHandle Tweens::after(Object& owner, float seconds, std::function<void()> fn) {
  return sequence(owner).interval(seconds).callback(std::move(fn)).handle();
}

TweenHandle Tweens::every(Object& owner, float seconds, std::function<void()> fn) {
  return sequence(owner).interval(seconds).callback(std::move(fn)).loop().handle();
}

}  // namespace engine
