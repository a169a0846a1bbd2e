/*
 * Fills a Layouts registry with a factory for each element name it handles. A factory receives the
 * object being built and the element's properties, adds the matching component to that object and
 * copies the properties into its fields, with defaults given here for some of them. The factories
 * capture nothing, so they hold no state between elements. The public entry point registers the
 * widgets first, then passes the same registry on to the input, physics and drift parts.
 */
#include "engine/builtin_components.h"

#include "engine/drift.h"
#include "engine/joystick.h"
#include "engine/layout.h"
#include "engine/physics.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// The match is exact, so "Center" goes to p.fail like an unknown word; should that call return,
// the text is left aligned.
TextAlign alignFrom(const Properties& p) {
  std::string align = p.str("align", "left");
  if (align == "center") return TextAlign::Center;
  if (align == "right") return TextAlign::Right;
  if (align != "left") p.fail("align must be left, center or right: \"" + align + "\"");
  return TextAlign::Left;
}

void registerWidgets(Layouts& layouts) {
  layouts.registerComponent("Canvas", [](Engine&, Object& o, const Properties& p) {
    o.addComponent<Canvas>().sortOrder = p.integer("sortOrder");
  });
  layouts.registerComponent("YSort", [](Engine&, Object& o, const Properties&) { o.addComponent<YSort>(); });
  layouts.registerComponent("Image", [](Engine&, Object& o, const Properties& p) {
    auto& image = o.addComponent<Image>();
    image.setSprite(p.str("sprite"));
    image.color = p.color("color");
    image.alphaHitThreshold = p.number("alphaHit");
    image.pixelScale = p.number("pixelScale", 1);
    // The drawn border is slice times pixelScale times the canvas pixels per unit: 4 at scale 3
    // and one pixel per unit gives 12. At 0 or below the picture is not sliced.
    image.sliceBorder = p.integer("slice");
    image.flipX = p.flag("flipX");
    image.visible = p.flag("visible", true);
    // Only ever switched on here, so without nativeSize the component keeps its own default.
    if (p.flag("nativeSize")) image.setNativeSizeOnAwake = true;
  });
  layouts.registerComponent("Text", [](Engine&, Object& o, const Properties& p) {
    auto& text = o.addComponent<Text>();
    text.text = p.str("text");
    text.fontSize = p.integer("size", 24);
    text.color = p.color("color");
    text.align = alignFrom(p);
    text.richText = p.flag("rich", true);
  });
  layouts.registerComponent("Button", [](Engine&, Object& o, const Properties& p) {
    auto& button = o.addComponent<Button>();
    button.interactable = p.flag("interactable", true);
    button.normalSprite = p.str("normal");
    // While this or the disabled path is empty, that state shows the Image's own sprite.
    button.pressedSprite = p.str("pressed");
    button.disabledSprite = p.str("disabled");
    button.back = p.flag("back");
    button.opensMenu = p.flag("menu");
  });
  layouts.registerComponent("ScrollContent", [](Engine&, Object& o, const Properties& p) {
    auto& scroll = o.addComponent<ScrollContent>();
    scroll.cellSize = {p.number("cellW", 100), p.number("cellH", 100)};
    scroll.spacing = {p.number("spaceX"), p.number("spaceY")};
    // Without attributes this is a single column of 100 by 100 cells.
    scroll.columns = p.integer("columns", 1);
  });
}

}  // namespace

void registerBuiltinComponents(Layouts& layouts) {
  registerWidgets(layouts);
  // Each engine part adds its components below, one line each.
  registerInputComponents(layouts);
  registerPhysicsComponents(layouts);
  registerDriftComponent(layouts);
}

}  // namespace engine
