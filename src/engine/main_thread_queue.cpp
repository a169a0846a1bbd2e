/*
 * Holds work under a mutex until the main thread reaches a later frame than the one it was posted
 * with.
 */
#include "engine/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::uint64_t frame, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back({frame, std::move(work)});
}

void MainThreadQueue::runDue(std::uint64_t frame) {
  std::deque<Item> due;
  {
    std::lock_guard lock(mutex_);
    std::deque<Item> later;
    // At frame 8, work posted with 7 runs and work posted with 8 stays.
    for (Item& item : items_) (item.frame < frame ? due : later).push_back(std::move(item));
    items_ = std::move(later);
  }
  // Run unlocked: the work may post more.
  for (Item& item : due) item.work();
}

}  // namespace engine
