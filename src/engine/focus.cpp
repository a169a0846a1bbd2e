#include "engine/focus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/draw_order.h"
#include "engine/input.h"

namespace engine {

namespace {

bool isFocusable(const Object& object, const Object& layerRoot) {
  const auto* button = object.getComponent<Button>();
  // The layer's own root is left out: on a modal window a button there is the backdrop, which
  // pressKeys() reaches through tappableBackdrop().
  if (!button || !button->interactable || !button->onClick || &object == &layerRoot) return false;
  const Rect rect = rectOf(object);
  return rect.w > 0 && rect.h > 0;
}

// The shown descendants of `root` in depth-first order.
template <class Visit>
void walkShown(Object& root, Visit&& visit) {
  root.walk([&visit](Object& o) { visit(o); }, false);
}

// Whether `object` or one of its shown descendants has a button; stops at the first.
bool anyButton(const Object& object) {
  if (!object.activeSelf()) return false;
  if (object.getComponent<Button>()) return true;
  return std::any_of(object.children().begin(), object.children().end(),
                     [](const auto& child) { return anyButton(*child); });
}

Button* flaggedButton(Object& root, bool Button::*flag) {
  Button* found = nullptr;
  walkShown(root, [&](Object& o) {
    auto* button = o.getComponent<Button>();
    if (!found && button && button->*flag && button->interactable) found = button;
  });
  return found;
}

// Each layer's place in the draw order (0 when it is not drawn): one walk of the scene that looks only for
// the few roots asked for.
std::vector<std::size_t> drawIndices(const Engine& engine, const std::vector<FocusLayer>& layers) {
  std::vector<std::size_t> found(layers.size(), 0);
  std::size_t index = 0;
  for (const DrawLayer& drawLayer : drawLayers(engine))
    for (const Object* o : drawLayer.objects) {
      for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].root == o) found[i] = index;
      ++index;
    }
  return found;
}

// The backdrop of a modal window, when a tap on it does something.
Button* tappableBackdrop(const FocusLayer& layer) {
  auto* button = layer.modal ? layer.root->getComponent<Button>() : nullptr;
  return button && button->interactable && button->onClick ? button : nullptr;
}

bool anyWentDown(const Input& input, std::initializer_list<Key> keys) {
  return std::any_of(keys.begin(), keys.end(), [&input](Key k) { return input.wentDown(k); });
}

void consumeAll(Input& input, std::initializer_list<Key> keys) {
  for (Key k : keys) input.consume(k);
}

std::initializer_list<Key> keysOf(FocusMove move) {
  // The lists are static because an initializer_list does not own its elements; returning a braced
  // list directly would leave the caller with a dangling one.
  static constexpr std::initializer_list<Key> kUp = {Key::Up, Key::W}, kDown = {Key::Down, Key::S},
                                              kLeft = {Key::Left, Key::A}, kRight = {Key::Right, Key::D};
  switch (move) {
    case FocusMove::Up:
      return kUp;
    case FocusMove::Down:
      return kDown;
    case FocusMove::Left:
      return kLeft;
    case FocusMove::Right:
      break;
  }
  return kRight;
}

float distanceSquared(const Rect& a, const Rect& b) {
  const float dx = (a.x + a.w / 2) - (b.x + b.w / 2), dy = (a.y + a.h / 2) - (b.y + b.h / 2);
  return dx * dx + dy * dy;
}

constexpr std::initializer_list<Key> kBackKeys = {Key::Escape, Key::Backspace, Key::GamepadB};
constexpr std::initializer_list<Key> kMenuKeys = {Key::Escape, Key::GamepadStart};

}  // namespace

FocusNavigator::FocusNavigator(Engine& engine) : engine_(engine) {}

bool FocusNavigator::pressing() const {
  // Without this test an empty focus would equal an expired or unset pressed_ and count as
  // pressed.
  if (!focus_) return false;
  const Input* input = engine_.findService<Input>();
  return input && input->actionHeld() && focus_.get() == pressed_.get();
}

void FocusNavigator::beginFrame() {
  Input& input = engine_.service<Input>();
  const std::vector<FocusLayer> layers = scope();
  const std::vector<Target> found = targets(layers);
  chooseFocus(layers, found);
  followHover(input, found);
  if (std::optional<FocusMove> direction = repeatedMove(input); direction && focus_) move(*direction, found);
  // Replaced only now, because chooseFocus() compares the new top window with last frame's scope.
  lastScope_.clear();
  for (const FocusLayer& layer : layers) lastScope_.emplace_back(layer.root);
  if (!layers.empty()) remembered_[layers.front().root] = focus_;
  // Must be set before pressKeys(), which looks for a menu button only when it is false. A modal
  // window counts even when none of its buttons can take the focus.
  windowOpen_ = !found.empty() ||
                std::any_of(layers.begin(), layers.end(), [](const FocusLayer& l) { return l.modal; });
  pressKeys(input, layers);
}

