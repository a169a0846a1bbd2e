/*
 * Parses clip descriptions and drives the sprite of the Image beside the animator. Each update
 * first advances the played clip, if there is one, and otherwise picks a walk cycle from the look
 * and speed parameters. Both ways end in show(), which changes the sprite only when the clip or
 * frame differs. They share one clock, `time_`, so whoever starts or ends a clip has to reset it.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// walkClip() looks up these same names; the two places must agree.
constexpr const char* kWalkClips[] = {"down", "up", "left", "right"};

std::string_view trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Keeps empty parts, and an empty text gives one empty part: "a,,b" becomes "a", "", "b". The
// callers decide whether that is a fault. The views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find(by, start), text.size());
    parts.push_back(trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

// Reads "name [fps] [once]" into the clip; the fault, or empty.
std::string readHead(std::string_view head, AnimationClip& clip) {
  std::vector<std::string_view> words;
  for (std::string_view word : split(head, ' '))
    if (!word.empty()) words.push_back(word);
  if (words.empty()) return "a clip has no name";
  clip.name = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string word(words[i]);
    if (word == "once") {
      clip.loop = false;
      continue;
    }
    char* end = nullptr;
    float fps = std::strtof(word.c_str(), &end);
    // Written as !(fps > 0) so that NaN is refused along with zero and negative rates.
    if (end != word.c_str() + word.size() || !(fps > 0) || !std::isfinite(fps))
      return "clip " + clip.name + ": \"" + word + "\" is neither frames per second nor once";
    clip.fps = fps;
  }
  return {};
}

}  // namespace

std::optional<std::vector<AnimationClip>> Animator::parseClips(std::string_view text, float fps,
                                                               std::string& error) {
  std::vector<AnimationClip> clips;
  for (std::string_view entry : split(text, ';')) {
    // Lets a text end in ';' or hold blank entries.
    if (entry.empty()) continue;
    std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) {
      error = "clip \"" + std::string(entry) + "\" has no ':' before its frames";
      return std::nullopt;
    }
    AnimationClip clip;
    clip.fps = fps;
    error = readHead(entry.substr(0, colon), clip);
    if (!error.empty()) return std::nullopt;
    for (std::string_view frame : split(entry.substr(colon + 1), ',')) {
      // A colon with nothing after it also lands here, so every parsed clip has at least one
      // frame.
      if (frame.empty()) {
        error = "clip " + clip.name + " has an empty frame";
        return std::nullopt;
      }
      clip.frames.emplace_back(frame);
    }
    if (std::any_of(clips.begin(), clips.end(),
                    [&](const AnimationClip& c) { return c.name == clip.name; })) {
      error = "clip " + clip.name + " is named twice";
      return std::nullopt;
    }
    clips.push_back(std::move(clip));
  }
  return clips;
}

void Animator::addClip(AnimationClip clip) {
  // One of the four names is enough to make the animator walk, and nothing turns that off again.
  walks_ =
      walks_ || std::find(std::begin(kWalkClips), std::end(kWalkClips), clip.name) != std::end(kWalkClips);
  clips_.push_back(std::move(clip));
}

float Animator::firstClipLength() const {
  return clips_.empty() ? 0 : clips_.front().length();
}

void Animator::setFloat(std::string_view name, float value) {
  auto it = params_.find(name);
  if (it == params_.end())
    params_.emplace(std::string(name), value);
  else
    it->second = value;
}

float Animator::getFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second;
}

// With equal names the clip added first wins.
int Animator::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::play(std::string_view clipName) {
  int clip = find(clipName);
  if (clip < 0) {
    if (Engine* owner = engine())
      owner->log().warnOnce("anim:" + object().name() + ":" + std::string(clipName), "animator",
                            object().name() + " has no clip " + std::string(clipName));
    return;
  }
  played_ = clip;
  time_ = 0;
  // Shows the first frame at once instead of waiting for the next update.
  show(clip, 0);
}

bool Animator::isPlaying() const {
  if (played_ >= 0) return clips_[played_].loop || time_ < clips_[played_].length();
  return walks_ && getFloat("Speed") > walkAbove;
}

const std::string& Animator::currentClip() const {
  static const std::string none;
  return shown_ < 0 ? none : clips_[shown_].name;
}

int Animator::walkClip() {
  float x = getFloat("LookX");
  float y = getFloat("LookY");
  // Look (0.5, -0.5) is a tie, so the vertical branch gives "down"; (0, 0) leaves the facing
  // alone.
  if (std::abs(x) > std::abs(y))
    facing_ = x > 0 ? "right" : "left";
  else if (y != 0)
    facing_ = y > 0 ? "up" : "down";
  return find(facing_);
}

void Animator::update(float dt) {
  if (played_ < 0 && shown_ < 0 && !walks_ && !clips_.empty()) played_ = 0;
  if (played_ >= 0) {
    const AnimationClip& clip = clips_[played_];
    time_ += dt;
    // Tested before the time is clamped below. Control then falls through to the walking part, so
    // the walk sprite appears in this same update.
    if (!clip.loop && time_ >= clip.length() && walks_) {
      played_ = -1;  // the pose is over: back to walking
      time_ = 0;
    } else {
      // Loops wrap and finished clips stop counting, so time never grows without bound.
      time_ = clip.loop ? (clip.length() > 0 ? std::fmod(time_, clip.length()) : 0)
                        : std::min(time_, clip.length());
      int last = static_cast<int>(clip.frames.size()) - 1;
      // At 8 frames per second, 0.3 s gives 2.4, so frame 2. A four-frame clip played once ends at
      // 0.5 s, which gives 4 and is held at frame 3. With no frames `last` is -1: the max avoids a
      // modulo by zero, and show() raises a negative frame to 0.
      int at = static_cast<int>(time_ * clip.fps);
      show(played_, clip.loop ? at % std::max(last + 1, 1) : std::min(at, last));
      return;
    }
  }
  if (!walks_) return;
  int clip = walkClip();
  // No cycle for this direction: the sprite already showing stays.
  if (clip < 0) return;
  const AnimationClip& cycle = clips_[clip];
  if (getFloat("Speed") > walkAbove && cycle.length() > 0) {
    // The time carries over when the direction changes, so a turn does not restart the step. A
    // length above 0 also means there are frames to divide by.
    time_ = std::fmod(time_ + dt, cycle.length());
    show(clip, static_cast<int>(time_ * cycle.fps) % static_cast<int>(cycle.frames.size()));
  } else {
    // Standing still resets the cycle, so the next walk starts from its first frame.
    time_ = 0;
    show(clip, 0);
  }
}

void Animator::show(int clip, int frame) {
  frame = std::max(frame, 0);
  if (clip == shown_ && frame == frame_) return;
  shown_ = clip;
  frame_ = frame;
  const auto& frames = clips_[clip].frames;
  if (frames.empty()) return;
  if (Image* image = object().getComponent<Image>())
    image->setSprite(frames[std::min<std::size_t>(frame, frames.size() - 1)]);
}

}  // namespace engine
