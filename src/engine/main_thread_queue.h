// Work handed to the main thread from any thread, run at the start of a later frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  // Any thread. `frame` is the frame the work was asked for in; it runs in a later one.
  void post(std::uint64_t frame, std::function<void()> work);
  // Main thread: runs, in posting order, the work asked for before `frame`. Work posted meanwhile waits.
  void runDue(std::uint64_t frame);

 private:
  struct Item {
    std::uint64_t frame;
    std::function<void()> work;
  };
  std::mutex mutex_;
  std::deque<Item> items_;
};

}  // namespace engine
