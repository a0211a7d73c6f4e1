#pragma once
// A token that an object owns for its whole life, so that delayed callbacks and routines it
// started can tell, when they run, whether the object is still there.

#include <memory>

namespace ZorbitGM {

class LifeToken {
 public:
  using Watch = std::weak_ptr<const int>;
  Watch watch() const { return alive_; }
  static bool Alive(const Watch& watch) { return !watch.expired(); }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace ZorbitGM
