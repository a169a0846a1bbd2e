#include "app/queued_presses.h"

namespace app {

void QueuedPresses::beginFrame() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& weak : pending) {
    engine::Button* button = weak.get();
    // The button may have been hidden or switched off since the command; then the press is lost, as a tap
    // would be.
    if (button && button->interactable && button->object().activeInHierarchy()) button->click();
  }
}

}  // namespace app