std::vector<FocusLayer> FocusNavigator::scope() {
  // A window without a single button (a notice) takes no input and leaves the keys to those beneath.
  std::vector<FocusLayer> shown;
  if (source_)
    for (const FocusLayer& layer : source_())
      if (layer.root && layer.root->activeInHierarchy() && hasButton(*layer.root)) shown.push_back(layer);
  // Windows no longer shown forget their focus (the keys are never followed: the object may be gone).
  std::erase_if(remembered_, [&shown](const auto& entry) {
    return std::none_of(shown.begin(), shown.end(),
                        [&](const FocusLayer& l) { return l.root == entry.first; });
  });
  // Topmost first, down to and including the first modal window. A single window (most frames on a map)
  // needs no draw order, which takes a walk over the whole scene.
  if (shown.size() > 1) {
    const std::vector<std::size_t> drawn = drawIndices(engine_, shown);
    std::vector<std::pair<std::size_t, FocusLayer>> byDraw;
    for (std::size_t i = 0; i < shown.size(); ++i) byDraw.emplace_back(drawn[i], shown[i]);
    std::stable_sort(byDraw.begin(), byDraw.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = byDraw[i].second;
  }
  auto firstModal = std::find_if(shown.begin(), shown.end(), [](const FocusLayer& l) { return l.modal; });
  if (firstModal != shown.end()) shown.erase(firstModal + 1, shown.end());
  return shown;
}

std::vector<FocusNavigator::Target> FocusNavigator::targets(const std::vector<FocusLayer>& layers) const {
  std::vector<Target> found;
  for (const FocusLayer& layer : layers)
    walkShown(*layer.root, [&](Object& o) {
      if (isFocusable(o, *layer.root)) found.push_back({o.getComponent<Button>(), layer.root, rectOf(o)});
    });
  return found;
}

// Tries in turn the current focus, the button nearest its last place, the focus remembered for the
// top window, and a default button. It ends with a focus whenever found is not empty, and
// refreshes the stored rectangle even if the button is unchanged.
void FocusNavigator::chooseFocus(const std::vector<FocusLayer>& layers, const std::vector<Target>& found) {
  auto targetOf = [&found](const Button* button) -> const Target* {
    if (!button) return nullptr;
    auto it =
        std::find_if(found.begin(), found.end(), [button](const Target& t) { return t.button == button; });
    return it == found.end() ? nullptr : &*it;
  };
  if (layers.empty() || found.empty()) {
    focus_.reset();
    focusLayer_.reset();
    lastFocusRect_.reset();
    return;
  }
  const Object* top = layers.front().root;
  const bool sameTop = !lastScope_.empty() && lastScope_.front().get() == top;
  // Also true for a window that was beneath another last frame: the current focus stays if it is
  // still a target, otherwise remembered_ is asked.
  const bool wasInScope = std::any_of(lastScope_.begin(), lastScope_.end(),
                                      [top](const Weak<Object>& o) { return o.get() == top; });
  // A window that has just come to the top takes the focus; one uncovered gets back what it had.
  const Target* pick = sameTop || wasInScope ? targetOf(focus_.get()) : nullptr;
  // The focused button went away (greyed out or hidden) while its window stayed on top: the nearest one
  // left in that window takes over, so the player keeps their place.
  if (!pick && sameTop && lastFocusRect_) pick = nearestIn(top, *lastFocusRect_, found);
  if (!pick)
    if (auto it = remembered_.find(top); it != remembered_.end()) pick = targetOf(it->second.get());
  if (!pick) {
    std::vector<Rect> rects;
    std::vector<const Target*> candidates;
    // The first button of the window on top, its back button only when it has no other.
    for (bool backToo : {false, true}) {
      for (const Target& t : found)
        if (t.layer == top && (backToo || !t.button->back)) candidates.push_back(&t);
      if (!candidates.empty()) break;
    }
    // The top window may have buttons but none usable now. As found is not empty, taking every
    // target here guarantees that front() below has an element.
    if (candidates.empty())
      for (const Target& t : found) candidates.push_back(&t);
    for (const Target* t : candidates) rects.push_back(t->rect);
    pick = candidates[readingOrder(rects).front()];
  }
  setFocus(*pick);
}

bool FocusNavigator::hasButton(Object& root) {
  // The map's own window holds hundreds of objects and no button: asking it again every frame would cost
  // more than the rest of the frame's logic.
  if (knownButtonsShape_ != Object::shapeVersion()) {
    knownButtons_.clear();
    knownButtonsShape_ = Object::shapeVersion();
  }
  for (const KnownButtons& known : knownButtons_)
    if (known.root.get() == &root) return known.any;
  const bool any = anyButton(root);
  knownButtons_.push_back({&root, any});
  return any;
}

const FocusNavigator::Target* FocusNavigator::nearestIn(const Object* layer, const Rect& from,
                                                        const std::vector<Target>& found) {
  const Target* nearest = nullptr;
  for (const Target& t : found)
    if (t.layer == layer &&
        (!nearest || distanceSquared(t.rect, from) < distanceSquared(nearest->rect, from)))
      nearest = &t;
  return nearest;
}

void FocusNavigator::followHover(Input& input, const std::vector<Target>& found) {
  if (!input.hoverPoint()) return;
  const Button* under = input.buttonAt(*input.hoverPoint());
  for (const Target& t : found)
    if (t.button == under) setFocus(t);
}

std::optional<FocusMove> FocusNavigator::repeatedMove(Input& input) {
  const Vec2 axes = input.axes();
  std::optional<FocusMove> direction;
  if (std::max(std::abs(axes.x), std::abs(axes.y)) >= kDeflection) {
    // The stronger axis wins and an exact diagonal counts as vertical: (0.6, -0.6) gives Down,
    // (0.7, 0.6) gives Right.
    if (std::abs(axes.x) > std::abs(axes.y))
      direction = axes.x > 0 ? FocusMove::Right : FocusMove::Left;
    else
      direction = axes.y > 0 ? FocusMove::Up : FocusMove::Down;
  }
  // A key pressed again counts as a new press even if its release fell in the same frame.
  const bool pressedAgain = direction && anyWentDown(input, keysOf(*direction));
  // Letting go also lands here: direction is empty, so held_ is cleared and no move is returned.
  if (direction != held_ || pressedAgain) {
    held_ = direction;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelay;
    return direction;
  }
  if (!direction) return std::nullopt;
  heldFor_ += engine_.deltaTime();
  if (heldFor_ < nextRepeat_) return std::nullopt;
  // The deadline advances while heldFor_ keeps counting, so a direction held steadily moves at
  // about 0, 0.4, 0.52 and 0.64 seconds, with at most one move a frame.
  nextRepeat_ += kRepeatInterval;
  return direction;
}

void FocusNavigator::move(FocusMove direction, const std::vector<Target>& found) {
  auto here =
      std::find_if(found.begin(), found.end(), [this](const Target& t) { return t.button == focus_.get(); });
  if (here == found.end()) return;
  std::vector<Rect> rects;
  for (const Target& t : found) rects.push_back(t.rect);
  // rects has the order of found, so the returned index fits both; with nothing ahead, the search
  // wraps to the opposite edge.
  auto next = nearestInDirection(rects, static_cast<std::size_t>(here - found.begin()), direction);
  if (!next) return;
  setFocus(found[*next]);
  // Only key moves scroll the list; hovering sets the focus without it.
  scrollIntoView(*found[*next].button);
}

void FocusNavigator::setFocus(const Target& target) {
  focus_ = target.button;
  focusLayer_ = target.layer;
  lastFocusRect_ = target.rect;
}

void FocusNavigator::pressKeys(Input& input, const std::vector<FocusLayer>& layers) {
  // A pop-up without buttons that closes on a tap anywhere closes on the action and back keys too, unless
  // it reads the keys itself.
  Button* backdrop = !layers.empty() && !focus_ && !layers.front().ownsActionKey
                         ? tappableBackdrop(layers.front())
                         : nullptr;
  // Keys are consumed only when there is a button to press; otherwise they are left for other
  // handlers. Each branch returns after one press, since a click may change the very windows being
  // searched.
  if (!layers.empty() && !layers.front().ownsActionKey && input.actionWentDown()) {
    Button* button = focus_ ? focus_.get() : backdrop;
    if (button) {
      input.consumeAction();
      pressed_ = button;
      input.pressButton(*button);
      return;
    }
  }
  if (!layers.empty() && anyWentDown(input, kBackKeys)) {
    if (backdrop) {
      consumeAll(input, kBackKeys);
      input.pressButton(*backdrop);
      return;
    }
    // Layers run topmost first, so the uppermost window with a usable back button gets the press;
    // one without passes the key to the window beneath, as far as the first modal one.
    for (const FocusLayer& layer : layers)
      if (Button* back = flaggedButton(*layer.root, &Button::back)) {
        consumeAll(input, kBackKeys);
        input.pressButton(*back);
        return;
      }
  }
  if (!windowOpen_ && anyWentDown(input, kMenuKeys)) {
    for (Object* root : engine_.roots())
      if (Button* menu = flaggedButton(*root, &Button::opensMenu)) {
        consumeAll(input, kMenuKeys);
        input.pressButton(*menu);
        return;
      }
  }
}

void scrollIntoView(Button& button) {
  Object* parent = button.object().parent();
  auto* list = parent ? parent->getComponentInParent<ScrollContent>() : nullptr;
  if (!list) return;
  const Rect view = rectOf(list->object());
  const Rect cell = rectOf(button.object());
  // For a view from 100 to 300, a cell from 280 to 320 scrolls by 20 and one from 70 to 110 by
  // -30. A cell already inside scrolls nothing.
  if (cell.y < view.y)
    list->scrollBy(cell.y - view.y);
  else if (cell.y + cell.h > view.y + view.h)
    list->scrollBy(cell.y + cell.h - (view.y + view.h));
  list->arrange();
}

}  // namespace engine
