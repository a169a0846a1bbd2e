// Layout elements of the map world:
//   <Body type="dynamic|static" shape="box|circle|polygon|chain" w="1" h="1" offsetX="0" offsetY="0"
//         radius="0.5" points="0,0 4,0 4,3" loop="true" sensor="false" layer="Npc" frozen="false"/>
//   <Animator clips="down: Img/Hero/down_0, Img/Hero/down_1; attack 12 once: Img/Hero/atk_0" fps="8"/>
//   <Camera2D pixelsPerUnit="48" bounds="0,0 40,0 40,30 0,30"/>
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/layout.h"
#include "engine/physics.h"

namespace engine {

namespace {

// Matches the attribute's text exactly, case included, against the option names. The first option
// doubles as the default, so `options` must not be empty: with no `type` attribute, "dynamic" is
// looked up and gives BodyType::Dynamic.
template <class Enum>
Enum choice(const Properties& p, std::string_view key,
            std::initializer_list<std::pair<const char*, Enum>> options) {
  std::string value = p.str(key, options.begin()->first);
  for (const auto& [name, option] : options)
    if (value == name) return option;
  std::string names;
  for (const auto& option : options) names += std::string(names.empty() ? "" : ", ") + option.first;
  p.fail("attribute " + std::string(key) + " must be one of " + names + ": \"" + value + "\"");
  // Should fail() return, the caller still gets a valid enum value.
  return options.begin()->second;
}

// Fields can be filled in after addComponent because enabling a Body only queues it;
// Physics::makePending reads them at the next step or raycast.
void makeBody(Engine&, Object& o, const Properties& p) {
  auto& body = o.addComponent<Body>();
  body.type = choice<BodyType>(p, "type", {{"dynamic", BodyType::Dynamic}, {"static", BodyType::Static}});
  body.shape = choice<BodyShape>(p, "shape",
                                 {{"box", BodyShape::Box},
                                  {"circle", BodyShape::Circle},
                                  {"polygon", BodyShape::Polygon},
                                  {"chain", BodyShape::Chain}});
  // Both 0 makes a box take the object's rectangle; a single 0, as in 2 by 0, is refused when the
  // fixtures are built.
  body.size = {p.number("w"), p.number("h")};
  body.offset = {p.number("offsetX"), p.number("offsetY")};
  body.radius = p.number("radius", 0.5f);
  body.points = p.points("points");
  body.loop = p.flag("loop", true);
  body.sensor = p.flag("sensor");
  body.layer = p.str("layer", "Default");
  // No b2Body exists yet, so this only stores the flag; makePending applies the frozen mass once
  // the fixtures are made.
  body.setFrozen(p.flag("frozen"));
  // Two points are enough for a chain, giving one segment. A polygon needs three, which
  // convexPieces checks later.
  bool needsPoints = body.shape == BodyShape::Polygon || body.shape == BodyShape::Chain;
  if (needsPoints && body.points.size() < 2) p.fail("a polygon or chain body needs points=\"x,y x,y ...\"");
}

void makeAnimator(Engine&, Object& o, const Properties& p) {
  auto& animator = o.addComponent<Animator>();
  float fps = p.number("fps", 8);
  // Negated so that NaN is rejected too.
  if (!(fps > 0)) p.fail("attribute fps must be above 0");
  std::string error;
  auto clips = Animator::parseClips(p.str("clips"), fps, error);
  // The animator stays on the object without clips, and returning here keeps the loop below from
  // dereferencing an empty result.
  if (!clips) {
    p.fail("attribute clips: " + error);
    return;
  }
  for (auto& clip : *clips) animator.addClip(std::move(clip));
}

void makeCamera(Engine&, Object& o, const Properties& p) {
  auto& camera = o.addComponent<Camera2D>();
  camera.pixelsPerUnit = p.number("pixelsPerUnit", 48);
  if (!(camera.pixelsPerUnit > 0)) p.fail("attribute pixelsPerUnit must be above 0");
  camera.setBounds(p.points("bounds"));
}

}  // namespace

// These strings are the element names layouts use, so renaming one breaks the layouts that contain
// it.
void registerPhysicsComponents(Layouts& layouts) {
  layouts.registerComponent("Body", makeBody);
  layouts.registerComponent("Animator", makeAnimator);
  layouts.registerComponent("Camera2D", makeCamera);
}

}  // namespace engine
