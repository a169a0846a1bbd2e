// Frame animation of the Image on the same object: directional walk cycles steered by float parameters,
// and plain clips (battle poses) played by name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

struct AnimationClip {
  std::string name;
  std::vector<std::string> frames;  // sprite resource paths
  float fps = 8;
  bool loop = true;

  float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0; }
};

// With clips named "down", "up", "left" and "right" the animator walks: "LookX"/"LookY" pick the
// direction (the larger magnitude wins, a tie goes vertical, zero keeps the last one) and "Speed"
// above `walkAbove` plays that cycle, otherwise its first frame shows. Without them it plays its first clip
// from the start. A clip started with play() takes over: a looping one until the next play(), a finished one
// hands back to walking, or (with no walk cycles) holds its last frame.
class Animator : public Component {
 public:
  // For figures that move only above some speed, so they never walk on the spot.
  float walkAbove = 0;

  void addClip(AnimationClip clip);
  const std::vector<AnimationClip>& clips() const { return clips_; }
  // frames / fps of the first clip; 0 when there is none.
  float firstClipLength() const;

  void setFloat(std::string_view name, float value);
  // 0 for a parameter never set.
  float getFloat(std::string_view name) const;

  // Starts the named clip from its first frame; an unknown name is a warning and changes nothing.
  void play(std::string_view clipName);
  // A clip is advancing: a played clip before its end (a looping one always), or a walk cycle at Speed above
  // walkAbove.
  bool isPlaying() const;
  // The clip on show ("" before there is one).
  const std::string& currentClip() const;

  void update(float dt) override;

  // Clips written as "down: Img/a_0, Img/a_1; attack 12 once: Img/b_0, Img/b_1": clips split by ';',
  // each a name, optionally its frames per second and "once" (no loop), then ':' and the frame paths.
  // Clips without their own rate take `fps`. None (with `error` set) on a malformed text.
  static std::optional<std::vector<AnimationClip>> parseClips(std::string_view text, float fps,
                                                              std::string& error);

 private:
  int find(std::string_view name) const;
  // The walk cycle for the current look parameters; -1 when the animator has none for that way.
  int walkClip();
  void show(int clip, int frame);

  std::vector<AnimationClip> clips_;
  std::map<std::string, float, std::less<>> params_;
  bool walks_ = false;
  int played_ = -1;  // the clip started by play() (or the default one) until it gives way to walking
  int shown_ = -1;
  std::string facing_ = "down";
  float time_ = 0;
  int frame_ = 0;
};

}  // namespace engine
