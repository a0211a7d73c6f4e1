#pragma once
// Clamping between two edges given in either order.

#include <algorithm>

namespace Game::Scripts::Helpers {

class NumberExtensions {
 public:
  template <class T>
  static T Clamp(T value, T edge1, T edge2) {
    T low = std::min(edge1, edge2);
    T high = std::max(edge1, edge2);
    return std::clamp(value, low, high);
  }
};

}  // namespace Game::Scripts::Helpers
