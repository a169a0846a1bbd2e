// The one live object of each service and system, published by its initialisation.
#pragma once

namespace game {

// Base of every service and system: `T::Instance` is empty until the class's InitSvc/InitSys publishes it,
// and empty again once that object is gone, so a new game root starts from nothing.
template <class T>
class Registered {
 public:
  static inline T* Instance = nullptr;

 protected:
  Registered() = default;
  ~Registered() {
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }
  void publishInstance() { Instance = static_cast<T*>(this); }
};

}  // namespace game
